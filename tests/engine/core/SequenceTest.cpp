/*
 * Drives a component's sequences and delayed calls through a stepped test world. Each test starts
 * work on a Timed component, moves time on with world.Frames or world.Seconds, and then reads the
 * counters and the flag that the sequence bodies and Ping leave behind.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

class Timed : public Component {
public:
    int steps = 0;
    int calls = 0;
    bool afterWait = false;
    Sequence WaitThenMark(float seconds) {
        ++steps;
        co_await WaitSeconds{seconds};
        afterWait = true;
    }
    Sequence CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await WaitFrame{};
        }
    }
    void Ping() { ++calls; }
};

struct SequenceTest : ::testing::Test {
    // Declared before t because members initialise in this order, and t's initialiser already
    // creates an object.
    test::TestWorld world;
    Timed* t = GameObject::Create("timed")->AddComponent<Timed>();
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    auto h = t->StartSequence(t->WaitThenMark(1.0f));
    EXPECT_EQ(t->steps, 1);
    EXPECT_TRUE(h);
    EXPECT_FALSE(t->afterWait);
}

TEST_F(SequenceTest, WaitsAndDelayedCallsStandStillAtTimeScaleZero) {
    t->StartSequence(t->WaitThenMark(2.8f));
    t->Invoke(&Timed::Ping, 2.8f);
    world.Seconds(1.0);
    Time::SetTimeScale(0.0f);
    world.Seconds(10.0);
    EXPECT_FALSE(t->afterWait);
    EXPECT_EQ(t->calls, 0);
    Time::SetTimeScale(1.0f);
    // Scaled time so far is 1.0 + 0 + 1.7 = 2.7 s, just short of 2.8; the next 0.15 s brings it to
    // 2.85.
    world.Seconds(1.7);
    EXPECT_FALSE(t->afterWait);
    EXPECT_EQ(t->calls, 0);
    world.Seconds(0.15);
    EXPECT_TRUE(t->afterWait);
    EXPECT_EQ(t->calls, 1);
}

TEST_F(SequenceTest, RepeatingCallsFollowTheirRate) {
    t->InvokeRepeating(&Timed::Ping, 0.0f, 1.0f);
    world.Frames(1);
    EXPECT_EQ(t->calls, 1);
    // One call came in the first frame with zero delay, and three seconds at one per second add
    // three.
    world.Seconds(3.0);
    EXPECT_EQ(t->calls, 4);
    t->CancelInvoke();
    world.Seconds(3.0);
    EXPECT_EQ(t->calls, 4);
}

TEST_F(SequenceTest, FrameWaitsResumeOncePerFrame) {
    t->StartSequence(t->CountFrames(5));
    EXPECT_EQ(t->steps, 1);
    // Step one ran inside StartSequence, so two frames give 1 + 2 = 3.
    world.Frames(2);
    EXPECT_EQ(t->steps, 3);
}

TEST_F(SequenceTest, StoppedAndOwnerlessSequencesNeverResume) {
    auto h = t->StartSequence(t->WaitThenMark(0.5f));
    t->StopSequence(h);
    world.Seconds(1.0);
    EXPECT_FALSE(t->afterWait);

    t->StartSequence(t->WaitThenMark(0.5f));
    t->gameObject().SetActive(false);  // deactivation stops sequences
    t->gameObject().SetActive(true);
    world.Seconds(1.0);
    EXPECT_FALSE(t->afterWait);

    // The component is gone after Destroy, so the test asks the Ref instead of reading through t.
    Ref<Timed> ref(t);
    t->StartSequence(t->WaitThenMark(0.5f));
    GameObject::Destroy(&t->gameObject());
    world.Seconds(1.0);  // must not touch freed memory (sanitizers watch)
    EXPECT_FALSE(ref);
}

TEST_F(SequenceTest, TwoSequencesWakingInOneFrame) {
    t->StartSequence(t->WaitThenMark(0.5f));
    auto* other = GameObject::Create("other")->AddComponent<Timed>();
    other->StartSequence(other->WaitThenMark(0.5f));
    world.Seconds(0.55);
    EXPECT_TRUE(t->afterWait);
    EXPECT_TRUE(other->afterWait);
}

}  // namespace
}  // namespace qm
