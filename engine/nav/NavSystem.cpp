/*
 * Owns the navigation mesh through a scene's life: built after loading, dropped before unloading.
 * Build gathers static triangles, hashes them, looks in the cache folders and bakes if nothing
 * there can be used; cached and baked bytes both go through UseMesh, which also creates the crowd
 * and places the waiting agents. Mesh, crowd and the agents' crowd indices belong together, so
 * DropMesh resets all three.
 */
#include "engine/nav/NavSystem.h"

#include <chrono>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavSystemCrowd.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Assets.h"

namespace qm {

namespace {
double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

NavSystem::NavSystem() {
    // The game's shipped cache first, then the one bakes on this machine went to.
    std::string assets = Assets::Root();
    if (assets.empty() && Runtime::Exists()) assets = Runtime::Get().options().assetsDir;
    if (!assets.empty()) cacheFolders.push_back(assets + "/navcache");
    if (Runtime::Exists() && !Runtime::Get().options().dataDir.empty()) {
        storeFolder = Runtime::Get().options().dataDir + "/navcache";
        cacheFolders.push_back(storeFolder);
    }
}

NavSystem::~NavSystem() {
    // Agents can outlive the service, so they are marked unregistered and their later calls stop
    // at that flag.
    for (NavMeshAgent* a : agents) {
        a->state.registered = false;
        a->state.crowdIndex = -1;
    }
}

void NavSystem::OnSceneLoaded() { Build(); }

void NavSystem::OnSceneUnloading() { DropMesh(); }

NavGeometry NavSystem::GatherScene(uint32_t layerMask) {
    NavGeometry g;
    if (!Runtime::Exists()) return g;
    for (GameObject* o : Runtime::Get().Objects()) {
        // The mask holds one bit per layer: layer 3 is tested against 8. The & 31 keeps the shift
        // within 32 bits.
        if (!o->IsAlive() || !o->activeInHierarchy() || !(layerMask & (1u << (o->layer & 31)))) continue;
        for (Collider* c : o->GetComponents<Collider>()) {
            // Triggers do not block, and a collider with a rigidbody may move away from where it
            // was baked.
            if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
            // Characters walk about, so baking one would fix its starting place into the mesh.
            if (dynamic_cast<CharacterController*>(c)) continue;
            c->AppendWorldTriangles(g.vertices, g.indices);
        }
    }
    return g;
}

bool NavSystem::Build() {
    report = BuildReport{};
    auto t0 = std::chrono::steady_clock::now();
    NavGeometry geometry = GatherScene(walkableLayers);
    report.hash = NavMeshBuilder::Hash(geometry, settings);
    report.gatherMs = MsSince(t0);
    if (geometry.empty()) {
        DropMesh();
        report.error = "no static geometry";
        return false;
    }
    auto t1 = std::chrono::steady_clock::now();
    std::vector<uint8_t> data;
    // The first file that reads well wins, so the order of the folders is their priority.
    for (const std::string& folder : cacheFolders)
        if (NavMeshCache::Read(folder, report.hash, data)) break;
    if (!data.empty() && UseMesh(data)) {
        report.fromCache = true;
        report.loadMs = MsSince(t1);
    } else {
        // Missing (or unreadable): bake once and keep it for every later load.
        auto t2 = std::chrono::steady_clock::now();
        data = NavMeshBuilder::Bake(geometry, settings, &report.error);
        report.bakeMs = MsSince(t2);
        if (data.empty() || !UseMesh(data)) {
            DropMesh();
            if (report.error.empty()) report.error = "baked mesh did not load";
            Log::Error("navigation mesh: " + report.error);
            return false;
        }
        // A failed or disabled store does not fail the build; it shows only in the report.
        report.stored = NavMeshCache::Write(storeFolder, report.hash, data);
    }
    report.polys = navMesh.polyCount();
    return true;
}

bool NavSystem::UseMesh(const std::vector<uint8_t>& data) {
    DropMesh();
    if (!navMesh.Load(data)) return false;
    crowd = std::make_unique<Crowd>();
    // The crowd keeps a pointer to the Detour mesh, so it is created after the load and must go
    // before the mesh does.
    if (!crowd->crowd || !crowd->crowd->init(Crowd::kMaxAgents, Crowd::kMaxAgentRadius, navMesh.impl().mesh)) {
        crowd.reset();
        return false;
    }
    // Agents that came before the mesh step onto it where they stand.
    for (NavMeshAgent* a : agents) Enter(*a, a->transform().position());
    return true;
}

void NavSystem::DropMesh() {
    // The indices name slots of the crowd about to be destroyed. Targets are kept, so an agent
    // still under way sets off again once it enters the next mesh.
    for (NavMeshAgent* a : agents) a->state.crowdIndex = -1;
    crowd.reset();
    navMesh.Clear();
}

}  // namespace qm
