/*
 * Builds a small house from box colliders, bakes a navigation mesh over it and checks
 * connectivity, path length, path corners and snapped positions, then exercises the disk cache
 * behind the bake. The plain house tests share a cache folder for the whole program, so their mesh
 * may come from disk. The cache tests point the system at a folder of their own, which lets them
 * tell a fresh bake from a loaded one. Geometry must be in place before Build(), and the queries
 * and the build report are read after it.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/NavTestHouse.h"

namespace qm {
namespace {

using test::NavHouse;

const glm::vec3 kDownstairs(1.0f, 0.0f, 6.0f);
const glm::vec3 kUpstairs(10.0f, NavHouse::kUpper, 4.0f);

TEST_F(NavHouse, StoreysAreJoinedOnlyByTheStairs) {
    BuildHouse();
    ASSERT_TRUE(nav->Build()) << nav->lastBuild().error;
    EXPECT_TRUE(nav->IsConnected(kDownstairs, kUpstairs));
    float length = nav->PathLength(kDownstairs, kUpstairs);
    // Up the flight: from (1, 6) to its foot near (2.5, 0.75), 4.5 m of stairs, then across.
    EXPECT_GT(length, 4.5f + 5.0f);
    // On plan the three legs are about 5.5, 4.5 and 4.4 m, 14.4 m in all, so 20 leaves room for
    // the slope and for the coarseness of the mesh.
    EXPECT_LT(length, 20.0f);
    std::vector<glm::vec3> corners;
    bool complete = false;
    ASSERT_TRUE(nav->mesh().FindPath(kDownstairs, kUpstairs, corners, complete));
    EXPECT_TRUE(complete);
    bool onStairs = false;
    // The flight covers x 2.5 to 7 and z 0 to 1.5. The box tested here is a little wider, so that
    // a corner right at the foot or head still counts.
    for (const glm::vec3& c : corners) onStairs |= c.x > 2.0f && c.x < 7.5f && c.z < 1.6f;
    EXPECT_TRUE(onStairs) << "the path turns at the stairs";
}

TEST_F(NavHouse, PointsOffTheMeshAreNotConnected) {
    BuildHouse();
    Block("Attic", {20, 10, 20}, {24, 10.2f, 24});  // a floor nothing leads to
    ASSERT_TRUE(nav->Build());
    EXPECT_FALSE(nav->IsConnected(kDownstairs, {22, 10.2f, 22}));
    // A negative length stands for "no route", so a caller has to check the sign before using it
    // as a distance.
    EXPECT_LT(nav->PathLength(kDownstairs, {22, 10.2f, 22}), 0.0f);
}

struct SampleCase {
    const char* name;
    glm::vec3 query;
    bool found;
    float y;
};
class Sampling : public NavHouse, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, SnapsPointsOntoTheFloorBelowOrAbove) {
    BuildHouse();
    ASSERT_TRUE(nav->Build());
    glm::vec3 onMesh;
    bool found = nav->SamplePosition(GetParam().query, onMesh, 1.5f);
    ASSERT_EQ(found, GetParam().found);
    // The row's y has no meaning for a miss, so the height is compared only after a hit.
    if (found) {
        EXPECT_NEAR(onMesh.y, GetParam().y, 0.15f);
    }
}

// UnderUpper starts 1 m above the ground and 2 m below the upper floor's top, so with a reach of
// 1.5 m the ground is the answer. FarOutside is 28 m beyond the floor's edge in x.
INSTANTIATE_TEST_SUITE_P(Points, Sampling,
                         ::testing::Values(SampleCase{"AboveGround", {1, 1, 6}, true, 0.0f},
                                           SampleCase{"AboveUpper", {10, 4, 4}, true, 3.0f},
                                           SampleCase{"UnderUpper", {10, 1, 4}, true, 0.0f},
                                           SampleCase{"FarOutside", {40, 0, 40}, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavHouse, DoorLeavesOnALayerLeftOutDoNotBlockTheDoorway) {
    BuildHouse();
    constexpr int kDoors = 9;
    // A wall across the ground floor at x = 1.5 with a 1.2 m doorway at z in [5, 6.2], and a
    // leaf filling it.
    Block("WallA", {1.4f, 0, 0.0f}, {1.6f, 2.5f, 5.0f});
    Block("WallB", {1.4f, 0, 6.2f}, {1.6f, 2.5f, 8.0f});
    Block("Leaf", {1.45f, 0, 5.0f}, {1.55f, 2.2f, 6.2f}, kDoors);
    // Every layer bit is set except bit 9, so the bake leaves out the leaf but keeps the walls on
    // layer 0.
    nav->walkableLayers = ~(1u << kDoors);
    ASSERT_TRUE(nav->Build());
    EXPECT_TRUE(nav->IsConnected({0.5f, 0, 6}, {3, 0, 6}));
    // With the leaf back in, the walls and leaf close x = 1.5 from z 0 to 8 and there is no way
    // round. Both builds use one cache folder, so the opposite answers also need the two bakes to
    // be stored apart.
    nav->walkableLayers = Layers::AllLayers;
    ASSERT_TRUE(nav->Build());
    EXPECT_FALSE(nav->IsConnected({0.5f, 0, 6}, {3, 0, 6}));
}

// The cache: one bake per geometry, stored and found again by its hash.
class NavCache : public NavHouse {
protected:
    // The base constructor has already set the shared folder. Both paths are replaced, since a
    // mesh left there by another test would make the first build here a cache hit.
    NavCache() {
        nav->cacheFolders = {folder.path()};
        nav->storeFolder = folder.path();
    }
    test::TempDir folder;
};

TEST_F(NavCache, BakesOnceThenLoadsTheStoredMesh) {
    BuildHouse();
    ASSERT_TRUE(nav->Build());
    // Copied, because the next Build() replaces the report.
    NavSystem::BuildReport first = nav->lastBuild();
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(first.stored);
    EXPECT_GT(first.bakeMs, 0.0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path()) / NavMeshCache::FileName(first.hash)));

    ASSERT_TRUE(nav->Build());
    EXPECT_TRUE(nav->lastBuild().fromCache);
    EXPECT_EQ(nav->lastBuild().hash, first.hash);
    // Exactly zero, not merely small: a loaded mesh must not have been baked at all.
    EXPECT_EQ(nav->lastBuild().bakeMs, 0.0);
    EXPECT_EQ(nav->lastBuild().polys, first.polys);
    EXPECT_TRUE(nav->IsConnected(kDownstairs, kUpstairs));
}

TEST_F(NavCache, OtherGeometryGetsItsOwnMesh) {
    BuildHouse();
    ASSERT_TRUE(nav->Build());
    uint64_t before = nav->lastBuild().hash;
    GameObject* crate = Block("Crate", {9, 0, 6}, {10, 1, 7});
    ASSERT_TRUE(nav->Build());
    EXPECT_NE(nav->lastBuild().hash, before);
    EXPECT_FALSE(nav->lastBuild().fromCache);
    // An inactive crate no longer counts as geometry, so the hash returns to its first value and
    // the file from the first build is found again.
    crate->SetActive(false);
    ASSERT_TRUE(nav->Build());
    EXPECT_EQ(nav->lastBuild().hash, before);
    EXPECT_TRUE(nav->lastBuild().fromCache);
}

TEST_F(NavCache, ADamagedFileIsBakedAgain) {
    BuildHouse();
    ASSERT_TRUE(nav->Build());
    auto file = std::filesystem::path(folder.path()) / NavMeshCache::FileName(nav->lastBuild().hash);
    // The name still matches the hash after the cut, so the lookup finds the file and the damage
    // has to be noticed from its contents.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    ASSERT_TRUE(nav->Build());
    EXPECT_FALSE(nav->lastBuild().fromCache);
    EXPECT_TRUE(nav->IsConnected(kDownstairs, kUpstairs));
    ASSERT_TRUE(nav->Build());
    EXPECT_TRUE(nav->lastBuild().fromCache) << "the fresh bake replaced the damaged file";
}

TEST(NavMeshFile, RejectsAFileOfAnotherHash) {
    test::TempDir dir;
    std::vector<uint8_t> data = {1, 2, 3, 4};
    ASSERT_TRUE(NavMeshCache::Write(dir.path(), 42, data));
    // The file now carries the name for 43 but was written for 42, so Read() cannot go by the name
    // alone. Writing 43 afterwards replaces it and the bytes come back unchanged.
    std::filesystem::rename(std::filesystem::path(dir.path()) / NavMeshCache::FileName(42),
                            std::filesystem::path(dir.path()) / NavMeshCache::FileName(43));
    std::vector<uint8_t> read;
    EXPECT_FALSE(NavMeshCache::Read(dir.path(), 43, read));
    ASSERT_TRUE(NavMeshCache::Write(dir.path(), 43, data));
    ASSERT_TRUE(NavMeshCache::Read(dir.path(), 43, read));
    EXPECT_EQ(read, data);
}

}  // namespace
}  // namespace qm
