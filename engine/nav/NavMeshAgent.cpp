/*
 * Connects an agent component to the navigation service, which does the path finding and the
 * moving. Enabling adds the agent to the service and disabling takes it out; destination and warp
 * requests are passed on only between the two and otherwise return false. The macro at the end
 * lists the tunable fields by name.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavSystem.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

namespace {
NavSystem* Nav() { return Runtime::Exists() ? Runtime::Get().GetSystem<NavSystem>() : nullptr; }
}  // namespace

void NavMeshAgent::OnEnable() {
    if (NavSystem* n = Nav()) n->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // The service's destructor clears this flag on agents it still holds, so a late disable ends
    // here without looking the service up.
    if (!state.registered) return;
    if (NavSystem* n = Nav()) n->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavSystem* n = state.registered ? Nav() : nullptr;
    return n && n->SetDestination(*this, target);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavSystem* n = state.registered ? Nav() : nullptr;
    return n && n->Warp(*this, position);
}

}  // namespace qm

using qm::NavMeshAgent;
QM_COMPONENT(NavMeshAgent, r.Field("speed", &NavMeshAgent::speed)
                               .Field("acceleration", &NavMeshAgent::acceleration)
                               .Field("angularSpeed", &NavMeshAgent::angularSpeed)
                               .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
                               .Field("radius", &NavMeshAgent::radius)
                               .Field("height", &NavMeshAgent::height)
                               .Field("isStopped", &NavMeshAgent::isStopped));
