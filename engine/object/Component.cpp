/*
 * Guards a component's enabled state and its timed work. Enabling goes through the owning object,
 * which runs the hooks, while delayed calls and sequences go to the Runtime and are refused unless
 * the component is active and enabled.
 */
#include "engine/object/Component.h"

#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

std::string_view Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

bool Component::isActiveAndEnabled() const { return enabledFlag && !destroyed && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before Awake or under an inactive object the flag alone is enough; ActivateComponent reads
    // it later.
    if (!owner->activeInHierarchy() || !awoken) return;
    if (value)
        owner->ActivateComponent(*this);
    else
        owner->DeactivateComponent(*this);
}

void Component::ScheduleCall(void (Component::*method)(), float delay, float rate) {
    if (!isActiveAndEnabled()) return;  // engines of this kind ignore calls on inactive behaviours
    Runtime::Get().ScheduleCall(*this, method, delay, rate);
}

void Component::CancelCalls(void (Component::*method)()) { Runtime::Get().CancelCalls(*this, method); }

bool Component::IsInvoking() const { return Runtime::Get().HasCalls(*this); }

SequenceHandle Component::StartSequence(Sequence&& sequence) {
    // Release passes ownership of the coroutine here, so each path must destroy it or hand it on.
    // One that finished during its first step has nothing to schedule.
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    if (h.done() || !isActiveAndEnabled()) {
        h.destroy();
        return {};
    }
    return SequenceHandle{Runtime::Get().AdoptSequence(*this, h)};
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (handle.id) Runtime::Get().StopSequence(*this, handle.id);
}

void Component::StopAllSequences() { Runtime::Get().StopSequencesOf(*this); }

}  // namespace qm
