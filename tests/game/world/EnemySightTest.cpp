#include <gtest/gtest.h>

#include "tests/game/world/EnemyTestScene.h"

namespace qm {
namespace {

class EnemySightTest : public test::EnemyFixture {};

struct SightCase {
    float angle;     // degrees between the enemy's facing and the player
    float distance;  // pivot to pivot
    bool seen;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.angle << " deg at " << c.distance;
}

class SightCone : public EnemySightTest, public ::testing::WithParamInterface<SightCase> {};

// Only a cone of 19 degrees either side of straight behind is blind, at any range up to 30.
TEST_P(SightCone, PlayerIsNoticedWithinTheConeAndRange) {
    const SightCase& c = GetParam();
    Bake();
    glm::vec3 at(0, 0, 0);
    MakeEnemy(at, 30.0f);
    MakePlayer(AtAngle(at, 30.0f, c.angle, c.distance));
    Frames(2);
    EXPECT_EQ(enemy->isAlerted, c.seen) << c.angle << " degrees at " << c.distance;
    EXPECT_EQ(enemy->isChasing, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndDistances, SightCone,
    ::testing::Values(SightCase{0, 5, true}, SightCase{45, 12, true}, SightCase{-90, 8, true},
                      SightCase{135, 20, true}, SightCase{160.9f, 6, true}, SightCase{-160.9f, 4, true},
                      SightCase{161.1f, 6, false}, SightCase{-161.1f, 6, false}, SightCase{170, 10, false},
                      SightCase{180, 1.5f, false},  // point-blank, straight behind
                      SightCase{0, 29, true}, SightCase{0, 31, false}, SightCase{100, 31, false}));

TEST_F(EnemySightTest, SightDistanceSetInTheSceneLimitsTheRange) {
    Bake();
    MakeEnemy({0, 0, 0});
    enemy->sightDistance = 10.0f;
    MakePlayer({0, 0, 11});
    Frames(2);
    EXPECT_FALSE(enemy->isAlerted);
    playerObj->transform().SetPosition({0, 0, 9});
    Frames(2);
    EXPECT_TRUE(enemy->isAlerted);
}

struct WallCase {
    const char* what;
    int wallLayer;
    bool seen;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.what;
}

class SightWall : public EnemySightTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(SightWall, WallBlocksUnlessSightPassesItsLayer) {
    MakeBox("Wall", {0, 1.5f, 5}, {6, 3, 0.2f}, false, nullptr, GetParam().wallLayer);
    Bake();
    MakeEnemy({0, 0, 0});
    enemy->sightIgnoreMask = 1u << kGlassLayer;
    MakePlayer({0, 0, 9});
    Frames(2);
    EXPECT_EQ(enemy->isAlerted, GetParam().seen) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SightWall,
    ::testing::Values(WallCase{"solid wall", 0, false},
                      WallCase{"glass-like layer", test::EnemyFixture::kGlassLayer, true}),
    [](const auto& info) { return std::string(info.param.wallLayer == 0 ? "Solid" : "Passed"); });

// The first ray only asks whether anything at all lies within range once rayIgnoreMask is
// passed; when nothing does, the frame decides nothing: no alert and no return to patrol.
TEST_F(EnemySightTest, FirstRayHittingNothingEndsTheStep) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 8}, kPlayerLayer);
    enemy->rayIgnoreMask = 1u << kPlayerLayer;
    Frames(3);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FLOAT_EQ(agent->speed, 3.5f) << "no return to patrol either";
    EXPECT_FALSE(Music()->isPlaying());

    // Something behind the player within range: the first ray now hits it, the second the player.
    MakeBox("BackWall", {0, 1.5f, 14}, {6, 3, 0.2f});
    Frames(2);
    EXPECT_TRUE(enemy->isAlerted);
}

TEST_F(EnemySightTest, SecondRayHittingNothingEndsTheStepToo) {
    MakeBox("BackWall", {0, 1.5f, 14}, {6, 3, 0.2f});
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 8}, kPlayerLayer);
    enemy->sightIgnoreMask = (1u << kPlayerLayer) | 1u;  // the player's layer and the wall's
    Frames(3);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
}

TEST_F(EnemySightTest, HiddenPlayerIsNeverNoticedEvenAtPointBlank) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 1.2f});
    WireCaughtInterface();
    player->isHidden = true;
    Frames(120);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_FALSE(player->isCaught);
    EXPECT_TRUE(ui_->hudGroup1->activeSelf()) << "no GameOver";
    EXPECT_TRUE(MusicIs("normal")) << "a frame that sees something but not the player is a patrol frame";
}

TEST_F(EnemySightTest, RaysStartOneUnitAboveThePivotAlongThePivotToPivotLine) {
    // A low wall covering the enemy's pivot height but not its eye: the eye ray passes over it.
    MakeBox("LowWall", {0, 0.4f, 4}, {6, 0.8f, 0.2f});
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 8});
    Frames(2);
    EXPECT_TRUE(enemy->isAlerted);
}

TEST_F(EnemySightTest, BehindIsMeasuredFromTheCurrentFacing) {
    Bake();
    MakeEnemy({0, 0, 0}, 0.0f);
    MakePlayer({0, 0, -6});
    Frames(2);
    EXPECT_FALSE(enemy->isAlerted);
    enemyObj->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    Frames(2);
    EXPECT_TRUE(enemy->isAlerted);
}

}  // namespace
}  // namespace qm
