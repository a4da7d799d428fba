#include <epoxy/gl.h>

#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/SdlSupport.h"
#include "engine/platform/Log.h"

// Last: Xlib's macros (None, Success...) must not meet the headers above.
#if QUILLMOOR_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace qm {

namespace {
Window* currentWindow = nullptr;

SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}

#if QUILLMOOR_HAVE_X11
bool X11Of(SDL_Window* w, Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return display != nullptr;
}
#endif

// An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root window.
bool HasWindowManager(SDL_Window* w) {
#if QUILLMOOR_HAVE_X11
    Display* display = nullptr;
    ::Window window = 0;
    if (!X11Of(w, display, window)) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)w;
    return true;
#endif
}
}  // namespace

Window::Window(WindowOptions options) {
    detail::SdlSupportOnce();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot initialise SDL video: ") + SDL_GetError());
    // Video and the GL library stay loaded for the rest of the process once a window existed
    // (one extra reference each, never released). SDL unloads the GL library with the last GL
    // window otherwise, and Mesa's driver leaves allocations behind that leak checkers then
    // report from an unloaded module; a later window would also pay the load again.
    static bool pinned = false;
    if (!pinned && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GL_LoadLibrary(nullptr);
        pinned = true;
    }
    const char* drv = SDL_GetCurrentVideoDriver();
    driver = drv ? drv : "";
    Log::Trace("video driver: " + driver);

    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // In the browser: WebGL 2, which is OpenGL ES 3.0 (see GlDialect).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // No SDL_WINDOW_ALLOW_HIGHDPI: window and drawable pixels stay equal, so pointer events and
    // the interface's window coordinates match what is drawn.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = options.width > 0 ? options.width : 1280;
    int h = options.height > 0 ? options.height : 720;
    window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create the window (" + driver + "): " + why);
    }
    context = SDL_GL_CreateContext(W(window));
    if (!context) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(W(window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context (" + driver + "): " + why);
    }
    SDL_GL_MakeCurrent(W(window), static_cast<SDL_GLContext>(context));

#ifdef __EMSCRIPTEN__
    interval = 1;  // the browser's frame callback runs the loop at the display's rate
#else
    // Adaptive vsync, then vsync; some drivers (Xvfb's) refuse both: run unsynchronised.
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        interval = -1;
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        interval = 1;
    } else {
        interval = 0;
        Log::Trace(std::string("vsync not available: ") + SDL_GetError());
    }
#endif

    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const GLubyte* r = glGetString(GL_RENDERER);
    renderer = r ? reinterpret_cast<const char*>(r) : "";
    windowManager = HasWindowManager(W(window));
    if (!windowManager) Log::Trace("no window manager: fullscreen is a borderless display-sized window");
    Log::Trace("GL renderer: " + renderer + ", GL " + std::to_string(major) + "." + std::to_string(minor) +
               " core, swap interval " + std::to_string(interval));
    currentWindow = this;
}

Window::~Window() {
    if (currentWindow == this) currentWindow = nullptr;
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(W(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current() {
    return currentWindow;
}

void Window::Swap() {
    SDL_GL_SwapWindow(W(window));
}

glm::ivec2 Window::drawableSize() const {
#if QUILLMOOR_HAVE_X11
    Display* display = nullptr;
    ::Window x = 0;
    XWindowAttributes a;
    if (X11Of(W(window), display, x) && XGetWindowAttributes(display, x, &a) && a.width > 0 && a.height > 0)
        return {a.width, a.height};
#endif
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window), &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(W(window), &w, &h);
    return {w, h};
}

void Window::ToggleFullscreen() {
    if (!windowManager) {
        SDL_Window* w = W(window);
        if (!ownFullscreen) {
            SDL_Rect r;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &r) != 0) {
                Log::Trace(std::string("fullscreen toggle refused: ") + SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(w, &windowedPosition.x, &windowedPosition.y);
            SDL_GetWindowSize(w, &windowedSize.x, &windowedSize.y);
            SDL_SetWindowBordered(w, SDL_FALSE);
            SDL_SetWindowPosition(w, r.x, r.y);
            SDL_SetWindowSize(w, r.w, r.h);
        } else {
            SDL_SetWindowBordered(w, SDL_TRUE);
            SDL_SetWindowSize(w, windowedSize.x, windowedSize.y);
            SDL_SetWindowPosition(w, windowedPosition.x, windowedPosition.y);
        }
        ownFullscreen = !ownFullscreen;
        Log::Trace(ownFullscreen ? "fullscreen on" : "fullscreen off");
        return;
    }
    bool on = !fullscreen();
    if (SDL_SetWindowFullscreen(W(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Trace(std::string("fullscreen toggle refused: ") + SDL_GetError());
    else
        Log::Trace(on ? "fullscreen on" : "fullscreen off");
}

bool Window::fullscreen() const {
    if (ownFullscreen) return true;
    return (SDL_GetWindowFlags(W(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::hasFocus() const {
    return (SDL_GetWindowFlags(W(window)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

uint32_t Window::sdlWindowId() const {
    return SDL_GetWindowID(W(window));
}

void WindowSystem::Render() {
    win.Swap();
    // The end of start-up, as bench/startup_time.py times it.
    if (presented++ == 0) Log::Trace("first frame presented");
}

}  // namespace qm
