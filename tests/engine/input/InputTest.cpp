/*
 * Feeds synthetic events to the input layer and reads back what a game would see. Injected events
 * wait in the static Input until an InputSystem polls; the poll sets held states, edges and
 * pointer events, then maps them onto the virtual axes and buttons. Direct writes to VirtualInput
 * and TouchPadInput skip that queue and can be read at once, so their place before or after Frame
 * matters. Because the state is static, each test starts from Input::Reset. The last test takes
 * the same path through the Runtime loop, with a component reading the keys in Update.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"

namespace qm {
namespace {

// Headless: no window, no SDL video; injected events run through the system's PollInput.
class InputTest : public ::testing::Test {
protected:
    // Without the reset, a key left down by one test would still read as held in the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // One poll stands for one frame: it applies the queued events and ends the edges of the frame
    // before.
    void Frame() { sys.PollInput(); }
    InputSystem sys;
};

TEST_F(InputTest, KeyDownOnlyInTheFirstFrameHeldAndUpOnlyInTheFrameReleased) {
    Input::InjectKey(Key::E, true);
    EXPECT_FALSE(Input::GetKey(Key::E)) << "injected events wait for the next PollInput";
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::E));
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_FALSE(Input::GetKeyUp(Key::E));
    // The down edge belonged to the frame of the press, so these later frames see a held key and
    // no edge.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(Input::GetKey(Key::E));
        EXPECT_FALSE(Input::GetKeyDown(Key::E)) << "frame " << i;
    }
    Input::InjectKey(Key::E, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::E));
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::E));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEdges) {
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    // One poll takes both events. The edges record that each change happened, while the held state
    // is what remains after the last one, so down and up are both true and held is false.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // The mapped virtual button sees the held state only (it never was held at mapping time).
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

TEST_F(InputTest, RepeatedDownWhileHeldIsNotANewEdge) {
    Input::InjectKey(Key::A, true);
    Frame();
    // A second down with no release between, as keyboard repeat produces. An edge needs a change
    // from up to down, so this one adds nothing.
    Input::InjectKey(Key::A, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
}

// A press made for the scene before (or before an ad) reads as up until it is let go; the
// next press is an ordinary one. Keys, mouse buttons and gamepad buttons alike, and the move
// axes fed from a held key go quiet too.
TEST_F(InputTest, APressHeldAcrossAScreenChangeIsIgnoredUntilLetGo) {
    Input::InjectKey(Key::W, true);
    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectGamepadButton(GamepadButton::A, true);
    Frame();
    ASSERT_TRUE(Input::GetKey(Key::W));
    // No release has been injected, so all three inputs are still physically down here. The reads
    // below must be false because the scene change silenced them, not because they were let go.
    sys.OnSceneLoaded();
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FALSE(Input::lookCaptured()) << "the right button held from before looks nowhere";
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    // The release ends the silence without an up edge of its own. Only after it can the next press
    // of W count as new.
    Input::InjectKey(Key::W, false);
    Input::InjectMouseButton(MouseButton::Right, false);
    Input::InjectGamepadButton(GamepadButton::A, false);
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W)) << "its release is as quiet as its press";
    EXPECT_FALSE(Input::GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(Input::GetGamepadButtonUp(GamepadButton::A));
    Input::InjectKey(Key::W, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
}

struct NameCase {
    const char* name;
    Key key;
};
// Runs once for each name in the list below. It does not derive from InputTest, so the test body
// resets Input and makes its own InputSystem.
class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, NameReadsTheSameKey) {
    Input::Reset();
    InputSystem sys;
    const NameCase& c = GetParam();
    EXPECT_EQ(Input::KeyFromName(c.name), c.key);
    // A name that matches no key gives Key::None. There is nothing to press in that case, so the
    // check ends with the name reading as not held.
    if (c.key == Key::None) {
        EXPECT_FALSE(Input::GetKey(c.name));
        return;
    }
    // Pressed by enum and read by name, so both forms must reach the same key state.
    Input::InjectKey(c.key, true);
    sys.PollInput();
    EXPECT_TRUE(Input::GetKey(c.name));
    EXPECT_TRUE(Input::GetKeyDown(c.name));
    Input::Reset();
}

// Both spellings of escape are listed because the lookup must accept either capital or small
// letters there. The last two cases, an unknown name and an empty one, cover the failing lookup.
INSTANTIATE_TEST_SUITE_P(Names, KeyNames,
                         ::testing::Values(NameCase{"escape", Key::Escape}, NameCase{"Escape", Key::Escape},
                                           NameCase{"space", Key::Space}, NameCase{"return", Key::Enter},
                                           NameCase{"left shift", Key::LeftShift}, NameCase{"a", Key::A},
                                           NameCase{"7", Key::Num7}, NameCase{"f11", Key::F11},
                                           NameCase{"up", Key::Up}, NameCase{"no such key", Key::None},
                                           NameCase{"", Key::None}));

TEST_F(InputTest, FocusLossReleasesEverythingAndPausesTheLayersUntilFocusReturns) {
    Input::InjectKey(Key::W, true);
    Input::InjectKey(Key::Space, true);
    Input::InjectMouseMotion({50, 60}, {0, 0});
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectGamepadButton(GamepadButton::Start, true);
    Frame();
    // Written after the poll, straight into the layer. Horizontal is now held by the control
    // source and Vertical by the W key, so the focus loss has to clear two different sources.
    VirtualInput::SetAxis("Horizontal", 0.5f);  // an on-screen joystick held
    VirtualInput::PressButton("Jump");
    ASSERT_TRUE(Input::GetKey(Key::W));
    ASSERT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
    // The left mouse button counts as a pointer once it is down, which makes the one active entry.
    ASSERT_EQ(Input::ActivePointers().size(), 1u);

    // No releases are injected for the held inputs. The focus event alone has to let them go, and
    // the up edges below show that this looks like an ordinary release to the game.
    Input::InjectFocus(false);
    Frame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    ASSERT_EQ(Input::PointerEvents().size(), 1u) << "held pointers are lifted so the interface lets go";
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_TRUE(Input::ActivePointers().empty());

    // Paused: presses and writes are dropped.
    Input::InjectKey(Key::D, true);
    Frame();
    // The three direct writes come after the poll, where they would normally be readable at once.
    // All of them must read as nothing while focus is away.
    VirtualInput::SetAxis("Horizontal", 0.8f);
    VirtualInput::PressButton("Jump");
    TouchPadInput::AddDelta("Horizontal1", 30.0f);
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);

    // Focus and key go into the same poll and are applied in order, so input is live again by the
    // time D arrives. The D pressed during the pause was dropped, which is why this one is a fresh
    // edge.
    Input::InjectFocus(true);
    Input::InjectKey(Key::D, true);
    Frame();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
}

// One row gives the value the on-screen control writes, which keys are held, and the axis value
// that should come out.
struct AxisCase {
    const char* what;
    float control;
    bool keyRight, keyLeft;
    float expected;
};
class AxisCombination : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisCombination, ReadsTheClampedSumOfTheSources) {
    Input::Reset();
    InputSystem sys;
    const AxisCase& c = GetParam();
    if (c.keyRight) Input::InjectKey(Key::D, true);
    // The left arrow stands against D on purpose: the two come from different key sets but feed
    // the same axis, with D adding 1 and the arrow taking 1 away.
    if (c.keyLeft) Input::InjectKey(Key::Left, true);
    sys.PollInput();
    VirtualInput::SetAxis("Horizontal", c.control);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), c.expected) << c.what;
    // The contribution reads back as written, even out of range: 2.5 stays 2.5 here while the axis
    // reads 1.0. Clamping applies to the sum and not to what a source has stored.
    EXPECT_FLOAT_EQ(VirtualInput::AxisContribution("Horizontal", InputSource::Control), c.control);
    Input::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AxisCombination,
    ::testing::Values(AxisCase{"joystick alone", 0.3f, false, false, 0.3f},
                      AxisCase{"same way saturates", 0.7f, true, false, 1.0f},
                      AxisCase{"opposite ways cancel", -0.4f, true, false, 0.6f},
                      AxisCase{"both keys cancel", 0.0f, true, true, 0.0f},
                      AxisCase{"left key and joystick", -0.5f, false, true, -1.0f},
                      AxisCase{"out of range writer clamps high", 2.5f, false, false, 1.0f},
                      AxisCase{"out of range writer clamps low", -3.0f, false, false, -1.0f}));

TEST_F(InputTest, ContributionsStayUntilTheirSourceWritesAgain) {
    VirtualInput::SetAxis("Vertical", 0.4f);
    // Polling does not wear down what a control wrote. A joystick that stops reporting keeps its
    // last value, so it has to write 0 when it is let go.
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.4f);
    VirtualInput::SetAxis("Vertical", 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    // An axis nobody has written reads 0 instead of failing.
    EXPECT_EQ(VirtualInput::GetAxis("Never written"), 0.0f);
}

TEST_F(InputTest, JumpFromKeyboardGamepadAndScreenButtonHeldWhileAnyHolds) {
    Input::InjectKey(Key::Space, true);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    VirtualInput::PressButton("Jump");  // the on-screen button too: not a new edge
    Frame();
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    // The key lets go but the press from the screen is still there. The up edge waits for the last
    // holder, so none is reported in this frame.
    Input::InjectKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButton("Jump")) << "the screen button still holds it";
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
    // Takes effect without a poll, so the button reads as up, with its edge, in the same frame.
    // The next Frame ends the edge.
    VirtualInput::ReleaseButton("Jump");
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    Frame();
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));

    // With every earlier holder gone, the gamepad's press is a new down edge for the virtual
    // button as well as for the pad itself.
    Input::InjectGamepadButton(GamepadButton::A, true);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
}

TEST_F(InputTest, ScreenButtonEdgesLastTheWholeFrame) {
    // Starts the frame that the press and release below both fall into. Their edges last until the
    // next poll, so code that runs later in the frame can still see a tap that is already over.
    Frame();
    VirtualInput::PressButton("Jump");
    VirtualInput::ReleaseButton("Jump");
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
}

TEST_F(InputTest, KeyboardMapsWasdAndArrowsOntoTheMoveAxes) {
    Input::InjectKey(Key::W, true);
    Input::InjectKey(Key::Right, true);
    Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
    // W goes up and Down goes down in the same poll. If W still counted, the two would cancel to 0
    // instead of giving -1.
    Input::InjectKey(Key::W, false);
    Input::InjectKey(Key::Down, true);
    Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), -1.0f);
    // Right and Down are still held here. Switching the mapping off must bring their contribution
    // back to 0 at the next poll, not leave the last value standing.
    sys.mapping().keyboardFeedsMove = false;
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, GamepadSticksFeedTheGeneralLayerThroughTheDeadZone) {
    Input::InjectGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Input::InjectGamepadAxis(GamepadAxis::RightX, -1.0f);
    Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), -1.0f, 1e-5f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical1"), 0.0f);
    // The dead zone is radial: a diagonal beyond full reads as a unit vector.
    Input::InjectGamepadAxis(GamepadAxis::RightY, 1.0f);
    Frame();
    // The stick is at (-1, 1), whose length is about 1.414. Dividing by it gives 0.7071 on each
    // axis, so a diagonal is no faster than a straight push.
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal1"), -0.70711f, 1e-4f);
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical1"), 0.70711f, 1e-4f);

    Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.1f);
    // With LeftY at 0 the stick's length is just LeftX, so the next values test the dead zone
    // along one axis.
    Input::InjectGamepadAxis(GamepadAxis::LeftY, 0.0f);
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "a resting stick reads 0";
    Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.575f);  // half way between dead zone and full
    // Half way at 0.575 with full at 1 puts the edge of the dead zone at 0.15. The range above it
    // is stretched to 0..1: (0.575 - 0.15) / 0.85 = 0.5.
    Frame();
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(InputTest, CapturedMouseMotionFeedsBothLookLayers) {
    Input::InjectMouseMotion({100, 100}, {10, -5});
    Frame();
    EXPECT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f) << "not captured without the right button";
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
    EXPECT_FALSE(Input::lookCaptured());

    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectMouseMotion({110, 95}, {10, -5});
    // A second motion in the same frame adds to the first: (10, -5) + (4, 0) = (14, -5). The touch
    // pad layer takes that in pixels with y negated, while the virtual look axes scale by 0.1 and
    // clamp, so 14 gives 1.4, cut to 1, and 5 gives 0.5.
    Input::InjectMouseMotion({114, 95}, {4, 0});
    Frame();
    EXPECT_TRUE(Input::lookCaptured());
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(14, -5));
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 14.0f);
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Vertical1"), 5.0f) << "mouse up = positive";
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal1"), 1.0f) << "14 px x 0.1, clamped";
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical1"), 0.5f);
    EXPECT_TRUE(Input::PointerEvents().empty()) << "the right button makes no pointer events";

    // The right button is still down, so look stays captured. The deltas belong to a single frame
    // and must fall to 0 when the mouse rests, or the view would keep turning.
    Frame();  // no motion this frame
    EXPECT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);

    sys.mapping().mouseFeedsVirtualLook = false;
    sys.mapping().mouseTouchPadScale = 0.5f;
    // The touch pad layer now gets 6 x 0.5 = 3, and the virtual look axis gets nothing although
    // the same motion is captured.
    Input::InjectMouseMotion({120, 95}, {6, 0});
    Frame();
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 3.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
}

TEST_F(InputTest, PointerLockCapturesWithoutAButton) {
    sys.mapping().pointerLockKey = Key::L;
    // Pressed and released before the poll: the lock follows the key's down edge and lasts after
    // the key is up.
    Input::InjectKey(Key::L, true);
    Input::InjectKey(Key::L, false);
    Frame();
    EXPECT_TRUE(Input::pointerLocked());
    Input::InjectMouseMotion({0, 0}, {-3, 0});
    Frame();
    EXPECT_TRUE(Input::lookCaptured());
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), -3.0f);
    // This setting wins over the lock taken above: the same motion that gave -3 a frame ago now
    // gives 0.
    sys.mapping().mouseLook = InputMapping::MouseLook::Never;
    Input::InjectMouseMotion({0, 0}, {-3, 0});
    Frame();
    EXPECT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);
}

TEST_F(InputTest, TouchPadDeltasAccumulateWithinAFrameAndScaleBySensitivity) {
    Frame();
    TouchPadInput::AddDelta("Horizontal1", 4.0f);
    TouchPadInput::AddDelta("Horizontal1", -1.5f);
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 2.5f);
    // Sensitivity applies when the axis is read, so it also scales what was added before the
    // change: 4 - 1.5 = 2.5 becomes 5.
    TouchPadInput::SetSensitivity(2.0f);
    EXPECT_FLOAT_EQ(TouchPadInput::GetAxis("Horizontal1"), 5.0f);
    EXPECT_EQ(TouchPadInput::GetAxis("Vertical1"), 0.0f);
    Frame();
    EXPECT_EQ(TouchPadInput::GetAxis("Horizontal1"), 0.0f);
}

TEST_F(InputTest, PointerEventsCarryPhasesPositionsAndDeltas) {
    Input::InjectPointer(0, PointerPhase::Down, {100, 200});
    Input::InjectPointer(1, PointerPhase::Down, {600, 300});
    Input::InjectPointer(0, PointerPhase::Move, {110, 190});
    Input::InjectPointer(5, PointerPhase::Move, {1, 1});  // never went down: ignored
    Frame();
    const auto& ev = Input::PointerEvents();
    // Four events went in and three come out, in the order of injection, because pointer 5 has no
    // earlier Down to belong to.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    EXPECT_EQ(ev[0].delta, glm::vec2(0));
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_EQ(ev[2].phase, PointerPhase::Move);
    EXPECT_EQ(ev[2].position, glm::vec2(110, 190));
    // Measured from the same pointer's last position, (110, 190) - (100, 200), and not from
    // pointer 1, whose event lies between.
    EXPECT_EQ(ev[2].delta, glm::vec2(10, -10));
    EXPECT_EQ(Input::ActivePointers().size(), 2u);

    // The delta of an Up counts from the last Move: 112 - 110 = 2. The event is still reported in
    // this frame, although the pointer has already left the active list.
    Input::InjectPointer(0, PointerPhase::Up, {112, 190});
    Frame();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_EQ(Input::PointerEvents()[0].delta, glm::vec2(2, 0));
    ASSERT_EQ(Input::ActivePointers().size(), 1u);
    EXPECT_EQ(Input::ActivePointers()[0].id, 1);
    // Pointer 1 is still down but did nothing, so it is active without causing an event.
    Frame();
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, MouseLeftButtonIsPointerMinusOne) {
    // The hover still moves the mouse position, which is where the Down below gets its (10, 10).
    Input::InjectMouseMotion({10, 10}, {0, 0});  // hover: no pointer event
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseMotion({15, 12}, {5, 2});
    Frame();
    const auto& ev = Input::PointerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].id, kMousePointerId);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    EXPECT_EQ(ev[0].position, glm::vec2(10, 10));
    EXPECT_EQ(ev[1].phase, PointerPhase::Move);
    EXPECT_EQ(ev[1].delta, glm::vec2(5, 2));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 12));
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputTest, ResizeIsVisibleForOneFrame) {
    // The size that applies after a reset when no window is attached.
    EXPECT_EQ(Input::windowSize(), glm::ivec2(1280, 720));
    Input::InjectResize(800, 450);
    Frame();
    EXPECT_TRUE(Input::resizedThisFrame());
    EXPECT_EQ(Input::windowSize(), glm::ivec2(800, 450));
    // The flag lasts for one poll, but the size stays until the next resize.
    Frame();
    EXPECT_FALSE(Input::resizedThisFrame());
    EXPECT_EQ(Input::windowSize(), glm::ivec2(800, 450));
}

// Through the runtime's loop: a component sees the key's edge in exactly one frame's Update.
class KeyWatcher : public Component {
public:
    // Each counts frames and not events, so an edge that lasted too long would show as a number
    // above 1.
    int downFrames = 0, heldFrames = 0, escapeDowns = 0;
    void Update() override {
        if (Input::GetKeyDown(Key::J)) ++downFrames;
        if (Input::GetKey(Key::J)) ++heldFrames;
        if (Input::GetKeyDown("escape")) ++escapeDowns;
    }
};

TEST(InputInTheLoop, EdgesSeenByComponentsOnceAndQuitRequested) {
    Input::Reset();
    Runtime rt(RuntimeOptions{});
    // The runtime owns the system from here on. The test still reaches it, because injection goes
    // through the static Input.
    rt.AddSystem(std::make_unique<InputSystem>());
    auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    rt.RunFrames(1);
    Input::InjectKey(Key::J, true);
    Input::InjectKey(Key::Escape, true);
    // The held count of 5 needs the poll to come before Update in each frame; the other way round,
    // the first frame would miss the key and the count would be 4.
    rt.RunFrames(5);
    EXPECT_EQ(w->downFrames, 1);
    EXPECT_EQ(w->heldFrames, 5);
    EXPECT_EQ(w->escapeDowns, 1);
    EXPECT_FALSE(rt.quitRequestedFlag());
    Input::InjectQuit();
    rt.RunFrames(1);
    EXPECT_TRUE(rt.quitRequestedFlag());
    Input::Reset();
}

}  // namespace
}  // namespace qm
