/*
 * Feeds the platform's input into the engine once per frame. PollInput starts a new input frame,
 * applies injected events and then SDL's, which Impl::Translate converts to the same event type,
 * and finally writes the resulting keyboard, gamepad and mouse state into the virtual axes,
 * buttons and touch pad according to the mapping. Focus, pointer lock and the world hold together
 * decide whether the cursor is captured, and losing focus in turn makes HoldsWorld ask for a hold.
 * Without a window SDL's queue is left alone and injected events are the sole source.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/input/InputEvents.h"
#include "engine/input/SdlSupport.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/time/Time.h"

namespace qm {

namespace {

// The system constructed last; the destructor clears it only when it still points to the one being
// destroyed.
InputSystem* currentInput = nullptr;

// Maps by ranges where both enums are consecutive: SDL_SCANCODE_3 is two past SDL_SCANCODE_1 and
// so becomes Num1 + 2, which is Num3. SDL places 0 after 9, while Key has Num0 first, so 0 needs
// its own case. Unlisted keys give Key::None, which Translate drops.
Key KeyFromScancode(SDL_Scancode sc, uint8_t& source) {
    source = 0;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            // A separate holder bit, so that Escape and the back key can be held together and
            // letting go of one does not release the other.
            source = 1;
            return Key::Escape;  // Android back key
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

// Translates button by button, so the engine's numbering does not depend on SDL's. Buttons without
// a counterpart give -1, and Translate then discards the event.
int PadButtonFromSdl(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(GamepadButton::A);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(GamepadButton::B);
        case SDL_CONTROLLER_BUTTON_X:
            return static_cast<int>(GamepadButton::X);
        case SDL_CONTROLLER_BUTTON_Y:
            return static_cast<int>(GamepadButton::Y);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(GamepadButton::Back);
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return static_cast<int>(GamepadButton::Guide);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return static_cast<int>(GamepadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return static_cast<int>(GamepadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return static_cast<int>(GamepadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return static_cast<int>(GamepadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(GamepadButton::DPadRight);
        default:
            return -1;
    }
}

// The window events that Translate turns into Focus events; size changes are left out so that they
// get through on unmanaged windows too.
bool IsFocusEvent(uint8_t e) {
    return e == SDL_WINDOWEVENT_FOCUS_LOST || e == SDL_WINDOWEVENT_FOCUS_GAINED ||
           e == SDL_WINDOWEVENT_MINIMIZED || e == SDL_WINDOWEVENT_RESTORED;
}

int MouseButtonFromSdl(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return static_cast<int>(MouseButton::Left);
        case SDL_BUTTON_RIGHT:
            return static_cast<int>(MouseButton::Right);
        case SDL_BUTTON_MIDDLE:
            return static_cast<int>(MouseButton::Middle);
        default:
            return -1;
    }
}

}  // namespace

// Holds what needs SDL's types, and the two tables that link SDL's device and finger ids to open
// controllers and pointer ids.
struct InputSystem::Impl {
    Window* window = nullptr;
    bool sdl = false;  // SDL video is up: pump its events
    // Owned handles, one per joystick instance: opened when a device is added, closed when it is
    // removed or with the system.
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
    std::unordered_map<SDL_FingerID, int> fingers;  // SDL finger -> our pointer id

    // Falls back to the current window at each call, so a window that was not passed to the
    // constructor is still found. The result can be null.
    Window* Win() const { return window ? window : Window::Current(); }

    // Finds the pointer id of a finger, or with create set gives it the lowest free number: with 0
    // and 2 in use the next finger gets 1. An unknown finger gives -2 rather than -1, because -1
    // is the mouse's pointer id.
    int FingerId(SDL_FingerID f, bool create) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!create) return -2;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [k, v] : fingers) taken = taken || v == id;
            if (!taken) break;
        }
        fingers[f] = id;
        return id;
    }

    // SDL event -> our event; false when it is not one we use.
    bool Translate(const SDL_Event& ev, detail::InputEvent& out) {
        using T = detail::InputEvent::Type;
        switch (ev.type) {
            case SDL_QUIT:
                out.type = T::Quit;
                return true;
            case SDL_APP_WILLENTERBACKGROUND:
                out.type = T::Focus;
                out.down = false;
                return true;
            case SDL_APP_DIDENTERFOREGROUND:
                out.type = T::Focus;
                out.down = true;
                return true;
            case SDL_WINDOWEVENT:
                // Without a window manager nobody moves the focus on the player's behalf: it
                // hops to whichever window another program maps (test runs side by side on
                // one virtual display), which is no player leaving the game.
                if (IsFocusEvent(ev.window.event) && Win() && !Win()->managed()) return false;
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = T::Focus;
                        out.down = false;
                        return true;
                    // Restoring a window can bring both events; the second changes nothing, since
                    // ApplyInputEvent acts only on a change of focus.
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        out.type = T::Focus;
                        out.down = true;
                        return true;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Nobody sees the game: as good as unfocused.
                        out.type = T::Focus;
                        out.down = false;
                        return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = T::Resize;
                        out.width = ev.window.data1;
                        out.height = ev.window.data2;
                        return true;
                    default:
                        return false;
                }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is no new press, and passing it on would bring a key back that
                // LoseFocus released while it was physically held.
                if (ev.key.repeat) return false;
                out.type = T::Key;
                out.key = KeyFromScancode(ev.key.keysym.scancode, out.keySource);
                out.down = ev.type == SDL_KEYDOWN;
                return out.key != Key::None;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Without this test one touch would count twice, as a finger and as a left click.
                if (ev.button.which == SDL_TOUCH_MOUSEID) return false;  // touch reports itself
                out.type = T::MouseButton;
                out.code = MouseButtonFromSdl(ev.button.button);
                out.down = ev.type == SDL_MOUSEBUTTONDOWN;
                out.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
                out.positioned = true;
                return out.code >= 0;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
                out.type = T::MouseMotion;
                out.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
                out.relative = {static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel)};
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touches that SDL makes up from the mouse (on by default on Android): the mouse
                // already reports itself as pointer -1.
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
                // SDL reports touches as fractions of the window: (0.5, 0.25) in a 1280x720 window
                // becomes pixel (640, 180).
                glm::vec2 size(Input::windowSize());
                out.type = T::Pointer;
                out.position = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
                out.phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                            : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
                // Only a touch-down may create an id. A motion or lift of a finger that is not in
                // the table yields -2 and is dropped by the return below.
                out.code = FingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                // Comes after the lookup, because the Up event still needs the id; from here on
                // the number is free for the next touch.
                if (ev.type == SDL_FINGERUP) fingers.erase(ev.tfinger.fingerId);
                return out.code >= 0;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // For an added device SDL gives a device index, not an instance id. The id that
                // later events carry has to be read from the opened controller.
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // SDL counts repeated opens of a controller, so closing here undoes the extra
                    // open while the handle in the table stays valid.
                    if (pads.count(id))
                        SDL_GameControllerClose(pad);
                    else
                        pads[id] = pad;
                    Log::Trace(std::string("gamepad connected: ") +
                               (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
                }
                // The connection itself changes no input state; the pad's entry appears with its
                // first button or axis event.
                return false;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = pads.find(ev.cdevice.which);
                if (it != pads.end()) {
                    SDL_GameControllerClose(it->second);
                    pads.erase(it);
                }
                // Sent even when the pad was not in the table, as erasing an unknown id does no
                // harm. It is also applied while unfocused, so a pad unplugged in the background
                // leaves no state behind.
                out.type = T::PadRemoved;
                out.pad = ev.cdevice.which;
                return true;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                out.type = T::PadButton;
                out.pad = ev.cbutton.which;
                out.code = PadButtonFromSdl(ev.cbutton.button);
                out.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
                return out.code >= 0;
            case SDL_CONTROLLERAXISMOTION: {
                out.type = T::PadAxis;
                out.pad = ev.caxis.which;
                // Full deflection of 32767 gives 1 and a value of 16384 about 0.5. The dead zone
                // is applied later, when the axis is read.
                float v = static_cast<float>(ev.caxis.value) / 32767.0f;
                switch (ev.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        out.code = static_cast<int>(GamepadAxis::LeftX);
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        out.code = static_cast<int>(GamepadAxis::LeftY);
                        // SDL counts down as positive, the engine up: a stick pushed fully up
                        // arrives as about -1 and leaves as about 1.
                        v = -v;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        out.code = static_cast<int>(GamepadAxis::RightX);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        out.code = static_cast<int>(GamepadAxis::RightY);
                        v = -v;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        out.code = static_cast<int>(GamepadAxis::LeftTrigger);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        out.code = static_cast<int>(GamepadAxis::RightTrigger);
                        break;
                    default:
                        return false;
                }
                out.value = v;
                return true;
            }
            default:
                return false;
        }
    }
};

// Decides once whether SDL's events will be pumped, and sets up gamepads only in that case.
// Otherwise the object still works on injected events alone.
InputSystem::InputSystem(Window* window) : impl(std::make_unique<Impl>()) {
    detail::SdlSupportOnce();
    impl->window = window;
    // SDL's queue is the window's: with none (headless, or a test after a window has gone, as
    // SDL video stays up once a window existed) its stale events are not this run's.
    impl->sdl = SDL_WasInit(SDL_INIT_VIDEO) != 0 && impl->Win() != nullptr;
    if (impl->sdl) {
        // The Android back key arrives as a key (AC_BACK) instead of ending the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // A failure here is logged and not fatal; keyboard, mouse and touch go on working.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Trace(std::string("no gamepad support: ") + SDL_GetError());
        // Applied directly instead of queued, so Input::windowSize is right before the first
        // PollInput and touch positions scale by the real size.
        if (Window* w = impl->Win()) {
            detail::InputEvent e;
            e.type = detail::InputEvent::Type::Resize;
            e.width = w->windowSize().x;
            e.height = w->windowSize().y;
            detail::ApplyInputEvent(e);
        }
    }
    currentInput = this;
}

InputSystem::~InputSystem() {
    // The cursor comes back with the game's end, whatever the last frame wished.
    if (captureInEffect && impl->sdl) SDL_SetRelativeMouseMode(SDL_FALSE);
    // The controllers have to be closed before the subsystem they belong to is shut down.
    for (auto& [id, pad] : impl->pads) SDL_GameControllerClose(pad);
    if (impl->sdl && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (currentInput == this) currentInput = nullptr;
}

InputSystem* InputSystem::Current() {
    return currentInput;
}

bool InputSystem::pointerCaptured() const {
    return captureInEffect;
}

// Capture follows from three conditions, so the player's lock setting survives a loss of focus or
// a held world and takes effect again afterwards. The flag for Input is refreshed on each call,
// but SDL is told and the change logged only when the outcome differs from captureInEffect.
void InputSystem::ApplyPointerCapture() {
    const bool want = Input::pointerLocked() && Input::hasFocus() && !worldHeld;
    detail::SetPointerCaptureFlag(want);
    if (want == captureInEffect) return;
    captureInEffect = want;
    if (impl->sdl) SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    Log::Trace(want ? "pointer captured" : "pointer released");
}

void InputSystem::OnSceneLoaded() {
    Input::IgnoreHeldUntilReleased();
}

// worldHeld must be stored before ApplyPointerCapture reads it. Presses are ignored on both the
// start and the end of a hold, so a key that closed a menu does not act in the world that resumes.
void InputSystem::OnWorldHold(bool held) {
    worldHeld = held;
    Input::IgnoreHeldUntilReleased();
    ApplyPointerCapture();
}

// True only from the frame after the loss: with focus lost in frame 40, frame 40 still runs and 41
// is held. The game thus gets one frame with the releases that LoseFocus made. A negative
// focusLostFrame means no loss has been recorded.
bool InputSystem::HoldsWorld() const {
    return !Input::hasFocus() && focusLostFrame >= 0 && Time::frameCount() > focusLostFrame;
}

// Runs once per frame, before game code reads input. The order inside matters: clear the old
// frame, apply events, settle focus and capture, then derive the virtual layers from the finished
// state.
void InputSystem::PollInput() {
    // Kept from before the events, both to decide on waiting and to notice below that focus was
    // lost during this poll.
    const bool focusedBefore = Input::hasFocus();
#ifndef __EMSCRIPTEN__
    // Nothing to do in the background: wait for the window's events instead of spinning (a
    // browser page must never block; its frames stop by themselves while the tab is hidden).
    if (impl->sdl && worldHeld && !focusedBefore) SDL_WaitEventTimeout(nullptr, 100);
#endif
    // Edges are stamped with the frame number set here, so this must come before the first event
    // is applied.
    detail::BeginInputFrame();
    VirtualInput::BeginFrame();
    TouchPadInput::BeginFrame();
    detail::SetGamepadDeadZone(map.gamepadDeadZone);

    bool quit = false;
    // Applies one event and reacts to the two keys the system handles itself, while the event is
    // at hand.
    auto apply = [&](const detail::InputEvent& e) {
        // The call stands left of the || on purpose: the other way round, events after a quit
        // request would be skipped by short-circuiting.
        quit = detail::ApplyInputEvent(e) || quit;
        // GetKeyDown confirms that the press reached the state, so one dropped for lack of focus
        // toggles nothing.
        if (e.type == detail::InputEvent::Type::Key && e.down && Input::GetKeyDown(e.key)) {
            if (e.key == Key::F11) {
                if (Window* w = impl->Win()) w->ToggleFullscreen();
            }
            if (map.pointerLockKey != Key::None && e.key == map.pointerLockKey)
                Input::SetPointerLock(!Input::pointerLocked());
        }
    };
    // Injected events come first, so where a scripted and a real event set the same value, such as
    // the mouse position, the real one wins.
    for (auto& e : detail::TakeInjectedEvents()) apply(e);
    if (impl->sdl) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            detail::InputEvent e;
            if (impl->Translate(ev, e)) apply(e);
        }
    }
    // Compares the state before and after the whole batch: losing and regaining focus within one
    // poll records nothing.
    if (focusedBefore && !Input::hasFocus()) focusLostFrame = Time::frameCount();
    if (quit) {
        Log::Trace("quit requested by the platform");
        // A system may run without a Runtime, in which case the request is merely logged.
        if (Runtime::Exists()) Runtime::Get().RequestQuit();
    }
    detail::pointerLockChanged();
    // Placed after the events so that a lock toggle or a change of focus takes effect within the
    // same frame.
    ApplyPointerCapture();

    // Device -> virtual layers. While unfocused the layers ignore writes.
    const bool right = Input::GetMouseButton(MouseButton::Right);
    // Look is captured in Always mode without any button, in WhileRightButtonHeld mode with the
    // right button, and in either through an active pointer capture. In Never mode even a captured
    // pointer does not turn the view.
    bool captured = map.mouseLook == InputMapping::MouseLook::Always ||
                    (map.mouseLook == InputMapping::MouseLook::WhileRightButtonHeld && right) ||
                    (map.mouseLook != InputMapping::MouseLook::Never && captureInEffect);
    detail::SetLookCapturedFlag(captured);

    auto key = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    float kh = 0.0f, kv = 0.0f;
    if (map.keyboardFeedsMove) {
        // Opposite directions cancel: D alone gives 1, A alone -1, both together 0. Holding D and
        // Right together still gives 1.
        kh = (key(Key::D, Key::Right) ? 1.0f : 0.0f) - (key(Key::A, Key::Left) ? 1.0f : 0.0f);
        kv = (key(Key::W, Key::Up) ? 1.0f : 0.0f) - (key(Key::S, Key::Down) ? 1.0f : 0.0f);
    }
    // Written in every frame, zero included, so that a released key or a mapping that has been
    // switched off clears the keyboard's share of the axis.
    VirtualInput::SetAxis("Horizontal", kh, InputSource::Keyboard);
    VirtualInput::SetAxis("Vertical", kv, InputSource::Keyboard);
    if (map.keyboardFeedsJump && Input::GetKey(Key::Space))
        VirtualInput::PressButton("Jump", InputSource::Keyboard);
    else
        VirtualInput::ReleaseButton("Jump", InputSource::Keyboard);

    bool pad = map.gamepadFeedsAxes;
    // With the mapping off, zeros are written instead of skipping the calls, so no old stick value
    // stays behind.
    VirtualInput::SetAxis("Horizontal", pad ? Input::GetGamepadAxis(GamepadAxis::LeftX) : 0.0f,
                          InputSource::Gamepad);
    VirtualInput::SetAxis("Vertical", pad ? Input::GetGamepadAxis(GamepadAxis::LeftY) : 0.0f,
                          InputSource::Gamepad);
    VirtualInput::SetAxis("Horizontal1", pad ? Input::GetGamepadAxis(GamepadAxis::RightX) : 0.0f,
                          InputSource::Gamepad);
    VirtualInput::SetAxis("Vertical1", pad ? Input::GetGamepadAxis(GamepadAxis::RightY) : 0.0f,
                          InputSource::Gamepad);
    if (map.gamepadFeedsJump && Input::GetGamepadButton(GamepadButton::A))
        VirtualInput::PressButton("Jump", InputSource::Gamepad);
    else
        VirtualInput::ReleaseButton("Jump", InputSource::Gamepad);

    // Motion outside a capture is treated as zero, so moving a free cursor does not turn the view.
    glm::vec2 look = captured ? Input::mouseDelta() : glm::vec2(0.0f);
    if (map.mouseFeedsTouchPad && (look.x != 0.0f || look.y != 0.0f)) {
        TouchPadInput::AddDelta("Horizontal1", look.x * map.mouseTouchPadScale);
        // Window coordinates grow downwards, so the sign is turned: moving the mouse up by 10
        // pixels is -10 here and adds 10 times the scale.
        TouchPadInput::AddDelta("Vertical1", -look.y * map.mouseTouchPadScale);
    }
    // A scale of 0 stands for the switched-off mapping, so the two calls below still run and write
    // zero for the mouse.
    float lookScale = map.mouseFeedsVirtualLook ? map.mouseVirtualLookScale : 0.0f;
    VirtualInput::SetAxis("Horizontal1", look.x * lookScale, InputSource::Mouse);
    VirtualInput::SetAxis("Vertical1", -look.y * lookScale, InputSource::Mouse);
}

}  // namespace qm
