/*
 * Tests buttons worked without a pointer on screen: a KeyboardShortcut turns a key into press,
 * release, click and cancel events, and an InputButton passes a button's held state on to
 * VirtualInput. Keys are injected into Input and take effect when the world runs a frame with
 * InputSystem added. The listeners count the events, so the tests can tell a click from a mere
 * press and a cancel from a release.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/InputButton.h"
#include "game/ui/KeyboardShortcut.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// Buttons with desktop keys, counting what their events do.
class KeyboardShortcutTest : public ::testing::Test {
protected:
    // Input and VirtualInput hold static state, so both are reset before and after each test; a
    // key left down would otherwise reach the next one.
    void SetUp() override {
        Input::Reset();
        VirtualInput::Reset();
        world.runtime().AddSystem(std::make_unique<InputSystem>());
    }
    void TearDown() override {
        Input::Reset();
        VirtualInput::Reset();
    }
    struct Counts {
        int clicks = 0, presses = 0, releases = 0, cancels = 0;
    };
    // The listeners keep a reference to counts, so the counters must outlive every event the
    // button can raise.
    Button* MakeButton(const std::string& name, const std::string& key, Counts& counts) {
        GameObject* o = GameObject::Create(name);
        Button* b = o->AddComponent<Button>();
        o->AddComponent<KeyboardShortcut>()->key = key;
        b->onClick.AddListener([&counts] { ++counts.clicks; });
        b->onPress.AddListener([&counts] { ++counts.presses; });
        b->onRelease.AddListener([&counts] { ++counts.releases; });
        b->onCancel.AddListener([&counts] { ++counts.cancels; });
        return b;
    }
    // Each change gets a frame of its own. A press and release injected together would not be seen
    // as a key held and then let go.
    void Key(Key k, bool down) {
        Input::InjectKey(k, down);
        world.Frames(1);
    }
    TestWorld world;
};

TEST_F(KeyboardShortcutTest, KeyHoldsTheButtonLikeAFingerAndClicksOnRelease) {
    Counts c;
    MakeButton("Drop", "q", c);
    world.Frames(1);
    Key(Key::Q, true);
    EXPECT_EQ(c.presses, 1);
    EXPECT_EQ(c.releases, 0);
    EXPECT_EQ(c.clicks, 0);
    // Ten more frames with the key down must not repeat the press: presses stays at 1.
    world.Frames(10);  // held
    EXPECT_EQ(c.presses, 1);
    Key(Key::Q, false);
    EXPECT_EQ(c.releases, 1);
    EXPECT_EQ(c.clicks, 1);
}

// Both ways of making a button unavailable are covered: an inactive object and a button that is
// not interactable. Presses and clicks are added up, so a press without a click fails too.
TEST_F(KeyboardShortcutTest, HiddenOrGreyedButtonsIgnoreTheirKey) {
    Counts hidden, greyed;
    Button* a = MakeButton("Eat", "f", hidden);
    Button* b = MakeButton("Hide", "h", greyed);
    world.Frames(1);
    a->gameObject().SetActive(false);
    b->SetInteractable(false);
    Key(Key::F, true);
    Key(Key::F, false);
    Key(Key::H, true);
    Key(Key::H, false);
    EXPECT_EQ(hidden.presses + hidden.clicks, 0);
    EXPECT_EQ(greyed.presses + greyed.clicks, 0);
}

// Pick, door and lock share E: one press works only the first of them that is shown.
TEST_F(KeyboardShortcutTest, ButtonsSharingAKeyTakeTurnsInInterfaceOrder) {
    // The three are created in the order Pick, Door, Lock, and that order decides which one gets
    // the key.
    Counts pick, door, lock;
    Button* p = MakeButton("Pick", "e", pick);
    MakeButton("Door", "e", door);
    MakeButton("Lock", "e", lock);
    world.Frames(1);
    Key(Key::E, true);
    Key(Key::E, false);
    EXPECT_EQ(pick.clicks, 1);
    EXPECT_EQ(door.clicks + lock.clicks, 0);
    // With Pick hidden, the same key moves on to Door, while Lock still waits behind it.
    p->gameObject().SetActive(false);
    Key(Key::E, true);
    Key(Key::E, false);
    EXPECT_EQ(door.clicks, 1);
    EXPECT_EQ(lock.clicks, 0);
}

// Hidden while its key is held, the button's press is cut short: a cancel, not a release (the
// key was never let go), and letting the key go later does nothing more.
TEST_F(KeyboardShortcutTest, HidingAHeldButtonCancelsItsPress) {
    Counts c;
    Button* b = MakeButton("Run", "left shift", c);
    world.Frames(1);
    Key(Key::LeftShift, true);
    // The cancel is raised inside SetActive, since no frame runs before the counts are checked.
    b->gameObject().SetActive(false);
    EXPECT_EQ(c.cancels, 1);
    EXPECT_EQ(c.releases, 0);
    EXPECT_EQ(c.clicks, 0);
    Key(Key::LeftShift, false);
    EXPECT_EQ(c.cancels, 1);
    EXPECT_EQ(c.releases, 0);
}

// The pointer calls go straight to the button and no frame runs between them and the checks, so
// VirtualInput must change at once. The second press shows that hiding the object lets go of the
// virtual button just as lifting the pointer does.
TEST_F(KeyboardShortcutTest, OnScreenJumpButtonHoldsTheVirtualJumpButton) {
    GameObject* o = GameObject::Create("Jump");
    Button* b = o->AddComponent<Button>();
    o->AddComponent<InputButton>()->buttonName = "Jump";
    world.Frames(1);
    b->OnPointerDown(UiPointer{});
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    b->OnPointerUp(UiPointer{});
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    b->OnPointerDown(UiPointer{});
    o->SetActive(false);  // hidden while held: let go
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

}  // namespace
}  // namespace qm::test
