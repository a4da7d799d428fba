// Any bytes as the settings file in the data folder: the store opens it (or sets it aside and
// starts from defaults), answers reads and writes its file back at close, without crashing.
// Seeds: fuzz/seeds/settings (no settings file ships with the game).

#include <filesystem>

#include "engine/settings/SettingsStore.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const auto& world = fuzz::FuzzWorld::Get();
    const std::string dir = world.scratch() + "/settings";
    std::filesystem::remove_all(dir);  // set-aside copies of bad files would pile up
    world.Write("settings/settings.json", fuzz::Text(data, size));
    {
        SettingsStore store(dir);
        store.GetInt("CompletedLevels");
        store.GetFloat("Sensitivity");
        store.SetInt("Language", 3);
    }
    return 0;
}
