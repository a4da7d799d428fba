#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace qm {

namespace {
TriggerEvent EventOf(uint64_t key, bool entered) {
    return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu), entered};
}
}  // namespace

// Room for the pairs of a busy house, so that a step with a few more pairs than any before
// allocates nothing.
TriggerTracker::TriggerTracker() {
    constexpr size_t kTypicalPairs = 64;
    current.reserve(kTypicalPairs);
    next.reserve(kTypicalPairs);
    enters.reserve(kTypicalPairs);
}

uint64_t TriggerTracker::Key(uint32_t trigger, uint32_t other, bool otherIsTrigger) {
    // Two triggers touching are one pair whichever side reports it.
    if (otherIsTrigger && other < trigger) std::swap(trigger, other);
    return (static_cast<uint64_t>(trigger) << 32) | other;
}

void TriggerTracker::Touch(uint32_t trigger, uint32_t other, bool otherIsTrigger) {
    next.push_back(Key(trigger, other, otherIsTrigger));
}

void TriggerTracker::EndStep(std::vector<TriggerEvent>& out) {
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    // Leaves before enters: a collider swapped for another in one step reads as leave-then-enter.
    enters.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < next.size()) {
        if (j == next.size() || (i < current.size() && current[i] < next[j])) {
            out.push_back(EventOf(current[i++], false));
        } else if (i == current.size() || next[j] < current[i]) {
            enters.push_back(EventOf(next[j++], true));
        } else {
            ++i, ++j;
        }
    }
    out.insert(out.end(), enters.begin(), enters.end());
    current.swap(next);
}

void TriggerTracker::Purge(uint32_t collider, std::vector<TriggerEvent>& out) {
    auto gone = [collider](uint64_t k) {
        return static_cast<uint32_t>(k >> 32) == collider || static_cast<uint32_t>(k) == collider;
    };
    for (uint64_t k : current)
        if (gone(k)) out.push_back(EventOf(k, false));
    current.erase(std::remove_if(current.begin(), current.end(), gone), current.end());
}

bool TriggerTracker::Touching(uint32_t trigger, uint32_t other) const {
    uint64_t a = (static_cast<uint64_t>(trigger) << 32) | other;
    uint64_t b = (static_cast<uint64_t>(other) << 32) | trigger;
    return std::binary_search(current.begin(), current.end(), a) ||
           std::binary_search(current.begin(), current.end(), b);
}

}  // namespace qm
