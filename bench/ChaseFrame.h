#pragma once

// One headless frame of a level while the player walks circles and the enemy chases: our whole
// frame (game logic, physics, navigation, animation, audio, interface), side by side with the
// raw Bullet and Detour calls the same frame makes, on the same house; and the heap allocations
// of our frames outside the frames in which one of the enemy's timed sequences starts (a sequence
// of the player, such as the landing dip, counts). Include from exactly one
// source file of a benchmark program, after bench/AllocationCount.h; RegisterChaseBenchmarks
// names the house and where the chase happens.
//
// The raw side replays, per 1/60 s frame, what our code path asks of the libraries:
//   every fixed step (0.02 s): the player's ground sphere sweep (leaving out its own capsule, as
//     any real caller does); the capsule mover's overlap test and its up, along (sliding off what
//     it meets, up to four sweeps) and down sweeps;
//     stepSimulation; a walk over the contact manifolds for trigger pairs;
//   every frame: the player's three screen-centre rays and the enemy's two sight rays, each with
//     the layer mask ours gives it (every object on the layer of its collider); the nearest
//     polygon to the chase target, a move request when the target moved (or a stop within the
//     stopping distance the enemy keeps once it came within catch range), and the crowd update;
//     the enemy's two kinematic shapes follow the agent.
// Its capsule walks the same circle as ours and its agent chases that capsule.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/AllocationCount.h"
#include "engine/ads/AdsSystem.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/player/FirstPersonController.h"
#include "game/world/EnemyControl.h"
#include "game/world/LevelBuilder.h"

namespace bench {

// Where a house's chase happens.
struct ChasePlan {
    std::string scene;                  // the level's scene name
    std::optional<glm::vec2> playerAt;  // x and z where the player walks its circles; its start if none
    glm::vec3 enemyAt{0.0f};            // the enemy is brought here, on the mesh, in sight
};

namespace chase {

using namespace qm;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kTurnDegreesPerSecond = 130.0f;  // with 4.2 m/s walking: circles of 1.85 m radius

// ---- our side -----------------------------------------------------------------------------------

struct OurLevel {
    std::unique_ptr<Runtime> runtime;
    FirstPersonController* player = nullptr;
    EnemyControl* enemy = nullptr;
    std::string dir;

    OurLevel(const ChasePlan& plan, bool withRenderer) {
        dir = (std::filesystem::temp_directory_path() / ("quillmoor-bench-level" + plan.scene)).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        RuntimeOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.assetsDir = QUILLMOOR_SOURCE_DIR "/assets";
        runtime = std::make_unique<Runtime>(o);
        Runtime& rt = *runtime;
        Assets::SetRoot(o.assetsDir);
        RegisterGameVocabulary();
        RegisterLevelBuilder();
        SceneLoader::RegisterAssetLoaders();
        auto* settings = &rt.AddSystem(std::make_unique<SettingsStore>(dir));
        Settings::Use(settings);
        Settings::SetFloat("Sensitivity", 5.0f);
        Settings::SetFloat("Volume", 1.0f);
        Settings::SetFloat("MusicVolume", 1.0f);
        // The application's headless services, in its order.
        rt.AddSystem(std::make_unique<InputSystem>());
        rt.AddSystem(std::make_unique<UISystem>());
        rt.AddSystem(std::make_unique<AdsSystem>(GameConfig::Current().adSimulation, 1, true));
        rt.AddSystem(std::make_unique<NetSystem>());
        rt.AddSystem(std::make_unique<PhysicsWorld>());
        ConfigureNavigation(rt.AddSystem(std::make_unique<NavSystem>()), o.assetsDir, dir);
        rt.AddSystem(std::make_unique<AnimSystem>());
        rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        if (withRenderer) rt.AddSystem<Renderer>(Renderer::Create(nullptr));
        rt.scenes().LoadBuildList(o.assetsDir);
        if (!rt.scenes().LoadNow(plan.scene)) std::abort();
        rt.RunFrames(2);
        player = GameObject::FindWithTag("Player")->GetComponent<FirstPersonController>();
        enemy = GameObject::FindWithTag("Enemy")->GetComponent<EnemyControl>();
        // The chase goes on without a catch: a won level is never caught, but chased all the same.
        player->levelWon = true;
        if (plan.playerAt)
            player->transform().SetPosition({plan.playerAt->x, PlayerAt().y, plan.playerAt->y});
        // Bring the enemy near the player, where it sees the player.
        if (!enemy->navAgent->Warp(plan.enemyAt)) std::abort();
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~OurLevel() {
        runtime.reset();
        Settings::Use(nullptr);
        VirtualInput::Reset();
        std::filesystem::remove_all(dir);
    }
    // The player's input of a frame: stick forward, look turning; then the frame.
    void Frame() {
        VirtualInput::SetAxis("Vertical", 1.0f);
        if (player->playerCamera)
            player->m_MouseLook.Turn(kTurnDegreesPerSecond * kFrame, 0.0f, player->transform(),
                                     player->playerCamera->transform());
        runtime->Frame(kFrame);
    }
    glm::vec3 PlayerAt() const { return player->transform().position(); }
};

// ---- raw side -----------------------------------------------------------------------------------

inline btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Any query of the mover passes through the mover itself and through triggers.
inline bool Solid(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// The pairs a house needs, as ours keeps them: never two statics; two solids only when one is
// simulated; a trigger with anything that moves.
struct HousePairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto moves = [](const btCollisionObject* o) { return !o->isStaticObject(); };
        auto simulated = [](const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); };
        auto trigger = [](const btCollisionObject* o) {
            return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        };
        if (!moves(a) && !moves(b)) return false;
        if (trigger(a) || trigger(b)) return moves(a) || moves(b);
        return simulated(a) || simulated(b);
    }
};

struct RawLevel {
    HousePairs pairs;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* capsule = nullptr;  // the player
    std::vector<btRigidBody*> enemyParts;
    std::unique_ptr<btCapsuleShape> moverShape;
    std::unique_ptr<btSphereShape> groundSphere;  // the ground probe: the mover's radius
    float probeLength = 0.0f;                     // half the mover's height, as ours probes
    float skin = 0.0f;                            // the gap the mover keeps
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtCrowd* crowd = nullptr;
    int agent = -1;
    glm::vec3 target{0.0f};
    bool hasTarget = false;
    bool stopsNear = false;  // the stopping distance of a chase that came within catch range
    glm::vec3 at{0.0f};      // the capsule's centre
    float yaw = 0.0f;        // radians
    float accumulator = 0.0f;
    float eyeHeight = 0.82f;
    uint32_t doorMask = 0, lockMask = 0;  // the layers the player's door and lock rays look for
    uint32_t sightMasks[2] = {};          // the enemy's two sight rays

    // The layer bit is the body's collision group, which a ray's mask tests as ours does.
    btRigidBody* Add(const btTransform& pose, std::unique_ptr<btCollisionShape> shape, float mass, int flags,
                     int layerBit) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        // Bullet marks every body made with no mass static; a kinematic one is not, or it would
        // pair with no trigger.
        int own = body->getCollisionFlags();
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) own &= ~btCollisionObject::CF_STATIC_OBJECT;
        body->setCollisionFlags(own | flags);
        world.addRigidBody(body.get(), layerBit, btBroadphaseProxy::AllFilter);
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
            body->forceActivationState(DISABLE_DEACTIVATION);
        else if (mass == 0)
            body->forceActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    // Every collider of our loaded level, as a plain Bullet object of the same shape and pose.
    explicit RawLevel(OurLevel& ours) {
        world.getPairCache()->setOverlapFilterCallback(&pairs);
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        for (GameObject* o : ours.runtime->Objects()) {
            if (!o->activeInHierarchy()) continue;
            for (Collider* c : o->GetComponents<Collider>()) {
                if (!c->enabled()) continue;
                ShapeDesc s = c->LocalShape();
                glm::vec3 scale = o->transform().lossyScale();
                std::unique_ptr<btCollisionShape> shape;
                if (s.kind == ShapeKind::Box)
                    shape = std::make_unique<btBoxShape>(Bt(s.size * scale * 0.5f));
                else if (s.kind == ShapeKind::Sphere)
                    shape = std::make_unique<btSphereShape>(s.radius *
                                                            std::max(scale.x, std::max(scale.y, scale.z)));
                else if (s.kind == ShapeKind::Capsule)
                    shape = std::make_unique<btCapsuleShape>(
                        s.radius * scale.x, std::max(0.01f, s.height * scale.y - 2 * s.radius * scale.x));
                else
                    continue;
                btTransform pose(Bt(o->transform().rotation()), Bt(o->transform().TransformPoint(s.center)));
                Rigidbody* rb = c->attachedRigidbody();
                int flags = 0;
                float mass = 0.0f;
                bool isMover = dynamic_cast<CharacterController*>(c) != nullptr;
                bool isEnemy = o->CompareTag("Enemy");
                if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                if (isMover || isEnemy || (rb && rb->isKinematic)) {
                    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                } else if (rb) {
                    mass = rb->mass > 0 ? rb->mass : 0.1f;
                } else {
                    flags |= btCollisionObject::CF_STATIC_OBJECT;
                }
                btRigidBody* body =
                    Add(pose, std::move(shape), mass, flags, static_cast<int>(1u << (o->layer & 31)));
                if (isMover) {
                    capsule = body;
                    auto* cc = static_cast<CharacterController*>(c);
                    moverShape = std::make_unique<btCapsuleShape>(cc->radius, cc->height - 2 * cc->radius);
                    groundSphere = std::make_unique<btSphereShape>(cc->radius);
                    probeLength = cc->height * 0.5f;
                    skin = cc->skinWidth;
                    at = o->transform().TransformPoint(s.center);
                }
                if (isEnemy) enemyParts.push_back(body);
            }
        }
        doorMask = Layers::GetMask({vocab::LayerDoorMain});
        lockMask = Layers::GetMask({vocab::LayerLock});
        sightMasks[0] = ~ours.enemy->rayIgnoreMask;
        sightMasks[1] = ~ours.enemy->sightIgnoreMask;
        yaw = std::atan2(ours.player->transform().forward().x, ours.player->transform().forward().z);
        for (int i = 0; i < 50; ++i) world.stepSimulation(kStep, 0, kStep);

        // The mesh our level loaded, and a crowd with one agent set up as ours is.
        const NavMesh& ourMesh = ours.runtime->GetSystem<NavSystem>()->mesh();
        const dtNavMesh* src = ourMesh.impl().mesh;
        const dtMeshTile* tile = src->getTile(0);
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        std::memcpy(copy, tile->data, static_cast<size_t>(tile->dataSize));
        mesh = dtAllocNavMesh();
        mesh->init(copy, tile->dataSize, DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        crowd = dtAllocCrowd();
        crowd->init(32, 2.0f, mesh);
        NavMeshAgent* a = ours.enemy->navAgent.get();
        dtCrowdAgentParams p{};
        p.radius = a->radius;
        p.height = a->height;
        p.maxAcceleration = a->acceleration;
        p.maxSpeed = 5.0f;
        p.collisionQueryRange = a->radius * 12.0f;
        p.pathOptimizationRange = a->radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        glm::vec3 e = a->transform().position();
        agent = crowd->addAgent(&e.x, &p);
    }
    ~RawLevel() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // The mover's sweep to `to`: where it stops, a skin width short of what it meets.
    btVector3 Sweep(const btVector3& from, const btVector3& to, btVector3* normal = nullptr) {
        struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;
            const btCollisionObject* self = nullptr;
            bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
        } cb(from, to);
        cb.self = capsule;
        btVector3 delta = to - from;
        btScalar length = delta.length();
        btVector3 dir = length > 0 ? delta / length : btVector3(0, 0, 0);
        btVector3 probe = to + dir * skin;
        world.convexSweepTest(moverShape.get(), btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), probe), cb, 0.0f);
        if (normal) *normal = cb.hasHit() ? cb.m_hitNormalWorld : btVector3(0, 0, 0);
        if (!cb.hasHit()) return to;
        btScalar reach = cb.m_closestHitFraction * (length + skin) - skin;
        return from + dir * std::clamp(reach, btScalar(0), length);
    }
    // The along pass: slides off what it meets, as ours does, up to four sweeps.
    btVector3 Slide(btVector3 from, btVector3 move) {
        for (int i = 0; i < 4 && move.length2() > 1e-10f; ++i) {
            btVector3 n;
            btVector3 reached = Sweep(from, from + move, &n);
            if (n.isZero()) return reached;
            btVector3 left = move - (reached - from);
            n.setY(0);
            if (n.length2() < 1e-8f) return reached;
            n.normalize();
            move = left - n * left.dot(n);
            from = reached;
        }
        return from;
    }
    bool Ray(const glm::vec3& from, const glm::vec3& dir, float length, uint32_t mask) {
        btVector3 a = Bt(from), b = Bt(from + glm::normalize(dir) * length);
        btCollisionWorld::ClosestRayResultCallback cb(a, b);
        cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        cb.m_collisionFilterMask = static_cast<int>(mask);
        world.rayTest(a, b, cb);
        return cb.hasHit();
    }

    void FixedStep() {
        // The player's ground probe and its capsule mover.
        glm::vec3 stride(std::sin(yaw) * 4.2f * kStep, 0.0f, std::cos(yaw) * 4.2f * kStep);
        btVector3 from = Bt(at);
        // The probe starts inside the player's own capsule: a real caller leaves it out, as ours does.
        struct NotMeNoTriggers : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;
            const btCollisionObject* self = nullptr;
            bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
        } ground(from, from - btVector3(0, probeLength, 0));
        ground.self = capsule;
        world.convexSweepTest(groundSphere.get(), btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), from - btVector3(0, probeLength, 0)),
                              ground, 0.0f);
        btCollisionObject probe;
        probe.setCollisionShape(moverShape.get());
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
        struct NoContacts : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* self = nullptr;
            bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
            btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                return 0;
            }
        } contacts;
        contacts.self = capsule;
        world.contactTest(&probe, contacts);
        btVector3 up = Sweep(from, from + btVector3(0, 0.25f, 0));
        btVector3 along = Slide(up, Bt(stride));
        btVector3 down = Sweep(along, along - btVector3(0, 0.25f + 0.2f, 0));
        at = glm::vec3(down.x(), at.y, down.z());
        capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        world.updateSingleAabb(capsule);
        // The step, then the trigger pairs it left in the manifolds.
        world.stepSimulation(kStep, 0, kStep);
        int pairs = 0;
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool trigger = (m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
                           btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (!trigger) continue;
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0) {
                    ++pairs;
                    break;
                }
        }
        benchmark::DoNotOptimize(pairs);
    }

    void Frame() {
        yaw += glm::radians(kTurnDegreesPerSecond) * kFrame;
        accumulator += kFrame;
        while (accumulator >= kStep - 1e-7f) {
            accumulator -= kStep;
            FixedStep();
        }
        // The player's pick, door and lock rays from the eye along its view.
        glm::vec3 eye = at + glm::vec3(0, eyeHeight, 0);
        glm::vec3 view(std::sin(yaw), -0.1f, std::cos(yaw));
        benchmark::DoNotOptimize(Ray(eye, view, 3.0f, Layers::DefaultRaycastLayers));
        benchmark::DoNotOptimize(Ray(eye, view, 3.0f, doorMask));
        benchmark::DoNotOptimize(Ray(eye, view, 3.0f, lockMask));
        // The enemy's two sight rays, then its chase target and the crowd.
        const dtCrowdAgent* ag = crowd->getAgent(agent);
        glm::vec3 enemy(ag->npos[0], ag->npos[1], ag->npos[2]);
        glm::vec3 toPlayer = at - enemy;
        for (uint32_t mask : sightMasks)
            benchmark::DoNotOptimize(Ray(enemy + glm::vec3(0, 1, 0), toPlayer, 30.0f, mask));
        const float extents[3] = {1.5f, 2.0f, 1.5f};
        dtPolyRef ref = 0;
        float onMesh[3];
        query->findNearestPoly(&at.x, extents, &filter, &ref, onMesh);
        glm::vec3 snapped(onMesh[0], onMesh[1], onMesh[2]);
        // Once it has been in catch range the enemy holds still within its stopping distance of
        // the player, as ours does; a request is only for a target that moved.
        float apart = glm::distance(enemy, snapped);
        if (apart < EnemyControl::kCatchDistance) stopsNear = true;
        if (stopsNear && apart <= EnemyControl::kCatchStopDistance) {
            if (hasTarget) {
                crowd->resetMoveTarget(agent);
                dtCrowdAgent* held = crowd->getEditableAgent(agent);
                for (float* v : {held->vel, held->nvel, held->dvel}) v[0] = v[1] = v[2] = 0.0f;
                hasTarget = false;
            }
        } else if (ref && (!hasTarget || glm::length(snapped - target) >= 0.05f)) {
            crowd->requestMoveTarget(agent, ref, onMesh);
            target = snapped;
            hasTarget = true;
        }
        crowd->update(kFrame, nullptr);
        for (btRigidBody* part : enemyParts) {
            btTransform t = part->getWorldTransform();
            t.setOrigin(btVector3(ag->npos[0], t.getOrigin().y(), ag->npos[2]));
            part->setWorldTransform(t);
        }
    }
};

// ---- the benchmarks -----------------------------------------------------------------------------

// The program's one house, loaded once per renderer setting and kept for every benchmark.
inline ChasePlan plan;
inline OurLevel& Ours(bool withRenderer = false) {
    static OurLevel* level = nullptr;
    static bool renderer = false;
    if (!level || renderer != withRenderer) {
        delete level;
        level = nullptr;
        level = new OurLevel(plan, withRenderer);
        renderer = withRenderer;
    }
    return *level;
}

inline void ReportChase(benchmark::State& state, OurLevel& ours) {
    state.counters["chasing"] = ours.enemy->isChasing ? 1 : 0;
    state.counters["enemy_to_player_m"] = glm::distance(ours.enemy->transform().position(), ours.PlayerAt());
}

// Our frame: game logic, physics, navigation, animation, audio and interface.
inline void OursFrame(benchmark::State& state) {
    OurLevel& ours = Ours(false);
    for (auto _ : state) ours.Frame();
    ReportChase(state, ours);
}

// The same with the headless renderer, as `quillmoor --headless` runs it.
inline void OursWithNullRendererFrame(benchmark::State& state) {
    OurLevel& ours = Ours(true);
    for (auto _ : state) ours.Frame();
    ReportChase(state, ours);
}

// The raw copy of the house, made once from whichever of ours is loaded (the same colliders).
inline RawLevel& Raw() {
    static RawLevel* raw = nullptr;
    if (!raw) raw = new RawLevel(Ours(true));
    return *raw;
}

inline void RawFrame(benchmark::State& state) {
    RawLevel& raw = Raw();
    for (auto _ : state) raw.Frame();
}

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Ours (as `quillmoor --headless` runs it) and raw in alternating runs of 100 frames on the same
// thread, so that a machine whose load changes during the run weighs on both sides alike; the
// ratio of their CPU time per frame.
inline void Paired(benchmark::State& state) {
    constexpr int kRun = 100;
    OurLevel& ours = Ours(true);
    RawLevel& raw = Raw();
    double oursSeconds = 0.0, rawSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        for (int i = 0; i < kRun; ++i) ours.Frame();
        double t1 = ThreadCpuSeconds();
        for (int i = 0; i < kRun; ++i) raw.Frame();
        double t2 = ThreadCpuSeconds();
        oursSeconds += t1 - t0;
        rawSeconds += t2 - t1;
        frames += kRun;
    }
    state.counters["ours_us"] = 1e6 * oursSeconds / static_cast<double>(frames);
    state.counters["raw_us"] = 1e6 * rawSeconds / static_cast<double>(frames);
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0.0;
    ReportChase(state, ours);
}

// Heap allocations of our frames, leaving out the frames in which one of the enemy's timed
// sequences starts (its alert every 13.5 s, a patrol wait, a stun): those allocate their frame.
inline void Allocations(benchmark::State& state) {
    OurLevel& ours = Ours(false);
    static const bool traceAllocations = std::getenv("QM_TRACE_ALLOCS") != nullptr;
    int64_t frames = 0, steadyFrames = 0, steadyAllocs = 0, sequenceFrames = 0, sequenceAllocs = 0,
            framesWithAllocs = 0;
    for (auto _ : state) {
        bool alerted = ours.enemy->isAlerted, waiting = ours.enemy->isWaiting, dizzy = ours.enemy->isDizzy;
        int64_t before = allocations.load(std::memory_order_relaxed);
        // QM_TRACE_ALLOCS=1 prints where the counted frames allocate.
        tracing = traceAllocations;
        ours.Frame();
        tracing = false;
        int64_t n = allocations.load(std::memory_order_relaxed) - before;
        bool started = (!alerted && ours.enemy->isAlerted) || (!waiting && ours.enemy->isWaiting) ||
                       (!dizzy && ours.enemy->isDizzy);
        ++frames;
        if (started) {
            ++sequenceFrames;
            sequenceAllocs += n;
        } else {
            ++steadyFrames;
            steadyAllocs += n;
            if (n > 0) ++framesWithAllocs;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["steady_allocs"] = static_cast<double>(steadyAllocs);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames_allocating"] = static_cast<double>(framesWithAllocs);
    state.counters["sequence_start_frames"] = static_cast<double>(sequenceFrames);
    state.counters["allocs_per_sequence_start"] =
        sequenceFrames ? static_cast<double>(sequenceAllocs) / static_cast<double>(sequenceFrames) : 0.0;
    ReportChase(state, ours);
}

}  // namespace chase

// Registers BM_<name>_Ours, _OursWithNullRenderer, _RawBulletDetour, _OursOverRaw (both sides
// in turns, 3,000 frames each) and _Allocations (3,000 frames) for the house of the plan.
inline bool RegisterChaseBenchmarks(const std::string& name, ChasePlan plan) {
    chase::plan = std::move(plan);
    const std::string prefix = "BM_" + name + "_";
    benchmark::RegisterBenchmark((prefix + "Ours").c_str(), chase::OursFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "OursWithNullRenderer").c_str(), chase::OursWithNullRendererFrame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "RawBulletDetour").c_str(), chase::RawFrame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "OursOverRaw").c_str(), chase::Paired)
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "Allocations").c_str(), chase::Allocations)
        ->Iterations(3000)
        ->Unit(benchmark::kMicrosecond);
    return true;
}

}  // namespace bench
