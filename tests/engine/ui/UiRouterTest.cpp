/*
 * Feeds raw pointer events to the router over hand-made hit rectangles and compares the calls each
 * element receives with an expected log. The hit list runs from back to front, so the last
 * rectangle containing the point wins. A Down ties the pointer to the element it hits, and later
 * events of that pointer id go there until an Up, a cancel or the loss of the element ends the
 * press.
 */
#include "engine/ui/UiRouter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Records the events an element receives.
struct Recorder : UiPointerTarget {
    std::string name;
    // Not owned: both recorders write to the fixture's one log, which is what makes the order
    // between elements visible.
    std::vector<std::string>* log;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnPointerDown(const UiPointer&) override { log->push_back(name + " down"); }
    void OnDrag(const UiPointer&) override { log->push_back(name + " drag"); }
    void OnPointerUp(const UiPointer&) override { log->push_back(name + " up"); }
    void OnPointerClick(const UiPointer&) override { log->push_back(name + " click"); }
};

// A null target makes a blocker, which stops the pointer but receives nothing. Without a Lifetime
// the target has to outlive its use by the router, as the fixture's members do.
UiHit Hit(UiBox rect, UiPointerTarget* target, std::shared_ptr<Lifetime> life = nullptr) {
    return {rect, rect, 1.0f, target, std::move(life)};
}

PointerEvent Ev(int id, PointerPhase phase, float x, float y) {
    return {id, phase, {x, y}, {}};
}

class UiRouterTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Recorder back{"back", &log};
    Recorder front{"front", &log};
    UiRouter router;
    void SetUp() override {
        // back: 0..200 x 0..100; front overlaps its right half; a blocker panel at the far right.
        router.SetHits({Hit({0, 0, 200, 100}, &back), Hit({100, 0, 200, 100}, &front),
                        Hit({400, 0, 100, 100}, nullptr)});
    }
};

TEST_F(UiRouterTest, DownAndUpOverTheSameElementClick) {
    struct Case {
        glm::vec2 down, up;
        std::vector<std::string> expected;
    } cases[] = {
        {{150, 50}, {160, 50}, {"front down", "front up", "front click"}},  // overlap: front wins
        {{50, 50}, {60, 50}, {"back down", "back up", "back click"}},
        {{150, 50}, {50, 50}, {"front down", "front up"}},  // released over another element
        {{50, 50}, {350, 50}, {"back down", "back up"}},    // released outside everything
        {{450, 50}, {450, 50}, {}},                         // the blocker handles nothing
        {{350, 50}, {150, 50}, {}},                         // pressed on empty screen
    };
    for (const Case& c : cases) {
        // The router is kept from case to case, so each Up must fully end its press or the next
        // case would start with a stale one.
        log.clear();
        router.Handle(Ev(0, PointerPhase::Down, c.down.x, c.down.y));
        router.Handle(Ev(0, PointerPhase::Up, c.up.x, c.up.y));
        EXPECT_EQ(log, c.expected) << c.down.x << " -> " << c.up.x;
    }
}

TEST_F(UiRouterTest, DragsFollowThePressAndPointersAreIndependent) {
    EXPECT_TRUE(router.Handle(Ev(0, PointerPhase::Down, 50, 50)));
    EXPECT_TRUE(router.Handle(Ev(1, PointerPhase::Down, 250, 50)));
    router.Handle(Ev(0, PointerPhase::Move, 600, 300));  // far outside: still the back element's
    router.Handle(Ev(1, PointerPhase::Up, 250, 50));
    // Pointer 0 has wandered off and come back; only the place of release counts, so back still
    // gets its click.
    router.Handle(Ev(0, PointerPhase::Up, 20, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"back down", "front down", "back drag", "front up",
                                             "front click", "back up", "back click"}));
    EXPECT_FALSE(router.Handle(Ev(2, PointerPhase::Move, 50, 50)));  // no press, not ours
}

TEST_F(UiRouterTest, CancelledOrVanishedPressesReleaseWithoutClick) {
    router.Handle(Ev(0, PointerPhase::Down, 150, 50));
    // The cancel ends the press with a single up; the real Up afterwards adds neither a second one
    // nor a click.
    router.CancelTarget(&front);
    router.Handle(Ev(0, PointerPhase::Up, 150, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"front down", "front up"}));

    log.clear();
    router.Handle(Ev(0, PointerPhase::Down, 150, 50));
    // Front loses its rectangle while held, yet it must still hear an up, or it would stay
    // pressed.
    router.SetHits({Hit({0, 0, 200, 100}, &back)});  // front hidden this frame
    router.Handle(Ev(0, PointerPhase::Up, 150, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"front down", "front up"}));

    log.clear();
    auto life = std::make_shared<Lifetime>();
    router.SetHits({Hit({0, 0, 200, 100}, &back, life)});
    router.Handle(Ev(0, PointerPhase::Down, 50, 50));
    // The hit shares this Lifetime, so the router sees the change. Unlike a hidden element, a
    // destroyed one must not even get its up, but the press itself still has to be dropped.
    life->alive = false;  // destroyed while pressed: nothing more reaches it
    router.Handle(Ev(0, PointerPhase::Up, 50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"back down"}));
    EXPECT_FALSE(router.IsPointerPressing(0));
}

}  // namespace
}  // namespace qm
