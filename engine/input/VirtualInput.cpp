/*
 * Keeps what each source contributes to a named axis or button and merges the sources on reading.
 * Button edges are stored as frame numbers, not flags: a change stamps the layer's current frame,
 * and the Down and Up queries compare that stamp with the counter. BeginFrame therefore ends the
 * previous edges just by counting up.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace qm {

namespace {

constexpr size_t kSources = 4;

struct Axis {
    std::array<float, kSources> contribution{};
};

struct ButtonState {
    uint8_t holders = 0;  // one bit per InputSource
    // The counter starts at 0 and only grows, so -1 matches no frame and a fresh button shows no
    // edge.
    int64_t downFrame = -1;
    int64_t upFrame = -1;
};

struct Layer {
    int64_t frame = 0;
    bool paused = false;
    std::map<std::string, Axis, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
};

Layer& L() {
    static Layer l;
    return l;
}

size_t Index(InputSource s) {
    // A source value past the last slot shares slot 3 instead of indexing out of bounds; a
    // negative one turns into a huge size_t and lands there too.
    return std::min(static_cast<size_t>(s), kSources - 1);
}

template <class Map>
auto& Slot(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    return it->second;
}

void SetHolder(ButtonState& b, InputSource source, bool down) {
    bool was = b.holders != 0;
    auto bit = static_cast<uint8_t>(1u << Index(source));
    // Only a change between no holder and some holder makes an edge. With Control and Keyboard
    // holding (bits 0011), releasing Keyboard leaves 0001: the button is still held and no Up edge
    // appears.
    b.holders = down ? (b.holders | bit) : (b.holders & static_cast<uint8_t>(~bit));
    bool now = b.holders != 0;
    if (now && !was) b.downFrame = L().frame;
    if (!now && was) b.upFrame = L().frame;
}

}  // namespace

float VirtualInput::GetAxis(std::string_view name) {
    auto it = L().axes.find(name);
    if (it == L().axes.end() || L().paused) return 0.0f;
    float sum = 0.0f;
    for (float c : it->second.contribution) sum += c;
    return std::clamp(sum, -1.0f, 1.0f);
}

bool VirtualInput::GetButton(std::string_view name) {
    auto it = L().buttons.find(name);
    return it != L().buttons.end() && it->second.holders != 0;
}
bool VirtualInput::GetButtonDown(std::string_view name) {
    auto it = L().buttons.find(name);
    return it != L().buttons.end() && it->second.downFrame == L().frame;
}
bool VirtualInput::GetButtonUp(std::string_view name) {
    auto it = L().buttons.find(name);
    return it != L().buttons.end() && it->second.upFrame == L().frame;
}

void VirtualInput::SetAxis(std::string_view name, float value, InputSource source) {
    if (L().paused) return;
    if (value != value) value = 0.0f;  // NaN from a broken writer must not stick
    Slot(L().axes, name).contribution[Index(source)] = value;
}
void VirtualInput::PressButton(std::string_view name, InputSource source) {
    if (L().paused) return;
    SetHolder(Slot(L().buttons, name), source, true);
}
void VirtualInput::ReleaseButton(std::string_view name, InputSource source) {
    // Works while paused too, and a name that was never pressed gets no entry.
    auto it = L().buttons.find(name);
    if (it != L().buttons.end()) SetHolder(it->second, source, false);
}

float VirtualInput::AxisContribution(std::string_view name, InputSource source) {
    auto it = L().axes.find(name);
    return it == L().axes.end() ? 0.0f : it->second.contribution[Index(source)];
}

void VirtualInput::BeginFrame() {
    ++L().frame;
}

void VirtualInput::Reset() {
    int64_t frame = L().frame;
    L() = Layer{};
    // The stamps go with the dropped entries, so held buttons vanish without an Up edge, unlike in
    // SetPaused.
    L().frame = frame + 1;
}

void VirtualInput::SetPaused(bool paused) {
    auto& l = L();
    if (paused && !l.paused) {
        // Everything held is released now (Up edges this frame); axes drop to 0.
        for (auto& [name, b] : l.buttons) {
            // downFrame stays, so a press earlier in this frame still reports its Down edge beside
            // the Up edge.
            if (b.holders != 0) b.upFrame = l.frame;
            b.holders = 0;
        }
        for (auto& [name, a] : l.axes) a.contribution.fill(0.0f);
    }
    l.paused = paused;
}

bool VirtualInput::paused() {
    return L().paused;
}

}  // namespace qm
