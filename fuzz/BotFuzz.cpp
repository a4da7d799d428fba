// Any bytes as a scripted player's file (--bot): read into steps, or refused with one reason
// naming the file; it never throws, crashes or hangs. Seeds: assets/bots.

#include "fuzz/FuzzWorld.h"
#include "game/bot/ScriptedPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = qm::fuzz::FuzzWorld::Get().Write("bots/bot.json", qm::fuzz::Text(data, size));
    std::string error;
    MakeScriptedPlayer(file, error);
    return 0;
}
