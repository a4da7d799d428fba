// The agents of NavSystem, moved by DetourCrowd.

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavSystemCrowd.h"
#include "engine/object/GameObject.h"

namespace qm {

namespace {

// Within this of the stopping distance an agent counts as arrived.
constexpr float kArrival = 0.05f;
// Destinations this close to the current one are the same destination (a patrol point given
// every frame must not restart the walk).
constexpr float kSameTarget = 0.05f;
// Search box for snapping destinations and agents onto the mesh.
const glm::vec3 kSnapExtents(1.5f, 2.0f, 1.5f);

glm::vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Clears the actual, adjusted and desired velocities together, so the agent stops at once instead
// of braking within its acceleration limit.
void Halt(dtCrowdAgent& ag) {
    for (float* v : {ag.vel, ag.nvel, ag.dvel}) v[0] = v[1] = v[2] = 0.0f;
}

}  // namespace

void NavSystem::AddAgent(NavMeshAgent& agent) {
    // A second call must not list the agent twice, or it would be moved twice a frame.
    if (agent.state.registered) return;
    // Starts from a blank state, so an agent that was disabled and enabled again has forgotten its
    // destination.
    agent.state = NavMeshAgent::State{};
    agent.state.registered = true;
    agents.push_back(&agent);
    // Without a crowd the agent just waits in the list, and UseMesh enters it later.
    if (crowd) Enter(agent, agent.transform().position());
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.state.registered) return;
    Leave(agent);
    agent.state.registered = false;
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

void NavSystem::Enter(NavMeshAgent& agent, const glm::vec3& at) {
    // Gives up any old slot first, so entering again, as Warp does, never holds two. If no mesh is
    // near, the agent stays out with index -1.
    Leave(agent);
    if (!crowd) return;
    glm::vec3 onMesh;
    if (!navMesh.impl().Nearest(at, kSnapExtents, &onMesh)) return;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Both ranges grow with the agent: a radius of 0.4 gives 4.8 m and 12 m.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    // No obstacle avoidance: a lone agent with it stalls short of goals near walls.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Negative when the crowd has no free slot.
    int idx = crowd->crowd->addAgent(&onMesh.x, &params);
    if (idx < 0) return;
    agent.state.crowdIndex = idx;
    agent.state.maxSpeed = agent.speed;
    agent.state.accel = agent.acceleration;
    agent.state.rad = agent.radius;
    agent.state.hgt = agent.height;
    agent.transform().SetPosition(onMesh);
    // Read after SetPosition, otherwise AdvanceFrame would take this move for one made by other
    // code and warp the agent again.
    agent.state.version = agent.transform().version();
    agent.state.velocity = glm::vec3(0.0f);
    // The new slot knows nothing of the old walk, so it is requested again. hasTarget is cleared
    // first because SetDestination would otherwise see the same target and return without asking
    // the crowd.
    if (agent.state.hasTarget && !agent.state.arrived) {
        glm::vec3 target = agent.state.target;
        agent.state.hasTarget = false;
        SetDestination(agent, target);
    }
}

void NavSystem::Leave(NavMeshAgent& agent) {
    if (agent.state.crowdIndex >= 0 && crowd) crowd->crowd->removeAgent(agent.state.crowdIndex);
    agent.state.crowdIndex = -1;
    agent.state.velocity = glm::vec3(0.0f);
}

bool NavSystem::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    if (!crowd || agent.state.crowdIndex < 0) return false;
    glm::vec3 onMesh;
    dtPolyRef ref = navMesh.impl().Nearest(target, kSnapExtents, &onMesh);
    if (!ref) return false;
    // Compared after snapping, so two points that land on the same spot of the mesh count as one
    // destination.
    if (agent.state.hasTarget && glm::length(onMesh - agent.state.target) < kSameTarget) return true;
    if (!crowd->crowd->requestMoveTarget(agent.state.crowdIndex, ref, &onMesh.x)) return false;
    agent.state.hasTarget = true;
    agent.state.arrived = false;
    agent.state.target = onMesh;
    // A straight-line estimate until Follow measures the path. Prepare reads it first, and a 0
    // left from an earlier arrival would end the new walk at once.
    agent.state.remaining = glm::length(onMesh - agent.transform().position());
    return true;
}

bool NavSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    if (!crowd) return false;
    Enter(agent, position);  // keeps walking to its destination from there
    return agent.state.crowdIndex >= 0;
}

float NavSystem::Remaining(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = crowd->crowd->getAgent(agent.state.crowdIndex);
    glm::vec3 at = V(ag->npos);
    // No corners are known, for instance while the path is still being worked out, so the straight
    // line stands in.
    if (ag->ncorners == 0) return glm::length(agent.state.target - at);
    float len = 0.0f;
    glm::vec3 prev = at;
    for (int i = 0; i < ag->ncorners; ++i) {
        glm::vec3 c = V(&ag->cornerVerts[i * 3]);
        len += glm::length(c - prev);
        prev = c;
    }
    // The crowd lists only the next few corners. Unless the last one is the path's end, the rest
    // is taken as a straight line: corners after 3 m and 4 m more, with the target 10 m beyond,
    // give 17 m.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) len += glm::length(agent.state.target - prev);
    return len;
}

// Before the crowd moves: parameters, arrival and the slow-down that keeps it from overshooting.
void NavSystem::Prepare(NavMeshAgent& agent) {
    NavMeshAgent::State& s = agent.state;
    dtCrowdAgent* ag = crowd->crowd->getEditableAgent(s.crowdIndex);
    float maxSpeed = agent.isStopped ? 0.0f : agent.speed;
    if (s.hasTarget && !s.arrived && !agent.isStopped) {
        // With acceleration 8, 1.5 m left allows sqrt(19.2), about 4.4 m/s, so a speed of 3.5 is
        // untouched; at 0.5 m left the cap is sqrt(6.4), about 2.5 m/s.
        float left = s.remaining - agent.stoppingDistance;
        if (left <= kArrival) {
            crowd->crowd->resetMoveTarget(s.crowdIndex);
            Halt(*ag);
            s.arrived = true;
            s.remaining = 0.0f;
        } else {
            // v^2 = 2 a d, with a margin for the crowd's own steering.
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * 0.8f * agent.acceleration * left));
        }
    }
    // A top speed of 0 alone would let the agent coast to a halt. The move target stays, so
    // clearing isStopped resumes the walk.
    if (agent.isStopped) Halt(*ag);
    // Compares with what the crowd was last given, including the slowed speed, so cruising agents
    // cost no update.
    if (maxSpeed != s.maxSpeed || agent.acceleration != s.accel || agent.radius != s.rad || agent.height != s.hgt) {
        // Starts from the current parameters to keep the ranges and flags set by Enter.
        dtCrowdAgentParams params = ag->params;
        params.maxSpeed = maxSpeed;
        params.maxAcceleration = agent.acceleration;
        params.radius = agent.radius;
        params.height = agent.height;
        crowd->crowd->updateAgentParameters(s.crowdIndex, &params);
        s.maxSpeed = maxSpeed;
        s.accel = agent.acceleration;
        s.rad = agent.radius;
        s.hgt = agent.height;
    }
}

// After the crowd moved: the object follows, turning toward where it walks.
void NavSystem::Follow(NavMeshAgent& agent, float dt) {
    NavMeshAgent::State& s = agent.state;
    const dtCrowdAgent* ag = crowd->crowd->getAgent(s.crowdIndex);
    Transform& t = agent.transform();
    s.velocity = s.arrived || agent.isStopped ? glm::vec3(0.0f) : V(ag->vel);
    t.SetPosition(V(ag->npos));
    glm::vec3 flat(s.velocity.x, 0.0f, s.velocity.z);
    // At a crawl the direction is mostly noise, so the heading is held. Height is left out so that
    // stairs do not tilt the object.
    if (glm::length(flat) > 0.05f && agent.angularSpeed > 0.0f) {
        // Yaw 0 faces +z, so walking along +x gives 90 degrees.
        glm::quat want = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0));
        glm::quat have = t.rotation();
        // The dot product is the cosine of half the angle. abs treats q and -q as the same
        // rotation, and min keeps rounding above 1 out of acos.
        float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(have, want)))));
        float step = agent.angularSpeed * dt;
        // Turns by at most one step: 120 degrees per second over 0.02 s is 2.4 degrees, so with 60
        // to go the slerp fraction is 0.04.
        if (angle > 0.01f) t.SetRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
    }
    if (s.hasTarget && !s.arrived) s.remaining = Remaining(agent);
    // Taken after the last transform write, so a different version next frame means other code
    // moved the object.
    s.version = t.version();
}

// Each frame runs in three passes: every agent on the mesh gets its limits, the crowd moves them
// all in one update, then the objects follow. Prepare therefore works with the distance Follow
// measured the frame before.
void NavSystem::AdvanceFrame(float dt) {
    if (!crowd || dt <= 0.0f) return;
    for (NavMeshAgent* a : agents) {
        if (a->state.crowdIndex < 0) {
            // Tried again each frame, so an agent that started away from the mesh joins once it
            // stands near it.
            Enter(*a, a->transform().position());
            if (a->state.crowdIndex < 0) continue;
        } else if (a->transform().version() != a->state.version) {
            Warp(*a, a->transform().position());  // moved by code
        }
        Prepare(*a);
    }
    crowd->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents)
        if (a->state.crowdIndex >= 0) Follow(*a, dt);
    if (debugDraw) DrawPaths();
}

void NavSystem::DrawPaths() {
    lines.Clear();
    navMesh.DrawDebug(lines);
    const glm::vec4 colour(1.0f, 0.8f, 0.1f, 1.0f);
    for (NavMeshAgent* a : agents) {
        if (a->state.crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd->crowd->getAgent(a->state.crowdIndex);
        glm::vec3 prev = V(ag->npos);
        // Draws only the corners the crowd currently holds, not the whole path, raised 0.1 m so
        // the floor does not hide them.
        for (int i = 0; i < ag->ncorners; ++i) {
            glm::vec3 c = V(&ag->cornerVerts[i * 3]);
            lines.Add(prev + glm::vec3(0, 0.1f, 0), c + glm::vec3(0, 0.1f, 0), colour);
            prev = c;
        }
    }
}

}  // namespace qm
