// Any bytes as a scene file: the load builds its objects or fails with one SceneError naming
// the file; it never crashes, hangs or runs out of memory. Seeds: assets/scenes.

#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzWorld::Get();
    const std::string label = "scenes/fuzz.json";
    try {
        fuzz::FuzzWorld::Discard(
            SceneLoader::BuildSceneSource(JsonFile::Parse(fuzz::Text(data, size), label), label));
    } catch (const SceneError&) {
    }
    return 0;
}
