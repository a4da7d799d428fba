// Any bytes as the level kit, building a shipped level: the house is built and loaded, or the
// load fails with one SceneError. Seeds: assets/levels/kit.json.

#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzWorld.h"
#include "game/world/LevelBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzWorld::Get();
    // A small house (one storey) keeps each run short.
    static const nlohmann::json plan =
        JsonFile::Read(QUILLMOOR_SOURCE_DIR "/assets/levels/2.json", "levels/2.json");
    try {
        const nlohmann::json kit = JsonFile::Parse(fuzz::Text(data, size), "levels/kit.json", true);
        const nlohmann::json scene = LevelBuilder::BuildScene(plan, kit, "levels/2.json", "levels/kit.json");
        fuzz::FuzzWorld::Discard(SceneLoader::BuildSceneJson(scene, "levels/2.json"));
    } catch (const SceneError&) {
    }
    return 0;
}
