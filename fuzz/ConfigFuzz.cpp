// Any bytes as a game configuration file (--config): merged, or refused with one error naming
// the file and key. Seeds: assets/config.

#include <stdexcept>

#include "fuzz/FuzzWorld.h"
#include "game/core/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const std::string file = fuzz::FuzzWorld::Get().Write("config/game.json", fuzz::Text(data, size));
    GameConfig config;
    try {
        config.Merge(file);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
