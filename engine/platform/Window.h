#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/EngineSystem.h"

namespace qm {

struct WindowOptions {
    std::string title = "Quillmoor";
    int width = 1280;  // window pixels; 16:9 landscape, phone-shaped
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen (no mode change)
};

// The one SDL window and its OpenGL 3.3 core context (depth 24, double buffered), current on
// the main thread from construction on. Exists only in windowed runs: headless runs create no
// Window and no GL context. Nothing about the window (size, position, fullscreen) is persisted.
//
// Construction initialises SDL video (SDL_VIDEODRIVER is honoured: x11 under Xvfb, "offscreen"
// for screenshots without an X server), asks for vsync (swap interval -1, then 1; refusal is
// logged, never fatal) and logs the video driver and GL_RENDERER as trace lines.
// Throws std::runtime_error with SDL's reason when the window or context cannot be created.
class Window {
public:
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window of the run, or null (headless, or none created yet).
    static Window* Current();

    void Swap();
    // Size of the GL drawable in pixels (what glViewport wants); may differ from windowSize()
    // on high-DPI displays. On X11 it is the window's real size as the X server has it, so the
    // drawing always fills the window, whatever SDL last heard.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Desktop fullscreen on the window's display. Without a window manager (a bare X server)
    // nobody resizes the window for SDL, so the window is made borderless and display-sized
    // itself, and given back its place and size on the way out.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Whether a window manager runs (X11: one announces itself on the root window; other video
    // drivers manage their windows themselves).
    bool managed() const { return windowManager; }
    // SDL's keyboard focus flag. Under Xvfb without a window manager it may never turn on; the
    // input layer tracks focus by its gain/loss events instead.
    bool hasFocus() const;

    int glMajor() const { return major; }
    int glMinor() const { return minor; }
    const std::string& videoDriver() const { return driver; }
    const std::string& glRenderer() const { return renderer; }
    int swapInterval() const { return interval; }  // what SDL accepted (0: no vsync)

    // SDL handles, for the engine's own services (input, renderer). Not for game code.
    void* sdlWindow() const { return window; }
    void* glContext() const { return context; }
    uint32_t sdlWindowId() const;

private:
    void* window = nullptr;   // SDL_Window*
    void* context = nullptr;  // SDL_GLContext
    int major = 0, minor = 0, interval = 0;
    std::string driver, renderer;
    bool windowManager = true;
    bool ownFullscreen = false;  // borderless and display-sized by us (no window manager)
    glm::ivec2 windowedPosition{0}, windowedSize{0};
};

// Presents the frame: its Render stage swaps the window's buffers. The application registers
// the renderer's system BEFORE this one, so the swap follows the frame's drawing. Anything that
// reads the back buffer (screenshots) does it in the Render stage before this system's.
class WindowSystem : public EngineSystem {
public:
    explicit WindowSystem(Window& window) : win(window) {}
    void Render() override;
    bool RunsWhileWorldHeld() const override { return true; }
    Window& window() { return win; }
    int64_t framesPresented() const { return presented; }

private:
    Window& win;
    int64_t presented = 0;
};

}  // namespace qm
