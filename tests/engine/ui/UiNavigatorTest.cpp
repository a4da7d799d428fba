/*
 * Drives keyboard focus over three rectangles without a scene. The navigator is given a list of
 * candidates; Next follows the order of that list, while Move goes by the positions of the
 * rectangles. Submit and direction keys are offered to the focused item, whose counters show what
 * reached it.
 */
#include "engine/ui/UiNavigator.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct Item : UiPointerTarget {
    int submits = 0;
    bool keepsHorizontal = false;
    int kept = 0;
    void OnSubmit() override { ++submits; }
    // Returning true tells the navigator that the key was used and focus must stay; false lets it
    // move on.
    bool OnNavigate(glm::ivec2 d) override {
        if (!keepsHorizontal || d.x == 0) return false;
        kept += d.x;
        return true;
    }
};

// A menu laid out as
//   play     options
//   quit
// listed in hierarchy order play, options, quit.
class UiNavigatorTest : public ::testing::Test {
protected:
    Item play, options, quit;
    UiNavigator nav;
    void SetUp() override {
        nav.SetCandidates({{{100, 100, 200, 50}, &play, nullptr},
                           {{400, 100, 200, 50}, &options, nullptr},
                           {{100, 200, 200, 50}, &quit, nullptr}});
    }
};

TEST_F(UiNavigatorTest, TabWalksHierarchyOrderAndWraps) {
    EXPECT_EQ(nav.focused(), nullptr);
    UiPointerTarget* order[] = {&play, &options, &quit, &play};
    for (UiPointerTarget* expected : order) {
        nav.Next();
        EXPECT_EQ(nav.focused(), expected);
    }
    // Backwards from play, the first item, wraps round to the last.
    nav.Next(true);
    EXPECT_EQ(nav.focused(), &quit);
}

// Y grows downwards, so {0, 1} is down. Play has nothing to its left and keeps focus; quit is
// reached from options although the two share no column.
TEST_F(UiNavigatorTest, DirectionsPickTheNearestElementThatWay) {
    struct Case {
        UiPointerTarget* from;
        glm::ivec2 dir;
        UiPointerTarget* to;
    } cases[] = {
        {&play, {1, 0}, &options}, {&play, {0, 1}, &quit},  {&options, {-1, 0}, &play},
        {&quit, {0, -1}, &play},   {&play, {-1, 0}, &play}, {&options, {0, 1}, &quit},
    };
    for (const Case& c : cases) {
        nav.Focus(c.from);
        nav.Move(c.dir);
        EXPECT_EQ(nav.focused(), c.to) << c.dir.x << "," << c.dir.y;
    }
}

TEST_F(UiNavigatorTest, SubmitActivatesOnlyTheFocusedElement) {
    nav.Submit();      // nothing focused yet
    // With no focus, a direction key only lands on play; it does not also step down to quit.
    nav.Move({0, 1});  // the first key focuses the first element
    nav.Submit();
    EXPECT_EQ(play.submits, 1);
    EXPECT_EQ(options.submits + quit.submits, 0);
}

TEST_F(UiNavigatorTest, FocusedElementMayKeepADirection) {
    play.keepsHorizontal = true;  // a slider: left and right change its value
    nav.Focus(&play);
    nav.Move({1, 0});
    EXPECT_EQ(nav.focused(), &play);
    EXPECT_EQ(play.kept, 1);
    nav.Move({0, 1});
    EXPECT_EQ(nav.focused(), &quit);
}

TEST_F(UiNavigatorTest, FocusLeavesAnElementThatIsNoLongerOffered) {
    nav.Focus(&options);
    // Focus is cleared, not passed on to the item that remains.
    nav.SetCandidates({{{100, 100, 200, 50}, &play, nullptr}});
    EXPECT_EQ(nav.focused(), nullptr);
    nav.Focus(&quit);  // not a candidate
    EXPECT_EQ(nav.focused(), nullptr);
}

}  // namespace
}  // namespace qm
