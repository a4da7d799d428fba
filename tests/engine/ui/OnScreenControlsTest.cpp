#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwipeArea.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

// The level's look controls: the look joystick (radius 100, centred at window (1080, 540)) on
// the right, the swipe area over the left half of the screen.
class OnScreenControlsTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    Canvas* canvas = scene.MakeCanvas();
    Joystick* stick = MakeStick();
    SwipeArea* swipe =
        scene.MakeBox("swipe", canvas->gameObject(), {320, 360}, {640, 720})->AddComponent<SwipeArea>();

    Joystick* MakeStick() {
        GameObject* obj = scene.MakeBox("lookStick", canvas->gameObject(), {1080, 180}, {240, 240});
        obj->AddComponent<Image>();
        Joystick* j = obj->AddComponent<Joystick>();
        j->horizontalAxis = "Horizontal1";
        j->verticalAxis = "Vertical1";
        j->radius = 100;
        return j;
    }
    void Send(int id, PointerPhase phase, glm::vec2 at, glm::vec2 delta = {}) {
        scene.ui->HandlePointer({id, phase, at, delta});
    }
};

TEST_F(OnScreenControlsTest, JoystickWritesItsAxesWhileHeldAndZeroOnRelease) {
    struct Case {
        glm::vec2 at;
        glm::vec2 axes;
    } cases[] = {
        {{1080, 540}, {0, 0}},
        {{1130, 540}, {0.5f, 0}},
        {{1080, 440}, {0, 1}},   // up the screen
        {{1080, 700}, {0, -1}},  // beyond the radius: held at the rim
        {{1380, 240}, {0.7071f, 0.7071f}},
        {{500, 540}, {-1, 0}},  // dragged far off the stick: still steering
    };
    Send(0, PointerPhase::Down, {1080, 540});
    for (const Case& c : cases) {
        Send(0, PointerPhase::Move, c.at);
        EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), c.axes.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(VirtualInput::GetAxis("Vertical1"), c.axes.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);  // the move axes are not this stick's
    Send(0, PointerPhase::Up, {500, 540});
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical1"), 0.0f);

    Send(0, PointerPhase::Down, {1130, 540});
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), 0.5f, 1e-3f);
    stick->gameObject().SetActive(false);  // the scheme selector hides it mid-drag
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
}

TEST_F(OnScreenControlsTest, SwipeAreaFeedsTheTouchPadWhileTheFingerMovesInsideIt) {
    swipe->sensitivity = 2.0f;
    Send(1, PointerPhase::Down, {300, 300});
    Send(1, PointerPhase::Move, {310, 296}, {10, -4});
    Send(1, PointerPhase::Move, {315, 300}, {5, 4});
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 30.0f * TouchPadInput::sensitivity());
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Vertical1"), 0.0f);  // up 4 then down 4

    TouchPadInput::BeginFrame();
    Send(1, PointerPhase::Move, {700, 300}, {385, 0});  // out over the right half
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);
    Send(1, PointerPhase::Up, {700, 300});

    // A finger that went down on the joystick does not swipe, even when it wanders left.
    Send(2, PointerPhase::Down, {1080, 540});
    Send(2, PointerPhase::Move, {300, 500}, {-780, -40});
    Send(2, PointerPhase::Move, {290, 500}, {-10, 0});
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);
}

// Moving with one thumb and looking with the other.
TEST_F(OnScreenControlsTest, TwoFingersWorkTwoControls) {
    Send(0, PointerPhase::Down, {1080, 540});
    Send(1, PointerPhase::Down, {300, 300});
    Send(0, PointerPhase::Move, {1180, 540});
    Send(1, PointerPhase::Move, {320, 300}, {20, 0});
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 20.0f * TouchPadInput::sensitivity());
    Send(1, PointerPhase::Up, {320, 300});
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), 1.0f, 1e-3f);  // the stick is still held
}

// A slider the options window builds (it draws its own knob, as wide as the slider is tall):
// 400 x 30 window pixels from x 440 to 840, at its maximum, so the knob spans 825..855.
TEST(SliderKnob, CanBeGrabbedAnywhereOnItAtEitherEnd) {
    struct Case {
        float value;
        float grabX;  // window pixels, y at the slider's middle
    };
    for (const Case c : {Case{1.0f, 840.0f}, Case{1.0f, 852.0f}, Case{0.0f, 428.0f}}) {
        test::UiTestScene scene;
        Canvas* canvas = scene.MakeCanvas();
        Slider* slider =
            scene.MakeBox("slider", canvas->gameObject(), {640, 360}, {400, 30})->AddComponent<Slider>();
        slider->SetValue(c.value);
        scene.world.Frames(1);
        SCOPED_TRACE(c.grabX);
        scene.ui->HandlePointer({0, PointerPhase::Down, {c.grabX, 360}, {}});
        scene.ui->HandlePointer({0, PointerPhase::Move, {640, 360}, {200, 0}});
        EXPECT_NEAR(slider->value(), 0.5f, 0.01f) << "the drag that started on the knob moves it";
        scene.ui->HandlePointer({0, PointerPhase::Up, {640, 360}, {}});
    }
}

}  // namespace
}  // namespace qm
