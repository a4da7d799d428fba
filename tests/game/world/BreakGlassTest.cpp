/*
 * Sends items at a window and checks when its pane gives way to shards, what sound that makes and
 * how long the shards last. The fixture builds the window as a trigger volume with two children,
 * and one frame lets BreakGlassScript pick them up. Tests then launch rigid bodies, let physics
 * run and compare the script's flag, the active state of both children and a ray through the pane.
 * The "Volume" setting is shared state that the script reads when the glass breaks.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/world/BreakGlassScript.h"
#include "tests/game/world/WorldTestScene.h"

namespace qm {
namespace {

// A window: the root's trigger volume wraps a solid pane (child 0); the shards (child 1) wait.
class BreakGlassTest : public test::WorldFixture {
protected:
    void SetUp() override {
        MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        window = MakeBox("Window", {0, 1, 0}, {1.6f, 1.6f, 0.5f}, true);
        // The volume is 0.5 deep and the pane 0.04, so an item enters the trigger before it can
        // touch the solid glass.
        pane = MakeBox("Pane", {0, 1, 0}, {1.5f, 1.5f, 0.04f}, false, &window->transform());
        // Must be created after the pane: the script tells the two apart by child order.
        shards = GameObject::Create("Shards", &window->transform());
        glass = window->AddComponent<BreakGlassScript>();
        glass->breakClip = AudioClip::Tone(2000.0f, 1.0f);
        settings->SetFloat("Volume", 0.35f);
        Frames(1);
    }
    // Horizontal ray through the middle of the pane, triggers ignored: does the pane stop it?
    bool PaneBlocksRay() {
        RaycastHit hit;
        // The ray runs from z = -3 to z = 3 and would meet the window's own volume first if
        // triggers counted.
        return Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 6.0f, Layers::AllLayers,
                                QueryTriggerInteraction::Ignore) &&
               hit.collider->gameObject().name == "Pane";
    }
    GameObject *window, *pane, *shards;
    BreakGlassScript* glass;
};

TEST_F(BreakGlassTest, StartTakesPaneAndShardsAndHidesShards) {
    EXPECT_EQ(glass->intactGlass.get(), pane);
    EXPECT_EQ(glass->brokenGlass.get(), shards);
    EXPECT_TRUE(pane->activeSelf());
    EXPECT_FALSE(shards->activeSelf());
    EXPECT_FALSE(glass->isBroken);
    EXPECT_TRUE(PaneBlocksRay());
}

struct Arrival {
    const char* what;
    const char* tag;
    bool gravity;
    glm::vec3 start;
    glm::vec3 velocity;
    bool breaks;
};
void PrintTo(const Arrival& a, std::ostream* os) {
    *os << a.what;
}

class BreakGlassArrival : public BreakGlassTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(BreakGlassArrival, OnlyItemsUnderGravityBreakThePane) {
    const Arrival& a = GetParam();
    Rigidbody* item = MakeItem(a.start, a.gravity, a.tag);
    item->SetVelocity(a.velocity);
    // Enough for the slower flights too: the carried item covers its 2 units at 3 a second in
    // about 0.7 s, so an unbroken pane is not just a late arrival.
    Seconds(1.5);
    EXPECT_EQ(glass->isBroken, a.breaks) << a.what;
    EXPECT_EQ(pane->activeSelf(), !a.breaks) << a.what;
    EXPECT_EQ(shards->activeSelf(), a.breaks) << a.what;
    EXPECT_EQ(PaneBlocksRay(), !a.breaks) << a.what;
}

INSTANTIATE_TEST_SUITE_P(
    Items, BreakGlassArrival,
    ::testing::Values(Arrival{"thrown", "Pick", true, {0, 1.2f, -3}, {0, 2, 8}, true},
                      Arrival{"dropped onto the pane", "Pick", true, {0.3f, 3, 0}, {0, 0, 0}, true},
                      // Arrives at well under a unit a second: no speed threshold.
                      Arrival{"barely falling in", "Pick", true, {0.5f, 1.97f, 0}, {0, 0, 0}, true},
                      Arrival{"carried (gravity off)", "Pick", false, {0, 1.2f, -2}, {0, 0, 3}, false},
                      Arrival{"not an item", "Untagged", true, {0, 1.2f, -3}, {0, 2, 8}, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "carried (gravity off)"
        // becomes "carried__gravity_off_".
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(BreakGlassTest, BreaksOnceWithOneSoundAtTheVolumeOfThatMoment) {
    MakeItem({0.3f, 3, 0});
    Seconds(1.0);
    ASSERT_TRUE(glass->isBroken);
    ASSERT_TRUE(glass->breakSource);
    EXPECT_EQ(glass->breakSource->clip, glass->breakClip);
    EXPECT_FLOAT_EQ(glass->breakSource->volume, 0.35f);
    EXPECT_TRUE(glass->breakSource->isPlaying());
    AudioSource* first = glass->breakSource.get();

    // Changed after the break: the existing source must keep 0.35, and a second item must not add
    // another source.
    settings->SetFloat("Volume", 0.9f);
    Rigidbody* second = MakeItem({0, 1.2f, -3});
    second->SetVelocity({0, 2, 8});
    Seconds(1.0);
    EXPECT_EQ(glass->breakSource.get(), first);
    EXPECT_EQ(window->GetComponents<AudioSource>().size(), 1u);
    EXPECT_FLOAT_EQ(first->volume, 0.35f);
}

TEST_F(BreakGlassTest, ShardsVanishEightSecondsAfterTheBreak) {
    MakeItem({0.3f, 3, 0});
    // Negative means not broken yet. Waiting for the break frame by frame keeps the fall out of
    // the eight seconds measured below.
    float brokeAt = -1.0f;
    for (int i = 0; i < 120 && brokeAt < 0; ++i) {
        Frames(1);
        if (glass->isBroken) brokeAt = Time::time();
    }
    ASSERT_GE(brokeAt, 0.0f);
    // The raw pointer would dangle once the shards are destroyed; a Ref turns false instead.
    Ref<GameObject> shardRef = shards;
    Seconds(7.9);
    EXPECT_TRUE(shardRef);
    Seconds(0.2);
    EXPECT_FALSE(shardRef);
    EXPECT_FALSE(glass->brokenGlass);
    // The pane is only deactivated, so it still counts as a child.
    EXPECT_TRUE(window->transform().childCount() == 1);
}

}  // namespace
}  // namespace qm
