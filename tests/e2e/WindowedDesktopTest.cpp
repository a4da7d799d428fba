/*
 * Runs game scenes in a real SDL window and checks what the desktop keys do: menu navigation,
 * window toggles, pointer capture, closing an ad and full screen. SetUp adds the ads, renderer and
 * window systems to the world that LevelRun made. Open loads a scene and picks up the player and
 * its UIController if there is one, and Press queues SDL events and runs the frames that read
 * them. The window has to exist before those systems and outlive them.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/Advertisement.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "tests/game/bot/LevelRun.h"

namespace qm::test {
namespace {

// A real window (X11 under the virtual display, SDL's offscreen driver without one) with the
// game's services and the GL renderer; every key goes in as an SDL event pushed onto SDL's own
// queue, so it takes the path a player's key press takes.
struct WindowFirst {
    // A base class is built before the fixture's members and destroyed after them, so the window
    // is there for the whole life of run. The driver variable must be set before the Window is
    // made, since SDL reads it when its video starts.
    WindowFirst() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<Window>(WindowOptions{"desktop test", 640, 360, false});
    }
    std::unique_ptr<Window> window;
};

class WindowedDesktop : public ::testing::Test, public WindowFirst {
protected:
    void SetUp() override {
        AdSimulationOptions o;
        // No jitter and a full fill rate make the ad service predictable, and the 2 s skip time
        // fits into the 2.5 s that the video test waits.
        o.latencyJitter = 0.0f;
        o.serviceFillRate = 1.0f;
        o.skipAfterSeconds = 2.0f;
        Runtime& rt = run->world.runtime();
        ads = &rt.AddSystem(std::make_unique<AdsSystem>(o, 1, false));
        rt.AddSystem<Renderer>(Renderer::Create(window.get()));
        rt.AddSystem(std::make_unique<WindowSystem>(*window));
        input = rt.GetSystem<InputSystem>();
    }
    void TearDown() override {
        // The run goes before the statics are restored, so nothing in it can change them again
        // afterwards.
        run.reset();
        ControlTypeScript::controlScheme = 0;
        Screen::SetSize(1280, 720);  // the renderer set it to the window's
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(run->world.runtime().scenes().LoadNow(scene))
            << run->world.runtime().scenes().lastError();
        Frames(2);
        if (GameObject* p = GameObject::FindWithTag("Player")) {
            player = p->GetComponent<FirstPersonController>();
            ui = player->uiController.get();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->world.runtime().Frame(1.0f / 60.0f);
    }
    // Names the key by its scancode alone; no keysym.sym is set. SDL_PushEvent returns 1 when the
    // event is queued, 0 when a filter drops it and a negative number on error.
    void Push(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.windowID = window->sdlWindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Down and up get a frame each, so the game sees the key held for one frame. The effects of
    // both are in place on return, and 2/60 s have passed.
    void Press(SDL_Scancode key) {
        Push(key, true);
        Frames(1);
        Push(key, false);
        Frames(1);
    }
    static bool Shown(const Ref<GameObject>& w) { return w && w->activeInHierarchy(); }
    static bool RelativeMouse() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

    std::unique_ptr<LevelRun> run = std::make_unique<LevelRun>();
    // These four are borrowed from the running world and dangle once TearDown resets run. The
    // player and ui stay null until Open finds an object tagged Player.
    AdsSystem* ads = nullptr;
    InputSystem* input = nullptr;
    FirstPersonController* player = nullptr;
    UIController* ui = nullptr;
};

TEST_F(WindowedDesktop, TheBackKeyInTheMenusLeadsToTheExitPageAndATapThereQuitsNothing) {
    Open("MainMenu");
    Press(SDL_SCANCODE_ESCAPE);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SchoolSceneMenu");
    Press(SDL_SCANCODE_ESCAPE);
    Frames(5);
    EXPECT_FALSE(run->world.runtime().quitRequestedFlag());
}

TEST_F(WindowedDesktop, WindowKeysToggleAndThePointerIsCapturedOnlyInPlay) {
    Open("1");
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(input->pointerCaptured()) << "entering the level captures the pointer";
    EXPECT_TRUE(RelativeMouse());
    struct Case {
        SDL_Scancode key;
        // A pointer to member lets the table name a window without a controller; ui->*c.window
        // applies it to the live one.
        Ref<GameObject> UIController::*window;
    };
    // The second press must leave no window open, so each key starts from plain play with the
    // pointer captured.
    for (const Case& c : {Case{SDL_SCANCODE_P, &UIController::optionsWindow},
                          Case{SDL_SCANCODE_F1, &UIController::helpWindow},
                          Case{SDL_SCANCODE_T, &UIController::tasksWindow}}) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        Press(c.key);
        EXPECT_TRUE(Shown(ui->*c.window));
        EXPECT_FALSE(RelativeMouse()) << "a window frees the pointer";
        Press(c.key);
        EXPECT_FALSE(ui->AnyWindowShown());
        EXPECT_TRUE(RelativeMouse());
    }
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->optionsWindow)) << "Escape pauses";
    EXPECT_FALSE(RelativeMouse());
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(ui->AnyWindowShown());
    EXPECT_TRUE(RelativeMouse());
}

TEST_F(WindowedDesktop, AFullScreenVideoHoldsTheLevelUntilEscapeClosesIt) {
    Open("1");
    GameObject* enemy = GameObject::FindWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    Advertisement::Initialize("game", true);
    Frames(150);
    ASSERT_TRUE(Advertisement::IsReady(AdNetwork::defaultPlacement));
    // The enemy stops now and then on its round: show the ad while it walks.
    bool walking = false;
    // Samples the enemy every 15 frames (0.25 s) and stops at the first stretch longer than 0.1
    // units. 120 tries cap the search at 1800 frames, or 30 s.
    for (int i = 0; i < 120 && !walking; ++i) {
        const glm::vec3 was = enemy->transform().position();
        Frames(15);
        walking = glm::distance(was, enemy->transform().position()) > 0.1f;
    }
    ASSERT_TRUE(walking) << "the enemy is on its round";
    Advertisement::Show(AdNetwork::defaultPlacement);
    Frames(1);
    ASSERT_NE(ads->network().fullScreen(), nullptr);
    EXPECT_FALSE(RelativeMouse()) << "the pointer is free over the ad";
    // Taken once the ad is up, so the comparisons below can be exact: the enemy and the game clock
    // must not move at all, while the ad's own time runs on to its skip button.
    const glm::vec3 at = enemy->transform().position();
    const double gameTime = Time::timeAsDouble();
    Frames(150);  // 2.5 s: the skip button is up
    EXPECT_EQ(enemy->transform().position(), at);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), gameTime);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(ads->network().fullScreen(), nullptr);
    EXPECT_FALSE(ui->AnyWindowShown()) << "the Escape that closed the ad did not pause the game";
    EXPECT_TRUE(RelativeMouse());
    // These are the same 15 frames as in the walking check, with half its distance as the
    // threshold to leave some margin.
    Frames(15);
    EXPECT_GT(glm::distance(at, enemy->transform().position()), 0.05f) << "the round goes on from where it stood";
}

// Under the virtual display no window manager runs: F11 itself must make the window cover the
// display, and the drawing must follow the window's real size both ways.
TEST_F(WindowedDesktop, F11WithoutAWindowManagerKeepsTheDrawingTheWindowsSize) {
    if (window->videoDriver() != "x11") GTEST_SKIP() << "needs the virtual X display";
    Open("MainMenu");
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const glm::ivec2 full{display.w, display.h};
    const glm::ivec2 windowed = window->drawableSize();
    // If the window already had the display's size, the toggles below would prove nothing.
    ASSERT_NE(windowed, full);
    Press(SDL_SCANCODE_F11);
    // X11 applies a resize asynchronously, so a few frames pass before the sizes are compared.
    Frames(10);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->drawableSize(), full);
    EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), full)
        << "the frame is drawn at the window's size";
    EXPECT_EQ(Input::windowSize(), full) << "pointers are read in the same pixels";
    Press(SDL_SCANCODE_F11);
    Frames(10);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->drawableSize(), windowed);
    EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), windowed);
    EXPECT_EQ(Input::windowSize(), windowed);
}

}  // namespace
}  // namespace qm::test
