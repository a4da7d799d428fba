#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Assets.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Where a game installed under some prefix, or unpacked into one folder, finds its assets.
class AssetsDiscoverTest : public ::testing::Test {
protected:
    test::TempDir temp;
    fs::path root{temp.path()};

    // An assets folder: only its build list makes it one.
    void MakeAssets(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << "{}";
    }
    fs::path Executable(const fs::path& bin) {
        fs::create_directories(bin);
        std::ofstream(bin / "quillmoor") << "";
        return bin / "quillmoor";
    }
    static std::string Canonical(const fs::path& p) { return fs::weakly_canonical(p).string(); }
};

TEST_F(AssetsDiscoverTest, AnInstalledGameUsesShareNextToItsBinFolder) {
    MakeAssets(root / "usr/share/quillmoor/assets");
    MakeAssets(root / "usr/bin/assets");  // the installed layout comes first
    EXPECT_EQ(Assets::Discover(Executable(root / "usr/bin").string()),
              Canonical(root / "usr/share/quillmoor/assets"));
}

TEST_F(AssetsDiscoverTest, AnUnpackedGameUsesTheFolderBesideIt) {
    MakeAssets(root / "game/assets");
    EXPECT_EQ(Assets::Discover(Executable(root / "game").string()), Canonical(root / "game/assets"));
}

TEST_F(AssetsDiscoverTest, ALinkToTheGameFindsTheAssetsOfTheRealFile) {
    MakeAssets(root / "opt/quillmoor/share/quillmoor/assets");
    fs::path exe = Executable(root / "opt/quillmoor/bin");
    fs::create_directories(root / "home/bin");
    fs::create_symlink(exe, root / "home/bin/quillmoor");
    EXPECT_EQ(Assets::Discover((root / "home/bin/quillmoor").string()),
              Canonical(root / "opt/quillmoor/share/quillmoor/assets"));
}

TEST_F(AssetsDiscoverTest, WithoutAnAssetsFolderBesideItTheSourceTreesIsUsed) {
    fs::create_directories(root / "usr/share/quillmoor/assets");  // no build list: not assets
    EXPECT_EQ(Assets::Discover(Executable(root / "usr/bin").string()),
              Canonical(QUILLMOOR_SOURCE_DIR "/assets"));
    // The test program itself lives in the build tree, with no assets beside it.
    EXPECT_EQ(Assets::Discover(), Canonical(QUILLMOOR_SOURCE_DIR "/assets"));
}

}  // namespace
}  // namespace qm
