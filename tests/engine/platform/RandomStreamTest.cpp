#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/RandomStream.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

std::vector<int> Draw(const std::string& purpose, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomStream::For(purpose).Range(0, 1000000));
    return out;
}

// What one purpose draws in a run of a given seed, with `noise` draws of another purpose between
// each of its own.
std::vector<int> Sequence(uint64_t seed, const std::string& purpose, const std::string& other, int noise) {
    test::TestWorld world(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) {
        Draw(other, noise);
        out.push_back(Draw(purpose, 1).front());
    }
    return out;
}

// Footsteps drawn more or less often never shift the enemy's numbers, nor the other way round;
// the numbers follow the seed, and differ between purposes.
TEST(RandomStreamTest, EachPurposeDrawsFromItsOwnSeededStream) {
    const std::vector<int> enemy = Sequence(1, "EnemyDecisions", "Sounds", 0);
    EXPECT_EQ(Sequence(1, "EnemyDecisions", "Sounds", 7), enemy);
    EXPECT_EQ(Sequence(1, "Sounds", "EnemyDecisions", 0), Sequence(1, "Sounds", "EnemyDecisions", 3));
    EXPECT_NE(Sequence(1, "Sounds", "EnemyDecisions", 0), enemy);
    EXPECT_NE(Sequence(2, "EnemyDecisions", "Sounds", 0), enemy);
}

// A scene replays the same whatever ran before it in the process: every load starts the streams
// afresh from the seed, the purpose and the scene's name.
TEST(RandomStreamTest, EverySceneLoadStartsTheStreamsAfresh) {
    test::TempDir dir;
    for (const char* name : {"A", "B"})
        std::ofstream(dir.path() + "/" + name + ".json") << R"({"objects": []})";
    test::TestWorld world;
    SceneManager& scenes = world.runtime().scenes();
    scenes.SetBuildList({{"A", "A.json"}, {"B", "B.json"}}, dir.path());
    ASSERT_TRUE(scenes.LoadNow("A")) << scenes.lastError();
    const std::vector<int> first = Draw("EnemyDecisions", 10);
    ASSERT_TRUE(scenes.LoadNow("B"));
    const std::vector<int> inB = Draw("EnemyDecisions", 10);
    EXPECT_NE(inB, first);
    ASSERT_TRUE(scenes.LoadNow("A"));
    EXPECT_EQ(Draw("EnemyDecisions", 10), first);
}

TEST(RandomStreamTest, RangesKeepTheirEnds) {
    RandomStream r(5);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(1.1f, 5.2f);
        EXPECT_GE(f, 1.1f);
        EXPECT_LE(f, 5.2f);
        const int n = r.Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
    EXPECT_EQ(r.Range(4, 4), 4);
}

}  // namespace
}  // namespace qm
