#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/object/Layers.h"
#include "engine/physics/DebugDraw.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class NavMeshAgent;

// The navigation service: when a scene has loaded, gathers its static colliders (no body, not a
// trigger, on `walkableLayers`), looks the geometry's hash up in the mesh cache and bakes (and
// stores) only when it is missing; then moves the agents on that mesh every frame.
class NavSystem : public EngineSystem {
public:
    NavSystem();
    ~NavSystem() override;

    NavBakeSettings settings;
    // Layers whose static colliders make the walkable and blocking geometry. Colliders that move
    // at run time (door leaves) belong on a layer left out of this mask.
    uint32_t walkableLayers = Layers::AllLayers;
    // Folders searched for a baked mesh, in order (the game's own cache first).
    std::vector<std::string> cacheFolders;
    // Where a fresh bake is written (the user's data folder); empty: not stored.
    std::string storeFolder;
    // Mesh outlines and agent paths into debugLines() every frame; off by default.
    bool debugDraw = false;
    const DebugLines& debugLines() const { return lines; }

    void OnSceneLoaded() override;
    void OnSceneUnloading() override;
    void AdvanceFrame(float dt) override;

    struct BuildReport {
        uint64_t hash = 0;
        bool fromCache = false;
        bool stored = false;
        double gatherMs = 0, bakeMs = 0, loadMs = 0;
        int polys = 0;
        std::string error;
    };
    // Gathers the running scene's geometry and loads or bakes its mesh. False when nothing in
    // the scene is walkable.
    bool Build();
    const BuildReport& lastBuild() const { return report; }
    static NavGeometry GatherScene(uint32_t layerMask);

    bool hasMesh() const { return navMesh.valid(); }
    const NavMesh& mesh() const { return navMesh; }
    bool IsConnected(const glm::vec3& a, const glm::vec3& b) const { return navMesh.IsConnected(a, b); }
    float PathLength(const glm::vec3& a, const glm::vec3& b) const { return navMesh.PathLength(a, b); }
    bool SamplePosition(const glm::vec3& p, glm::vec3& onMesh, float maxDistance = 2.0f) const {
        return navMesh.SamplePosition(p, maxDistance, onMesh);
    }

    // Called by the agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);

private:
    struct Crowd;
    bool UseMesh(const std::vector<uint8_t>& data);
    void DropMesh();
    void Enter(NavMeshAgent& agent, const glm::vec3& at);
    void Leave(NavMeshAgent& agent);
    void Prepare(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float dt);
    float Remaining(const NavMeshAgent& agent) const;
    void DrawPaths();

    NavMesh navMesh;
    std::unique_ptr<Crowd> crowd;
    std::vector<NavMeshAgent*> agents;
    BuildReport report;
    DebugLines lines;
};

}  // namespace qm
