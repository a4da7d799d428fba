/*
 * Sums raw pixel deltas per axis name in one process-wide pad and applies the sensitivity on
 * reading, so changing it mid-frame also rescales what was already added.
 */
#include "engine/input/TouchPadInput.h"

#include <map>
#include <string>

#include "engine/input/VirtualInput.h"

namespace qm {

namespace {
struct Pad {
    float sensitivity = 1.0f;
    std::map<std::string, float, std::less<>> deltas;
};
Pad& P() {
    static Pad p;
    return p;
}
}  // namespace

float TouchPadInput::GetAxis(std::string_view name) {
    auto it = P().deltas.find(name);
    return it == P().deltas.end() ? 0.0f : it->second * P().sensitivity;
}

void TouchPadInput::AddDelta(std::string_view name, float pixels) {
    // pixels != pixels holds only for NaN, which would otherwise spoil the sum until the next
    // frame.
    if (VirtualInput::paused() || pixels != pixels) return;
    auto it = P().deltas.find(name);
    if (it == P().deltas.end()) it = P().deltas.emplace(std::string(name), 0.0f).first;
    it->second += pixels;
}

float TouchPadInput::sensitivity() {
    return P().sensitivity;
}
void TouchPadInput::SetSensitivity(float factor) {
    P().sensitivity = factor;
}

void TouchPadInput::BeginFrame() {
    // Zeroes the values but keeps the entries, so known names need no new strings.
    for (auto& [name, d] : P().deltas) d = 0.0f;
}

void TouchPadInput::Reset() {
    P() = Pad{};
}

}  // namespace qm
