/*
 * Gives each test world a runtime on its own numbered folder under one temporary root shared by
 * the whole process.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace qm::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX").string();
    // Overwrites the trailing Xs in tmpl's own buffer, hence the mutable data().
    char* made = mkdtemp(tmpl.data());
    p = made ? made : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
}

TestWorld::TestWorld(uint64_t seed) {
    // Being static, the root outlives the individual worlds and is removed at normal program exit.
    static TempDir root;
    static int counter = 0;
    dir = root.path() + "/world" + std::to_string(++counter);
    std::filesystem::create_directories(dir);
    RuntimeOptions o;
    o.headless = true;
    o.seed = seed;
    o.dataDir = dir;
    o.assetsDir = QUILLMOOR_SOURCE_DIR "/assets";
    rt = std::make_unique<Runtime>(o);
    SceneLoader::RegisterAssetLoaders();
}

TestWorld::~TestWorld() { rt.reset(); }

}  // namespace qm::test
