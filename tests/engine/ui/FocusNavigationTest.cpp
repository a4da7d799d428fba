#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

// A main menu column: Play, a locked level, Options, a hidden Rate button, Quit, then the
// music slider below them all.
class FocusNavigationTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    Canvas* menu = scene.MakeCanvas("Menu");
    std::vector<std::string> clicks;
    Button* play = Make(*menu, "play", 600);
    Button* locked = Make(*menu, "locked", 500);
    Button* options = Make(*menu, "options", 400);
    Button* rate = Make(*menu, "rate", 300);
    Button* quit = Make(*menu, "quit", 200);
    Slider* music = scene.MakeBox("music", menu->gameObject(), {640, 100}, {400, 40})->AddComponent<Slider>();

    void SetUp() override {
        locked->SetInteractable(false);
        rate->gameObject().SetActive(false);
    }
    Button* Make(Canvas& canvas, const std::string& name, float y) {
        GameObject* obj = scene.MakeBox(name, canvas.gameObject(), {640, y}, {300, 60});
        obj->AddComponent<Image>();
        Button* b = obj->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Press(Key key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        scene.world.Frames(1);
    }
    std::string Focused() {
        Selectable* f = scene.ui->focused();
        return f ? f->gameObject().name : "";
    }
};

TEST_F(FocusNavigationTest, TabVisitsInteractableVisibleControlsInHierarchyOrder) {
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        Press(Key::Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"play", "options", "quit", "music", "play"}));
    Input::InjectKey(Key::LeftShift, true);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "music");
}

TEST_F(FocusNavigationTest, ArrowsMoveAndEnterOrGamepadAActivates) {
    Press(Key::Down);  // the first key focuses the first control
    EXPECT_EQ(Focused(), "play");
    Press(Key::Down);
    EXPECT_EQ(Focused(), "options");  // the locked level is skipped
    Press(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"options"}));

    Input::InjectGamepadButton(GamepadButton::DPadDown, true);
    Input::InjectGamepadButton(GamepadButton::DPadDown, false);
    Input::InjectGamepadButton(GamepadButton::A, true);
    Input::InjectGamepadButton(GamepadButton::A, false);
    scene.world.Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"options", "quit"}));

    Press(Key::Down);
    EXPECT_EQ(Focused(), "music");
    Press(Key::Right);  // a focused slider keeps left and right for its value
    EXPECT_EQ(Focused(), "music");
    EXPECT_NEAR(music->value(), 0.1f, 1e-5f);
    Press(Key::Up);
    EXPECT_EQ(Focused(), "quit");
}

TEST_F(FocusNavigationTest, OnlyTheTopmostNavigableCanvasIsVisited) {
    Canvas* popup = scene.MakeCanvas("Popup", 5);
    Make(*popup, "ok", 360);
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "ok");

    popup->keyboardNavigation = false;
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "play");
}

TEST_F(FocusNavigationTest, FocusIsLostWithItsControlAndDrawnWhileKeysAreUsed) {
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "play");
    auto highlightQuads = [&] {
        int n = 0;
        for (const UiQuad& q : scene.ui->BuildDrawList(1280, 720).quads) n += q.color == scene.ui->focusColor;
        return n;
    };
    EXPECT_EQ(highlightQuads(), 4);
    scene.Tap({50, 50});  // touching the screen hides the highlight
    EXPECT_EQ(highlightQuads(), 0);

    Press(Key::Tab);
    ASSERT_EQ(Focused(), "options");
    options->gameObject().SetActive(false);
    EXPECT_EQ(Focused(), "");
    Press(Key::Enter);  // nothing focused: nothing clicked
    EXPECT_TRUE(clicks.empty());
}

// A level's window lives inside the level's canvas as a canvas of its own with a higher order:
// while it is open the keyboard stays in it, and the controls behind it are out of reach.
TEST_F(FocusNavigationTest, AnOpenNestedWindowKeepsTheFocus) {
    GameObject* window = scene.MakeBox("window", menu->gameObject(), {640, 360}, {600, 400});
    window->AddComponent<Canvas>()->sortOrder = 10;
    Button* resume = Make(*window->GetComponent<Canvas>(), "resume", 300);
    (void)resume;
    std::vector<std::string> visited;
    for (int i = 0; i < 2; ++i) {
        Press(Key::Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"resume", "resume"}));
    window->SetActive(false);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "play");
}

// Enter on the menu's Options button opens the options window (a canvas drawn above): the
// keyboard moves into the window, and no frame of the button behind it is drawn over the window.
TEST_F(FocusNavigationTest, AWindowOpenedOverTheFocusedControlTakesTheFocusAndItsFrame) {
    Canvas* window = scene.MakeCanvas("Options", 5);
    Button* close = Make(*window, "close", 300);
    (void)close;
    window->gameObject().SetActive(false);
    options->onClick.AddListener([window] { window->gameObject().SetActive(true); });
    auto frameQuads = [this] {
        int n = 0;
        for (const UiQuad& q : scene.ui->BuildDrawList(1280, 720).quads)
            if (q.color == scene.ui->focusColor) ++n;
        return n;
    };
    Press(Key::Down);
    Press(Key::Down);
    ASSERT_EQ(Focused(), "options");
    EXPECT_EQ(frameQuads(), 4);
    Press(Key::Enter);
    ASSERT_TRUE(window->gameObject().activeInHierarchy());
    EXPECT_EQ(frameQuads(), 0);
    EXPECT_EQ(Focused(), "");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "close");
    EXPECT_EQ(frameQuads(), 4);
}

}  // namespace
}  // namespace qm
