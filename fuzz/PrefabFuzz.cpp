// Any bytes as a prefab file, placed by a scene: the prefab loads (with the shipped prefabs it
// may place in turn, or itself) or the load fails with one SceneError naming the prefab.
// Seeds: assets/prefabs.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

namespace {

// An assets folder of the fuzzer's own: the shipped folders linked in, and fuzz/input.json.
std::string AssetsWithInput() {
    const auto& world = qm::fuzz::FuzzWorld::Get();
    const std::filesystem::path root = world.scratch() + "/assets";
    std::filesystem::create_directories(root / "fuzz");
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_SOURCE_DIR "/assets"))
        if (!std::filesystem::exists(root / entry.path().filename()))
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    return root.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    static const std::string root = AssetsWithInput();
    fuzz::FuzzWorld::Get().Write("assets/fuzz/input.json", fuzz::Text(data, size));
    Assets::SetRoot(root);
    Assets::ClearCache();  // the input changes under the same path
    static const nlohmann::json user = {{"objects", {{{"name", "User"}, {"prefab", "fuzz/input.json"}}}}};
    try {
        fuzz::FuzzWorld::Discard(SceneLoader::BuildSceneJson(user, "scenes/user.json"));
    } catch (const SceneError&) {
    }
    return 0;
}
