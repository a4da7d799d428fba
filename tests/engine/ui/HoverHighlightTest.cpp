/*
 * Moves an injected mouse over two buttons and checks both the element reported as hovered and the
 * colour each button's image would be drawn in. Every mouse motion is followed by one frame before
 * anything is read, while a tint changed directly on a button is read back at once. The second
 * test goes through the states that must suppress the highlight.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

// Two buttons side by side; the mouse pointer moves over them as a desktop player's would.
class HoverHighlightTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: menu needs scene, and Make uses both, so play and
    // quit must stay below them.
    test::UiTestScene scene;
    Canvas* menu = scene.MakeCanvas("Menu");
    Button* play = Make("play", 400);
    Button* quit = Make("quit", 880);
    const glm::vec4 dark{0.2f, 0.1f, 0.15f, 1.0f};

    Button* Make(const std::string& name, float x) {
        GameObject* obj = scene.MakeBox(name, menu->gameObject(), {x, 360}, {300, 80});
        // Repeats the value of dark, which is declared after the buttons and not yet initialised
        // when Make runs; change both together.
        obj->AddComponent<Image>()->color = {0.2f, 0.1f, 0.15f, 1.0f};
        return obj->AddComponent<Button>();
    }
    void MoveMouse(glm::vec2 to) {
        Input::InjectMouseMotion(to, {1, 0});
        scene.world.Frames(1);
    }
    static glm::vec4 Drawn(const Button& b) { return b.GetComponent<Image>()->DrawColor(); }
};

TEST_F(HoverHighlightTest, TheButtonUnderThePointerIsDrawnLighterUntilThePointerLeaves) {
    scene.world.Frames(1);
    EXPECT_EQ(Drawn(*play), dark);
    MoveMouse({400, 360});
    EXPECT_EQ(scene.ui->hovered(), play);
    const glm::vec4 lit = Drawn(*play);
    EXPECT_GT(lit.r, dark.r + 0.1f);
    EXPECT_GT(lit.g, dark.g + 0.1f);
    EXPECT_EQ(lit.a, 1.0f);
    EXPECT_EQ(Drawn(*quit), dark);

    MoveMouse({880, 360});
    EXPECT_EQ(scene.ui->hovered(), quit);
    EXPECT_EQ(Drawn(*play), dark);

    MoveMouse({640, 600});  // over nothing
    EXPECT_EQ(scene.ui->hovered(), nullptr);
    EXPECT_EQ(Drawn(*quit), dark);
}

TEST_F(HoverHighlightTest, NoHighlightWhileDisabledPressedHiddenOrThePointerIsCaptured) {
    // The pointer stays on play, so the next checks show the disabled and pressed tints replacing
    // the highlight, not adding to it.
    MoveMouse({400, 360});
    play->SetInteractable(false);
    EXPECT_EQ(Drawn(*play), dark * play->disabledColor);
    play->SetInteractable(true);

    play->OnPointerDown({});
    EXPECT_EQ(Drawn(*play), dark * play->pressedColor);
    play->OnPointerUp({});

    play->gameObject().SetActive(false);
    scene.world.Frames(1);
    EXPECT_EQ(scene.ui->hovered(), nullptr);
    play->gameObject().SetActive(true);
    MoveMouse({401, 360});
    EXPECT_EQ(scene.ui->hovered(), play);

    // Mouse look: the pointer is hidden and does not rest on anything.
    Input::SetPointerLock(true);
    MoveMouse({402, 360});
    EXPECT_EQ(scene.ui->hovered(), nullptr);
    EXPECT_EQ(Drawn(*play), dark);
    Input::SetPointerLock(false);
}

}  // namespace
}  // namespace qm
