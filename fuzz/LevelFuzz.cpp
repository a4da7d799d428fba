// Any bytes as a level file, read the way a level loads: a floor plan goes through the level
// builder with the shipped kit, then the scene loader. It loads or fails with one SceneError.
// Seeds: assets/levels.

#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzWorld::Get();
    const std::string label = "levels/fuzz.json";
    try {
        fuzz::FuzzWorld::Discard(
            SceneLoader::BuildSceneSource(JsonFile::Parse(fuzz::Text(data, size), label), label));
    } catch (const SceneError&) {
    }
    return 0;
}
