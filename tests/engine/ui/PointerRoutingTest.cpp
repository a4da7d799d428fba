/*
 * Checks which button gets a press, release, cancel or click when canvases, siblings, labels and
 * interceptors compete for the same pixel. Most tests build a fresh TwoButtons scene, change one
 * thing about it, send pointer events straight to the interface and then read click counters or an
 * ordered event log. Positions are written in canvas units and pass through Window, because
 * pointer events carry window pixels. Only the last test goes through Input and the frame loop.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {
namespace {

// Window pixels of a canvas point at 1280x720 (scale 1, y flipped).
glm::vec2 Window(glm::vec2 canvasPoint) {
    // Only y changes: canvas (250, 300) becomes window (250, 420). The 720 is fixed, so this holds
    // only while the screen is 720 pixels high.
    return {canvasPoint.x, 720.0f - canvasPoint.y};
}

// The Image is what catches the pointer and the Button is what reacts to it; several cases below
// switch off one without the other.
Button* MakeButton(test::UiTestScene& scene, GameObject& parent, const std::string& name, glm::vec2 centre) {
    GameObject* obj = scene.MakeBox(name, parent, centre, {200, 100});
    obj->AddComponent<Image>();
    return obj->AddComponent<Button>();
}

// Two image buttons on one canvas: "back" centred at (300, 300) and "front", drawn later,
// overlapping its right half.
struct TwoButtons {
    // Back spans x 200..400 and front 300..500, both at y 250..350. So x 250 is on back alone, 350
    // on both and 450 on front alone, which is why these three values recur in the tests.
    test::UiTestScene scene;
    Canvas* canvas = scene.MakeCanvas();
    Button* back = MakeButton(scene, canvas->gameObject(), "back", {300, 300});
    Button* front = MakeButton(scene, canvas->gameObject(), "front", {400, 300});
    int backClicks = 0, frontClicks = 0;
    TwoButtons() {
        // The listeners capture this, so a TwoButtons must stay where it was built; a copy would
        // go on counting into the original.
        back->onClick.AddListener([this] { ++backClicks; });
        front->onClick.AddListener([this] { ++frontClicks; });
    }
};

TEST(PointerRoutingTest, ClickReachesTheTopmostCatchingElementOnly) {
    struct Case {
        const char* what;
        std::function<void(TwoButtons&)> arrange;
        glm::vec2 at;  // canvas units
        int back, front;
    } cases[] = {
        {"overlap: the later sibling is in front", [](TwoButtons&) {}, {350, 300}, 0, 1},
        {"only the back button there", [](TwoButtons&) {}, {250, 300}, 1, 0},
        {"empty screen", [](TwoButtons&) {}, {900, 600}, 0, 0},
        {"a non-interactable front button blocks and does not click",
         [](TwoButtons& t) { t.front->SetInteractable(false); },
         {350, 300},
         0,
         0},
        {"an inactive front button is not there",
         [](TwoButtons& t) { t.front->gameObject().SetActive(false); },
         {350, 300},
         1,
         0},
        {"a hidden parent hides the front button",
         [](TwoButtons& t) {
             // Front's own active flag stays set here. It disappears only because an ancestor is
             // inactive, so the click must fall through to back.
             GameObject* window = GameObject::Create("window", &t.canvas->transform());
             t.front->transform().SetParent(&window->transform(), false);
             window->SetActive(false);
         },
         {350, 300},
         1,
         0},
        {"a disabled front button's image still blocks",
         [](TwoButtons& t) { t.front->SetEnabled(false); },
         {350, 300},
         0,
         0},
        {"an image that ignores pointers lets them through",
         [](TwoButtons& t) {
             // Disabling the button alone leaves its image catching the pointer, as the case
             // before shows, so raycastTarget has to be cleared as well for back to be reached.
             t.front->SetEnabled(false);
             t.front->GetComponent<Image>()->raycastTarget = false;
         },
         {350, 300},
         1,
         0},
        {"a panel drawn over both blocks them",
         [](TwoButtons& t) {
             // Made last on the same canvas, so it is in front of both buttons. It has an image
             // but no button, so it swallows the tap without any click.
             t.scene.MakeBox("panel", t.canvas->gameObject(), {350, 300}, {400, 400})->AddComponent<Image>();
         },
         {350, 300},
         0,
         0},
        {"a label that catches pointers hands the click to its button",
         [](TwoButtons& t) {
             // The label is a child of the button and drawn over it, so the label is what the
             // pointer hits; the click has to climb to the parent that handles it.
             GameObject* label = t.scene.MakeBox("label", t.front->gameObject(), {100, 50}, {200, 100});
             label->AddComponent<Text>()->raycastTarget = true;
         },
         {350, 300},
         0,
         1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that neither the arrangement nor the click counts carry
        // over to the next one.
        TwoButtons t;
        c.arrange(t);
        t.scene.Tap(Window(c.at));
        EXPECT_EQ(t.backClicks, c.back) << c.what;
        EXPECT_EQ(t.frontClicks, c.front) << c.what;
    }
}

TEST(PointerRoutingTest, ClickNeedsDownAndUpOnTheSameButton) {
    TwoButtons t;
    // Down lands on back alone and Up on front alone, so neither button saw both halves of a
    // click. The sum covers both counters at once.
    t.scene.ui->HandlePointer({0, PointerPhase::Down, Window({250, 300}), {}});
    t.scene.ui->HandlePointer({0, PointerPhase::Move, Window({450, 300}), {}});
    t.scene.ui->HandlePointer({0, PointerPhase::Up, Window({450, 300}), {}});  // released on front
    EXPECT_EQ(t.backClicks + t.frontClicks, 0);
}

TEST(PointerRoutingTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    test::UiTestScene scene;
    // The popup is created first, so creation order alone would put the HUD on top; only the sort
    // order of 10 against 0 can make the popup win.
    Canvas* popup = scene.MakeCanvas("Popup", 10);
    Canvas* hud = scene.MakeCanvas("Hud", 0);
    Button* popupButton = MakeButton(scene, popup->gameObject(), "ok", {300, 300});
    Button* hudButton = MakeButton(scene, hud->gameObject(), "run", {300, 300});
    int popupClicks = 0, hudClicks = 0;
    popupButton->onClick.AddListener([&] { ++popupClicks; });
    hudButton->onClick.AddListener([&] { ++hudClicks; });
    scene.Tap(Window({300, 300}));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(hudClicks, 0);

    // A sort order changed at run time must count for the very next tap. With -1 against 0 the HUD
    // button is now in front.
    popup->sortOrder = -1;
    scene.Tap(Window({300, 300}));
    EXPECT_EQ(hudClicks, 1);
}

TEST(PointerRoutingTest, HoldButtonsGetPressAndReleaseAndAClickWhenLetGoOverThem) {
    TwoButtons t;
    std::vector<std::string> events;
    t.front->onPress.AddListener([&] { events.push_back("press"); });
    t.front->onRelease.AddListener([&] { events.push_back("release"); });
    t.front->onCancel.AddListener([&] { events.push_back("cancel"); });
    t.front->onClick.AddListener([&] { events.push_back("click"); });
    t.scene.ui->HandlePointer({1, PointerPhase::Down, Window({450, 300}), {}});
    EXPECT_TRUE(t.front->isPressed());
    t.scene.ui->HandlePointer({1, PointerPhase::Up, Window({450, 300}), {}});
    // The order is part of the contract: the release is reported before the click, and the click
    // still follows on a button that also has hold listeners.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(t.front->isPressed());
}

// A press cut short is not a release: the held button hidden (the player is caught or hides while
// holding the drop button), disabled, made not interactable, or the pointer taken by an overlay.
// The button fires onCancel, never onRelease nor onClick, and the finger's later Up does nothing.
TEST(PointerRoutingTest, APressCutShortIsCancelledNotReleased) {
    struct Case {
        const char* what;
        std::function<void(TwoButtons&)> cut;
    } cases[] = {
        {"its object hidden", [](TwoButtons& t) { t.front->gameObject().SetActive(false); }},
        {"its parent hidden", [](TwoButtons& t) { t.canvas->gameObject().SetActive(false); }},
        {"made not interactable", [](TwoButtons& t) { t.front->SetInteractable(false); }},
        {"the component disabled", [](TwoButtons& t) { t.front->SetEnabled(false); }},
        {"an overlay takes the pointer",
         [](TwoButtons& t) {
             // Adding an interceptor sends no event by itself, so a Move follows for it to take.
             // Taking any event of a held pointer is enough to cut the press short.
             t.scene.ui->AddPointerInterceptor([](const PointerEvent&) { return true; });
             t.scene.ui->HandlePointer({1, PointerPhase::Move, Window({450, 300}), {}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoButtons t;
        std::vector<std::string> events;
        t.front->onPress.AddListener([&] { events.push_back("press"); });
        t.front->onRelease.AddListener([&] { events.push_back("release"); });
        t.front->onCancel.AddListener([&] { events.push_back("cancel"); });
        t.front->onClick.AddListener([&] { events.push_back("click"); });
        t.scene.ui->HandlePointer({1, PointerPhase::Down, Window({450, 300}), {}});
        c.cut(t);
        EXPECT_EQ(events, (std::vector<std::string>{"press", "cancel"}));
        EXPECT_FALSE(t.front->isPressed());
        // The finger is still down after the cut, so its Up arrives late. The log must stay as it
        // was, with no release, no click and no second cancel.
        t.scene.ui->HandlePointer({1, PointerPhase::Up, Window({450, 300}), {}});
        EXPECT_EQ(events, (std::vector<std::string>{"press", "cancel"}));
    }
}

TEST(PointerRoutingTest, ANonInteractableButtonFiresNothing) {
    TwoButtons t;
    std::vector<std::string> events;
    t.front->onPress.AddListener([&] { events.push_back("press"); });
    t.front->onRelease.AddListener([&] { events.push_back("release"); });
    t.front->onCancel.AddListener([&] { events.push_back("cancel"); });
    // Set before the press, unlike in the test above, so there is no press to cut short and not
    // even onCancel may fire.
    t.front->SetInteractable(false);
    t.scene.Tap(Window({450, 300}), 1);
    EXPECT_TRUE(events.empty());
}

TEST(PointerRoutingTest, InterceptorsTakeEventsBeforeTheInterface) {
    TwoButtons t;
    // Captured by reference, so the test can switch the same interceptor between taking events and
    // letting them pass.
    bool blocking = true;
    int seen = 0;
    int id = t.scene.ui->AddPointerInterceptor([&](const PointerEvent&) {
        ++seen;
        return blocking;
    });
    t.scene.Tap(Window({450, 300}));
    // A tap is one Down and one Up, and the interceptor is asked about both.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(t.frontClicks, 0);

    // Taking the Up of a press the interface holds ends that press without a click.
    blocking = false;
    t.scene.ui->HandlePointer({0, PointerPhase::Down, Window({450, 300}), {}});
    blocking = true;
    t.scene.ui->HandlePointer({0, PointerPhase::Up, Window({450, 300}), {}});
    EXPECT_FALSE(t.front->isPressed());
    EXPECT_EQ(t.frontClicks, 0);

    // Blocking is still true here, so the click that follows can only come from the interceptor
    // being gone.
    t.scene.ui->RemovePointerInterceptor(id);
    t.scene.Tap(Window({450, 300}));
    EXPECT_EQ(t.frontClicks, 1);
}

TEST(PointerRoutingTest, ButtonsAreDrawnGreyedWhenNotInteractableAndDarkerWhilePressed) {
    TwoButtons t;
    // With back hidden, front's image is the first quad in the draw list, which is the one drawn
    // reads.
    t.back->gameObject().SetActive(false);
    Image* image = t.front->GetComponent<Image>();
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    // Builds the list anew on each call, so each check sees the button's current state without a
    // frame in between.
    auto drawn = [&] { return t.scene.ui->BuildDrawList(1280, 720).quads.at(0).color; };
    EXPECT_EQ(drawn(), image->color);
    t.scene.ui->HandlePointer({0, PointerPhase::Down, Window({450, 300}), {}});
    EXPECT_EQ(drawn(), image->color * t.front->pressedColor);
    t.scene.ui->HandlePointer({0, PointerPhase::Up, Window({450, 300}), {}});
    t.front->SetInteractable(false);
    EXPECT_EQ(drawn(), image->color * t.front->disabledColor);
    // The image's own alpha is 1, so this holds only if disabledColor also lowers the alpha.
    EXPECT_LT(drawn().a, 1.0f);
}

// Input's pointer events reach the interface in the PollInput stage of a frame.
TEST(PointerRoutingTest, FramesDeliverInputPointerEvents) {
    TwoButtons t;
    // Both events are queued before any frame runs, so a press and release this quick must both
    // arrive, and in order, to give a click.
    Input::InjectPointer(0, PointerPhase::Down, Window({450, 300}));
    Input::InjectPointer(0, PointerPhase::Up, Window({450, 300}));
    t.scene.world.Frames(2);
    EXPECT_EQ(t.frontClicks, 1);
}

}  // namespace
}  // namespace qm
