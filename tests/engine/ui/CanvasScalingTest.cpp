#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

void ExpectBox(const UiBox& actual, const UiBox& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << " [" << i << "]";
}

// A level's interface: a pause button in the top-right corner, the move joystick in the
// bottom-left, a stamina bar stretched along the top.
class CanvasScalingTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    Canvas* canvas = scene.MakeCanvas();
    UIRect* pause = Place("pause", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    UIRect* stick = Place("stick", {0, 0}, {0, 0}, {0, 0}, {40, 40}, {200, 200});
    UIRect* bar = Place("bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 30});

    UIRect* Place(const char* name, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 pos,
                  glm::vec2 size) {
        GameObject* obj = GameObject::Create(name, &canvas->transform());
        UIRect* r = obj->AddComponent<UIRect>();
        r->anchorMin = aMin;
        r->anchorMax = aMax;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        obj->AddComponent<Image>();
        return r;
    }
};

TEST_F(CanvasScalingTest, RectsFollowTheirAnchorsOnEveryScreenShape) {
    struct Case {
        glm::ivec2 screen;
        float match;
        UiBox pause, stick, bar;  // window pixels
    } cases[] = {
        {{1280, 720}, 0.5f, {1160, 20, 100, 50}, {40, 480, 200, 200}, {20, 0, 1240, 30}},
        // Portrait, following the width: everything shrinks to 0.5625 and the canvas grows tall.
        {{720, 1280},
         0.0f,
         {652.5f, 11.25f, 56.25f, 28.125f},
         {22.5f, 1145, 112.5f, 112.5f},
         {11.25f, 0, 697.5f, 16.875f}},
        // A 20:9 phone following the height: scale 1.5, the canvas is 1600 units wide.
        {{2400, 1080}, 1.0f, {2220, 30, 150, 75}, {60, 720, 300, 300}, {30, 0, 2340, 45}},
        {{1920, 1080}, 0.5f, {1740, 30, 150, 75}, {60, 720, 300, 300}, {30, 0, 1860, 45}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        canvas->matchWidthOrHeight = c.match;
        std::string shape = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        ExpectBox(pause->WindowRect(), c.pause, shape + " pause");
        ExpectBox(stick->WindowRect(), c.stick, shape + " stick");
        ExpectBox(bar->WindowRect(), c.bar, shape + " bar");

        // What is drawn is where the rects are: canvas, pause, stick, bar images in that order.
        const UiDrawList& list = scene.ui->BuildDrawList(c.screen.x, c.screen.y);
        ASSERT_EQ(list.quads.size(), 3u);
        ExpectBox(list.quads[0].rect, c.pause, shape + " drawn pause");
        ExpectBox(list.quads[2].rect, c.bar, shape + " drawn bar");
    }
}

TEST_F(CanvasScalingTest, TapsFindTheButtonWhereverTheScreenPutsIt) {
    Button* button = pause->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080)}) {
        Screen::SetSize(screen.x, screen.y);
        UiBox r = pause->WindowRect();
        int before = clicks;
        scene.Tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
        EXPECT_EQ(clicks, before + 1) << screen.x << "x" << screen.y;
        scene.Tap({r.x - 5.0f, r.y + r.w * 0.5f});  // just left of it
        EXPECT_EQ(clicks, before + 1) << screen.x << "x" << screen.y;
    }
}

// On a window smaller than its drawable (HiDPI), pointers in window pixels are scaled.
TEST_F(CanvasScalingTest, PointerPositionsAreScaledToTheDrawable) {
    Button* button = pause->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Screen::SetSize(2560, 1440);
    Input::InjectResize(1280, 720);
    Input::InjectPointer(0, PointerPhase::Down, {1210, 45});  // the pause button in window pixels
    Input::InjectPointer(0, PointerPhase::Up, {1210, 45});
    scene.world.Frames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qm
