/*
 * Tests a real window with its GL context, and the path from SDL events into the input layer. Each
 * test builds its own Window, which brings SDL video up and makes the context that the GL calls
 * need. An InputSystem is given a pointer to that window, so it is declared after it and destroyed
 * first; its PollInput takes events pushed into SDL's queue as well as injected ones. epoxy is
 * included first because it must come before any other GL header.
 */
#include <epoxy/gl.h>

#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"

namespace qm {
namespace {

// SDL's offscreen driver: a real window and GL context with no X server (EGL pbuffer).
class WindowTest : public ::testing::Test {
protected:
    // The driver variable must be set before video starts, since SDL reads it at that moment.
    // Skipping here also keeps the test body from running.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::string why = SDL_GetError();
            GTEST_SKIP() << "SDL cannot initialise video at all here: " << why;
        }
        // The start above was only a probe. Undoing it leaves SDL video down, so the Window in
        // each test starts and stops it by itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(WindowTest, CreatesAGl33CoreContextAndPresents) {
    Window win(WindowOptions{"window test", 640, 360, false});
    EXPECT_EQ(Window::Current(), &win);
    EXPECT_EQ(win.videoDriver(), "offscreen");
    // Major and minor join into one number, so 3.3 gives 33 and 4.1 gives 41, and one comparison
    // covers both.
    EXPECT_GE(win.glMajor() * 10 + win.glMinor(), 33) << win.glRenderer();
    EXPECT_FALSE(win.glRenderer().empty());
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    GLint depth = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depth);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(win.drawableSize(), glm::ivec2(640, 360));
    EXPECT_EQ(win.windowSize(), glm::ivec2(640, 360));

    // What the renderer does in its Render stage, then the window system presents.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    // Read back before presenting, because the back buffer's contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
    WindowSystem present(win);
    present.Render();
    EXPECT_EQ(present.framesPresented(), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowTest, WindowIsGoneAfterDestruction) {
    { Window win(WindowOptions{"w", 320, 180, false}); }
    EXPECT_EQ(Window::Current(), nullptr);
    Window again(WindowOptions{"w", 320, 180, false});  // SDL video comes back up
    EXPECT_NE(Window::Current(), nullptr);
}

TEST_F(WindowTest, SdlEventsGoThroughTheSameEdgeLogic) {
    Window win(WindowOptions{"events", 800, 400, false});
    InputSystem sys(&win);
    EXPECT_EQ(Input::windowSize(), glm::ivec2(800, 400));
    sys.PollInput();  // drains the window's own start-up events

    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;  // the Android back key
    ev.key.windowID = win.sdlWindowId();
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    SDL_Event w{};
    w.type = SDL_KEYDOWN;
    w.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&w);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL finger ids can be any number. The input layer hands out its own small ids, so 77 arrives
    // as pointer 0.
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    // Touch positions are fractions of the window: 0.25 x 800 = 200 and 0.5 x 400 = 200.
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    sys.PollInput();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].id, 0);
    EXPECT_EQ(Input::PointerEvents()[0].position, glm::vec2(200, 200)) << "normalised touch -> window pixels";

    sys.PollInput();
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKeyDown("escape"));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = win.sdlWindowId();
    // Neither key gets an SDL_KEYUP, so the focus event alone has to release them.
    SDL_PushEvent(&lost);
    sys.PollInput();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
}

TEST_F(WindowTest, F11TogglesFullscreen) {
    Window win(WindowOptions{"fs", 640, 360, false});
    InputSystem sys(&win);
    ASSERT_FALSE(win.fullscreen());
    Input::InjectKey(Key::F11, true);
    // The release is needed for the second press to count. Without it the next down would be a
    // repeat with no edge, and the toggle follows the edge.
    Input::InjectKey(Key::F11, false);
    sys.PollInput();
    EXPECT_TRUE(win.fullscreen());
    Input::InjectKey(Key::F11, true);
    sys.PollInput();
    EXPECT_FALSE(win.fullscreen());
}

}  // namespace
}  // namespace qm
