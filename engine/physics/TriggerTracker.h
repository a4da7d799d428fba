#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// A trigger pair starting or ending. Both sides are collider ids; `trigger` is a trigger collider
// (for a pair of two triggers, the one with the smaller id).
struct TriggerEvent {
    uint32_t trigger = 0;
    uint32_t other = 0;
    bool entered = true;
};

// The set of touching (trigger, collider) pairs of one step, diffed against the step before, so
// each pair gives exactly one enter and one leave however long it lasts. Ids, not pointers: a
// collider that went away can still be named in its leave event.
class TriggerTracker {
public:
    TriggerTracker();
    // Between BeginStep and EndStep, report every touching pair (duplicates are fine).
    void BeginStep() { next.clear(); }
    void Touch(uint32_t trigger, uint32_t other, bool otherIsTrigger);
    // Appends the enters and leaves since the previous step.
    void EndStep(std::vector<TriggerEvent>& out);
    // A collider leaves the world: every pair it belongs to ends now (leaves appended).
    void Purge(uint32_t collider, std::vector<TriggerEvent>& out);

    bool Touching(uint32_t trigger, uint32_t other) const;
    size_t pairCount() const { return current.size(); }

private:
    static uint64_t Key(uint32_t trigger, uint32_t other, bool otherIsTrigger);
    std::vector<uint64_t> current;  // sorted, unique
    std::vector<uint64_t> next;
    std::vector<TriggerEvent> enters;  // kept between steps so a step allocates nothing
};

}  // namespace qm
