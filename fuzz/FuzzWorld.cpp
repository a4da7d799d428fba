/*
 * Builds the process-wide world on the first Get() and hands out file writing and clean-up to the
 * fuzz targets. The constructor's order matters: the scratch folders exist before the runtime is
 * given their paths, and the asset root and loaders are set before the preload.
 */
#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameVocabulary.h"
#include "game/world/LevelBuilder.h"

namespace qm::fuzz {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmoor-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name only after this call.
    if (!mkdtemp(tmpl.data())) std::abort();
    scratchDir = tmpl;
    Log::SetSink([](const std::string&) {});
    const std::filesystem::path shipped = QUILLMOOR_SOURCE_DIR "/assets", assets = scratchDir + "/assets";
    std::filesystem::create_directories(assets);
    // Only the top-level entries are linked, which leaves assets itself a real folder. A target
    // needs a folder name of its own there: writing below a linked one would reach the shipped
    // files.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = scratchDir + "/data";
    o.assetsDir = assets.string();
    std::filesystem::create_directories(o.dataDir);
    // Kept for the whole process: libFuzzer ends it with exit(), and the runtime must outlive
    // every input.
    static std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(o);
    Assets::SetRoot(o.assetsDir);
    RegisterGameVocabulary();
    RegisterLevelBuilder();
    SceneLoader::RegisterAssetLoaders();
    AudioClip::RegisterAssetLoader();
    // Walks the shipped folder because a recursive iterator does not follow directory symlinks by
    // default. The assets are loaded by their path relative to the root.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        const std::string rel = std::filesystem::relative(entry.path(), shipped).string();
        if (entry.path().extension() == ".wav") Assets::Load<AudioClip>(rel);
        if (rel.rfind("prefabs/", 0) == 0 && entry.path().extension() == ".json") Assets::Load<Prefab>(rel);
    }
}

std::string FuzzWorld::Write(const std::string& rel, std::string_view bytes) const {
    const std::filesystem::path path = std::filesystem::path(scratchDir) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void FuzzWorld::Discard(const std::vector<GameObject*>& built) {
    // Only parentless objects are destroyed directly, last built first; IsAlive skips those
    // already gone.
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        if ((*it)->IsAlive() && !(*it)->transform().parent()) Runtime::Get().DestroyNow(*it);
}

}  // namespace qm::fuzz

// Set up before the first input, so that its time limit measures the load alone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::FuzzWorld::Get();
    return 0;
}
