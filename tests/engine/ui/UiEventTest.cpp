/*
 * Checks the two listener lists of an event: those bound by the scene, which survive
 * RemoveAllListeners, and those added at run time, which do not. Listeners append their names to a
 * shared log, so a test can compare both who ran and in what order. The lists may also change
 * while the event is running.
 */
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

class UiEventTest : public ::testing::Test {
protected:
    ButtonClickedEvent click;
    std::vector<std::string> calls;
    // The closure keeps its own copy of the name but writes to this fixture's log, so it must not
    // outlive the test.
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(UiEventTest, RemovingRuntimeListenersKeepsSceneBoundOnes) {
    click.AddSceneListener(Record("scene"));
    click.AddListener(Record("runtime1"));
    click.AddListener(Record("runtime2"));
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "runtime1", "runtime2"}));

    click.RemoveAllListeners();
    calls.clear();
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(click.sceneListenerCount(), 1);
    EXPECT_EQ(click.runtimeListenerCount(), 0);

    click.AddListener(Record("again"));
    calls.clear();
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "again"}));
}

// The player's pick-up handler removes the pick button's run-time listeners from inside the click.
TEST_F(UiEventTest, ListenersMayChangeTheListsWhileTheEventRuns) {
    click.AddListener([this] {
        calls.push_back("first removes all");
        click.RemoveAllListeners();
        click.AddListener(Record("added during the run"));
    });
    // Registered when Invoke starts but removed by the first listener, so it must be skipped,
    // while the one added during the run waits for the next Invoke.
    click.AddListener(Record("removed before its turn"));
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first removes all"}));
    calls.clear();
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"added during the run"}));
}

TEST_F(UiEventTest, ArgumentsReachRuntimeListeners) {
    UiEvent<float> changed;
    float seen = -1.0f;
    int sceneCalls = 0;
    // Scene listeners take no argument even when the event carries one.
    changed.AddSceneListener([&] { ++sceneCalls; });
    changed.AddListener([&](float v) { seen = v; });
    changed.Invoke(0.25f);
    EXPECT_FLOAT_EQ(seen, 0.25f);
    EXPECT_EQ(sceneCalls, 1);
}

}  // namespace
}  // namespace qm
