/*
 * Checks the layout arithmetic on plain numbers, with no scene or canvas object. Canvas boxes are
 * x, y, width, height with y pointing up, while window boxes have y pointing down. The tests go
 * from the canvas scale through the placing of children to the conversion into window pixels and
 * back.
 */
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

void ExpectBox(const UiBox& actual, const UiBox& expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << " component " << i;
}

// Match 0 uses the width ratio, 1 the height ratio, and values between blend them in log space.
// For 2560x720 the ratios are 2 and 1, so 0.5 gives the square root of 2, about 1.4142.
TEST(UiLayoutTest, CanvasScaleFollowsWidthHeightOrBoth) {
    const glm::vec2 ref(1280, 720);
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.0f, 1.0f},    {{1280, 720}, 1.0f, 1.0f},  {{1920, 1080}, 0.5f, 1.5f},
        {{2400, 1080}, 0.0f, 1.875f}, {{2400, 1080}, 1.0f, 1.5f}, {{720, 1280}, 0.0f, 0.5625f},
        {{720, 1280}, 1.0f, 1.7778f}, {{720, 1280}, 0.5f, 1.0f},  // log-space midpoint
        {{2560, 720}, 0.5f, 1.4142f}, {{1280, 720}, 7.0f, 1.0f},  // match clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UiLayout::CanvasScale(c.screen, ref, c.match), c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The size is added to the span between the anchors, and the pivot says which point of the box the
// position places. Full stretch: 1280 - 40 = 1240 wide. Top-right corner: 1280 - 20 - 100 = 1160.
TEST(UiLayoutTest, ChildRectsFollowAnchorsPivotAndOffsets) {
    const UiBox parent(0, 0, 1280, 720);
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        UiBox expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1160, 650, 100, 50}},
        {"bottom-left, pivot centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {150, 150},
         {200, 200},
         {50, 50, 200, 200}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, 10, 1280, 30}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 640, 720}},
    };
    for (const Case& c : cases)
        ExpectBox(UiLayout::ChildRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size),
                  c.expected, c.what);

    // Nested: a child is laid out in its parent's rect, not the canvas.
    UiBox panel = UiLayout::ChildRect(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 300});
    // The panel is {540, 210, 400, 300}, so its top-left corner is (540, 510). The child's left is
    // 540 + 10 = 550 and its bottom 510 - 10 - 20 = 480.
    ExpectBox(UiLayout::ChildRect(panel, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}), {550, 480, 50, 20},
              "nested");
}

TEST(UiLayoutTest, WindowPixelsFlipYAndScale) {
    // A 100x50 box whose bottom-left is at (1160, 650) on a 1280x720 canvas, shown at 1.5x.
    ExpectBox(UiLayout::ToWindow({1160, 650, 100, 50}, 1.5f, 1080), {1740, 30, 150, 75}, "to window");
    glm::vec2 back = UiLayout::ToCanvasPoint({1740, 30}, 1.5f, 1080);
    EXPECT_NEAR(back.x, 1160, 1e-3f);
    EXPECT_NEAR(back.y, 700, 1e-3f);  // the box's top edge
    // The left edge belongs to the box and the right edge, 10 + 5 = 15, does not.
    EXPECT_TRUE(UiLayout::Contains({10, 10, 5, 5}, {10, 14.9f}));
    EXPECT_FALSE(UiLayout::Contains({10, 10, 5, 5}, {15, 12}));
}

}  // namespace
}  // namespace qm
