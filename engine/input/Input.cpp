/*
 * Turns a stream of input events into device state that the game queries frame by frame. One
 * shared DeviceState holds it: BeginInputFrame advances the frame number and clears the per-frame
 * data, ApplyInputEvent then updates holders, axes and pointers, and the edge getters compare
 * stored frame stamps with the current number. Injected events wait in a queue until
 * TakeInjectedEvents hands them over for the same treatment. BeginInputFrame has to run before a
 * frame's events are applied, or their edges would carry the previous frame's number.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/input/InputEvents.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"

namespace qm {

namespace {

// Held while any holder bit is set; edges stamped with the frame in which they happened.
struct EdgeState {
    // One bit per source, so the state stays held until the last source lets go: bits 0 and 2 give
    // 5, and releasing bit 0 leaves 4.
    uint8_t holders = 0;
    // The frame counter starts at 0 and grows, so -1 matches no frame.
    int64_t downFrame = -1;
    int64_t upFrame = -1;
    bool ignored = false;  // held since before a scene change or a hold: reads up until let go
    // Frame in which ClaimKeyDown gave the press away; the next frame makes it stale without any
    // clearing.
    int64_t claimedFrame = -1;
};

// Raw state of one pad, kept apart from the others so that the merged values can be worked out
// again when one changes or disappears.
struct PadState {
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
};

struct DeviceState {
    int64_t frame = 0;
    std::array<EdgeState, static_cast<size_t>(Key::Count)> keys{};
    std::array<EdgeState, static_cast<size_t>(MouseButton::Count)> mouse{};
    std::array<EdgeState, static_cast<size_t>(GamepadButton::Count)> padButtons{};
    std::map<int, PadState> pads;
    glm::vec2 mousePos{0.0f};
    glm::vec2 mouseRel{0.0f};
    std::vector<PointerEvent> pointerEvents;
    // Last position of each pointer that is down. EmitPointer adds an entry on Down, erases it on
    // Up and measures deltas from it.
    std::vector<PointerEvent> activePointers;
    std::vector<detail::InputEvent> injected;
    bool focused = true;
    glm::ivec2 size{1280, 720};
    bool resized = false;
    bool pointerLock = false;
    bool lockChanged = false;
    bool lookCaptured = false;
    bool pointerCaptured = false;
    float deadZone = 0.15f;
};

// The local static is built on first use, so callers do not depend on the initialisation order of
// globals.
DeviceState& D() {
    static DeviceState d;
    return d;
}

// The raw hold, ignored presses included; what the game may see goes through Pressed.
bool Held(const EdgeState& e) {
    return e.holders != 0;
}

// Stamps an edge only when the mask changes between zero and non-zero. A repeated down, or a
// second source joining a held key, therefore makes no new Down, and one source letting go while
// another holds makes no Up.
void SetHolder(EdgeState& e, uint8_t bit, bool down) {
    bool was = Held(e);
    if (down)
        e.holders |= static_cast<uint8_t>(1u << bit);
    else
        e.holders &= static_cast<uint8_t>(~(1u << bit));
    bool now = Held(e);
    if (now && !was) e.downFrame = D().frame;
    if (!now && was) {
        // Letting go of an ignored press ends it quietly: the game never saw it go down.
        if (!e.ignored) e.upFrame = D().frame;
        e.ignored = false;
    }
}

// Drops every source at once, for when the matching releases may not arrive. As in SetHolder, an
// ignored press ends without an Up edge.
void ReleaseAll(EdgeState& e) {
    if (Held(e) && !e.ignored) e.upFrame = D().frame;
    e.holders = 0;
    e.ignored = false;
}

// What the game reads: an ignored press is neither held nor went down.
bool Pressed(const EdgeState& e) {
    return Held(e) && !e.ignored;
}
// Does not ask whether the key is still held, so a press and release within one frame still reads
// as a Down.
bool WentDown(const EdgeState& e) {
    return e.downFrame == D().frame && !e.ignored;
}

// The flag may be set only on a held state: on a released one it would stay and hide the next real
// press.
void Ignore(EdgeState& e) {
    if (Held(e)) e.ignored = true;
}

// Gives null for values outside the array, such as Count, which the getters turn into false or no
// edge.
template <class Arr, class Enum>
const EdgeState* At(const Arr& arr, Enum v) {
    auto i = static_cast<size_t>(v);
    return i < arr.size() ? &arr[i] : nullptr;
}

// Keeps activePointers and the frame's event list in step. For a pointer that went down at (10,
// 10), a Move to (15, 12) is recorded with delta (5, 2), and the stored position becomes (15, 12)
// for the next delta.
void EmitPointer(int id, PointerPhase phase, glm::vec2 pos) {
    auto& d = D();
    auto it = std::find_if(d.activePointers.begin(), d.activePointers.end(),
                           [id](const PointerEvent& p) { return p.id == id; });
    PointerEvent ev;
    ev.id = id;
    ev.phase = phase;
    ev.position = pos;
    switch (phase) {
        case PointerPhase::Down:
            if (it != d.activePointers.end()) {
                // A second Down without an Up: treat as movement of the held pointer.
                ev.phase = PointerPhase::Move;
                ev.delta = pos - it->position;
                it->position = pos;
            } else {
                d.activePointers.push_back(ev);
            }
            break;
        case PointerPhase::Move:
            if (it == d.activePointers.end()) return;  // hovering: not a pointer event
            ev.delta = pos - it->position;
            it->position = pos;
            break;
        case PointerPhase::Up:
            // The pointer may have been ended already, for instance by LoseFocus, so a late Up
            // adds no second event.
            if (it == d.activePointers.end()) return;
            // The delta has to be read before the erase, which invalidates the iterator.
            ev.delta = pos - it->position;
            d.activePointers.erase(it);
            break;
    }
    d.pointerEvents.push_back(ev);
}

// Ends everything that is held, because presses and releases that arrive while unfocused are
// dropped by ApplyInputEvent and a key let go elsewhere would otherwise stay down.
void LoseFocus() {
    auto& d = D();
    d.focused = false;
    for (auto& k : d.keys) ReleaseAll(k);
    for (auto& m : d.mouse) ReleaseAll(m);
    for (auto& b : d.padButtons) ReleaseAll(b);
    for (auto& [id, pad] : d.pads) pad = PadState{};
    d.mouseRel = glm::vec2(0.0f);
    // EmitPointer erases from activePointers on Up, so the loop walks a copy.
    auto held = d.activePointers;
    for (auto& p : held) EmitPointer(p.id, PointerPhase::Up, p.position);
    VirtualInput::SetPaused(true);
    TouchPadInput::BeginFrame();
}

// Compares magnitudes but returns the signed value: pads at 0.5 and -0.8 give -0.8. Without pads
// the result is 0.
float MergedPadAxis(GamepadAxis axis) {
    float best = 0.0f;
    for (auto& [id, pad] : D().pads) {
        float v = pad.axes[static_cast<size_t>(axis)];
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Recomputes the merged button from the stored pads instead of passing one pad's event on, so
// letting go on one pad makes no Up edge while another still holds the button.
void UpdatePadButton(GamepadButton b) {
    bool any = false;
    for (auto& [id, pad] : D().pads) any = any || pad.buttons[static_cast<size_t>(b)];
    SetHolder(D().padButtons[static_cast<size_t>(b)], 0, any);
}

const std::map<std::string, Key, std::less<>>& KeyNames() {
    // Built once, on the first lookup. The loops rely on letters, digits and function keys being
    // consecutive in Key: i = 3 maps "d" to Key::D, "3" to Key::Num3 and "f4" to Key::F4.
    static const std::map<std::string, Key, std::less<>> names = [] {
        std::map<std::string, Key, std::less<>> m;
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] = static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        for (int i = 0; i < 12; ++i)
            m["f" + std::to_string(i + 1)] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        m["space"] = Key::Space;
        m["return"] = Key::Enter;
        m["enter"] = Key::Enter;
        m["escape"] = Key::Escape;
        m["tab"] = Key::Tab;
        m["backspace"] = Key::Backspace;
        m["left shift"] = Key::LeftShift;
        m["right shift"] = Key::RightShift;
        m["left ctrl"] = Key::LeftCtrl;
        m["right ctrl"] = Key::RightCtrl;
        m["left alt"] = Key::LeftAlt;
        m["right alt"] = Key::RightAlt;
        m["up"] = Key::Up;
        m["down"] = Key::Down;
        m["left"] = Key::Left;
        m["right"] = Key::Right;
        return m;
    }();
    return names;
}

}  // namespace

namespace detail {

void BeginInputFrame() {
    auto& d = D();
    // Makes the edges of the previous frame stale in one step, without touching the individual
    // keys. Holders and active pointers carry over.
    ++d.frame;
    d.pointerEvents.clear();
    d.mouseRel = glm::vec2(0.0f);
    d.resized = false;
}

std::vector<InputEvent> TakeInjectedEvents() {
    std::vector<InputEvent> out;
    // The swap empties the queue before the batch is applied, so anything injected meanwhile waits
    // for the next call.
    out.swap(D().injected);
    return out;
}

bool ApplyInputEvent(const InputEvent& e) {
    auto& d = D();
    using T = InputEvent::Type;
    // Input is paused while unfocused: presses are dropped; releases were already applied.
    if (!d.focused && e.type != T::Focus && e.type != T::Resize && e.type != T::Quit &&
        e.type != T::PadRemoved)
        return false;
    switch (e.type) {
        case T::Key: {
            auto i = static_cast<size_t>(e.key);
            if (e.key == Key::None || i >= d.keys.size()) break;
            SetHolder(d.keys[i], e.keySource, e.down);
            break;
        }
        case T::MouseButton: {
            auto i = static_cast<size_t>(e.code);
            if (i >= d.mouse.size()) break;
            // Injected clicks carry no position and happen at the last known mouse position.
            if (e.positioned) d.mousePos = e.position;
            SetHolder(d.mouse[i], 0, e.down);
            // A captured (hidden) cursor points at nothing; a press begun before still ends.
            if (static_cast<MouseButton>(e.code) == MouseButton::Left && (!d.pointerCaptured || !e.down))
                EmitPointer(kMousePointerId, e.down ? PointerPhase::Down : PointerPhase::Up, d.mousePos);
            break;
        }
        case T::MouseMotion:
            d.mousePos = e.position;
            d.mouseRel += e.relative;
            // Uses the raw hold, so a drag begun before IgnoreHeldUntilReleased still moves its
            // pointer. EmitPointer drops the Move if no pointer went down, as after a press under
            // capture.
            if (Held(d.mouse[static_cast<size_t>(MouseButton::Left)]))
                EmitPointer(kMousePointerId, PointerPhase::Move, d.mousePos);
            break;
        case T::Pointer:
            EmitPointer(e.code, e.phase, e.position);
            break;
        case T::PadButton: {
            auto i = static_cast<size_t>(e.code);
            if (i >= static_cast<size_t>(GamepadButton::Count)) break;
            // Indexing creates the pad's entry on its first event, with the other buttons up and
            // axes at zero.
            d.pads[e.pad].buttons[i] = e.down;
            UpdatePadButton(static_cast<GamepadButton>(e.code));
            break;
        }
        case T::PadAxis: {
            auto i = static_cast<size_t>(e.code);
            if (i >= static_cast<size_t>(GamepadAxis::Count)) break;
            // Dividing SDL's lowest axis value, -32768, by 32767 lands just below -1, which the
            // clamp corrects.
            d.pads[e.pad].axes[i] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        }
        case T::PadRemoved:
            d.pads.erase(e.pad);
            // With the pad gone its buttons must be merged again, or those it held would stay
            // down. Buttons held on another pad keep their state.
            for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
                UpdatePadButton(static_cast<GamepadButton>(b));
            break;
        case T::Focus:
            // Acts only on a change, so repeated focus events neither pause nor release anything
            // twice.
            if (e.down && !d.focused) {
                d.focused = true;
                VirtualInput::SetPaused(false);
            } else if (!e.down && d.focused) {
                LoseFocus();
            }
            break;
        case T::Resize:
            // An empty size is ignored and the last usable one kept, since touch positions are
            // scaled by it.
            if (e.width > 0 && e.height > 0) {
                d.size = {e.width, e.height};
                d.resized = true;
            }
            break;
        case T::Quit:
            return true;
    }
    return false;
}

void SetGamepadDeadZone(float dz) {
    // The upper limit keeps the divisor 1 - dz in GetGamepadAxis at 0.05 or more.
    D().deadZone = std::clamp(dz, 0.0f, 0.95f);
}
void SetLookCapturedFlag(bool captured) {
    D().lookCaptured = captured;
}
void SetPointerCaptureFlag(bool captured) {
    D().pointerCaptured = captured;
}
bool pointerLockChanged() {
    bool c = D().lockChanged;
    D().lockChanged = false;
    return c;
}

}  // namespace detail

bool Input::GetKey(Key key) {
    auto* e = At(D().keys, key);
    return e && Pressed(*e);
}
bool Input::GetKeyDown(Key key) {
    auto* e = At(D().keys, key);
    return e && key != Key::None && WentDown(*e);
}
// Marks the press as taken by stamping the current frame. GetKeyDown does not look at the stamp,
// so it still reports the press to other callers.
bool Input::ClaimKeyDown(Key key) {
    auto& d = D();
    auto i = static_cast<size_t>(key);
    if (key == Key::None || i >= d.keys.size() || !WentDown(d.keys[i]) || d.keys[i].claimedFrame == d.frame)
        return false;
    d.keys[i].claimedFrame = d.frame;
    return true;
}
bool Input::GetKeyUp(Key key) {
    auto* e = At(D().keys, key);
    return e && key != Key::None && e->upFrame == D().frame;
}

Key Input::KeyFromName(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters: passing a negative char to tolower is undefined.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = KeyNames().find(lower);
    return it == KeyNames().end() ? Key::None : it->second;
}
bool Input::GetKey(std::string_view name) {
    return GetKey(KeyFromName(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(KeyFromName(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(KeyFromName(name));
}

bool Input::GetGamepadButton(GamepadButton b) {
    auto* e = At(D().padButtons, b);
    return e && Pressed(*e);
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    auto* e = At(D().padButtons, b);
    return e && WentDown(*e);
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    auto* e = At(D().padButtons, b);
    return e && e->upFrame == D().frame;
}

// Merges the pads per component first and applies the dead zone to the result, so the two
// components of a stick can come from different pads. Triggers skip the dead zone.
float Input::GetGamepadAxis(GamepadAxis axis) {
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger)
        return std::clamp(MergedPadAxis(axis), 0.0f, 1.0f);
    if (axis >= GamepadAxis::Count) return 0.0f;
    // Radial dead zone over the stick's two components, the rest rescaled to 0..1.
    bool left = axis == GamepadAxis::LeftX || axis == GamepadAxis::LeftY;
    glm::vec2 v(MergedPadAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX),
                MergedPadAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY));
    float mag = glm::length(v);
    float dz = D().deadZone;
    // The second test covers a dead zone of 0 with a centred stick, where the division by mag
    // below would be by zero.
    if (mag <= dz || mag <= 0.0f) return 0.0f;
    // With a dead zone of 0.15, a stick at (0.6, 0) gives 0.45 / 0.85, about 0.53, so values start
    // from 0 at the edge instead of jumping. The minimum limits corners: (1, 1) has length 1.41
    // and ends as about (0.71, 0.71).
    float scaled = std::min(1.0f, (mag - dz) / (1.0f - dz));
    v = v / mag * scaled;
    return (axis == GamepadAxis::LeftX || axis == GamepadAxis::RightX) ? v.x : v.y;
}
// Scripted input creates a pad entry too, which must not count as a connected device.
bool Input::gamepadConnected() {
    for (auto& [id, pad] : D().pads)
        if (id != detail::kInjectedPad) return true;
    return false;
}

glm::vec2 Input::mousePosition() {
    return D().mousePos;
}
glm::vec2 Input::mouseDelta() {
    return D().mouseRel;
}
bool Input::GetMouseButton(MouseButton b) {
    auto* e = At(D().mouse, b);
    return e && Pressed(*e);
}
bool Input::GetMouseButtonDown(MouseButton b) {
    auto* e = At(D().mouse, b);
    return e && WentDown(*e);
}
bool Input::GetMouseButtonUp(MouseButton b) {
    auto* e = At(D().mouse, b);
    return e && e->upFrame == D().frame;
}
bool Input::lookCaptured() {
    return D().lookCaptured;
}
void Input::SetPointerLock(bool locked) {
    if (D().pointerLock != locked) D().lockChanged = true;
    D().pointerLock = locked;
}
bool Input::pointerLocked() {
    return D().pointerLock;
}

// The reference is to the live list, which the next BeginInputFrame clears.
const std::vector<PointerEvent>& Input::PointerEvents() {
    return D().pointerEvents;
}
const std::vector<PointerEvent>& Input::ActivePointers() {
    return D().activePointers;
}

bool Input::hasFocus() {
    return D().focused;
}
glm::ivec2 Input::windowSize() {
    return D().size;
}
bool Input::resizedThisFrame() {
    return D().resized;
}

namespace {
void Queue(detail::InputEvent e) {
    D().injected.push_back(e);
}
}  // namespace

void Input::InjectKey(Key key, bool down) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::Key;
    e.key = key;
    // A holder bit of its own, so an injected release does not end a press on the physical
    // keyboard.
    e.keySource = 2;
    e.down = down;
    Queue(e);
}
void Input::InjectPointer(int id, PointerPhase phase, glm::vec2 position) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::Pointer;
    e.code = id;
    e.phase = phase;
    e.position = position;
    Queue(e);
}
void Input::InjectMouseButton(MouseButton button, bool down) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::MouseButton;
    e.code = static_cast<int>(button);
    e.down = down;
    Queue(e);
}
void Input::InjectMouseMotion(glm::vec2 position, glm::vec2 relative) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::MouseMotion;
    e.position = position;
    e.relative = relative;
    Queue(e);
}
void Input::InjectGamepadButton(GamepadButton button, bool down) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::PadButton;
    // The reserved id gives scripted input its own entry among the pads, so it merges with real
    // pads rather than overwriting one.
    e.pad = detail::kInjectedPad;
    e.code = static_cast<int>(button);
    e.down = down;
    Queue(e);
}
void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::PadAxis;
    e.pad = detail::kInjectedPad;
    e.code = static_cast<int>(axis);
    e.value = value;
    Queue(e);
}
void Input::InjectFocus(bool focused) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::Focus;
    e.down = focused;
    Queue(e);
}
void Input::InjectResize(int width, int height) {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::Resize;
    e.width = width;
    e.height = height;
    Queue(e);
}
void Input::InjectQuit() {
    detail::InputEvent e;
    e.type = detail::InputEvent::Type::Quit;
    Queue(e);
}

// Marks keys and buttons only; pointers that are down stay active and still get their Move and Up
// events.
void Input::IgnoreHeldUntilReleased() {
    auto& d = D();
    for (auto& k : d.keys) Ignore(k);
    for (auto& m : d.mouse) Ignore(m);
    for (auto& b : d.padButtons) Ignore(b);
}

void Input::Reset() {
    auto& d = D();
    int64_t frame = d.frame;
    d = DeviceState{};
    // The frame number goes on from the old one, so a number from before the reset does not come
    // round again.
    d.frame = frame + 1;
    VirtualInput::Reset();
    TouchPadInput::Reset();
}

}  // namespace qm
