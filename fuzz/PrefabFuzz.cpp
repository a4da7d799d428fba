// Any bytes as a prefab file, placed by a scene: the prefab loads (with the shipped prefabs it
// may place in turn, or itself) or the load fails with one SceneError naming the prefab.
// Seeds: assets/prefabs.

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzWorld::Get().Write("assets/fuzz/input.json", fuzz::Text(data, size));
    Assets::Forget<Prefab>("fuzz/input.json");  // the input changes under the same path
    static const nlohmann::json user = {{"objects", {{{"name", "User"}, {"prefab", "fuzz/input.json"}}}}};
    try {
        fuzz::FuzzWorld::Discard(SceneLoader::BuildSceneJson(user, "scenes/user.json"));
    } catch (const SceneError&) {
    }
    return 0;
}
