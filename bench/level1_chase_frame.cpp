// One frame of level 1 headless while the player walks circles in the hall and the enemy chases:
// our whole frame (game logic, physics, navigation, animation, audio, interface), side by side
// with the raw Bullet and Detour calls the same frame makes, on the same house; and the heap
// allocations of our frames outside the frames in which a timed sequence starts.
//
// The raw side replays, per 1/60 s frame, what our code path asks of the libraries:
//   every fixed step (0.02 s): the player's ground sphere sweep; the capsule mover's overlap test
//     and its up, along and down sweeps; stepSimulation; a walk over the contact manifolds for
//     trigger pairs;
//   every frame: the player's three screen-centre rays, the enemy's two sight rays, the nearest
//     polygon to the chase target, a move request when the target moved, and the crowd update;
//     the enemy's two kinematic shapes follow the agent.
// Its capsule walks the same circle as ours and its agent chases that capsule.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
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
#include "game/player/FirstPersonController.h"
#include "game/world/EnemyControl.h"

using bench::allocations;

namespace {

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

    explicit OurLevel(bool withRenderer) {
        dir = (std::filesystem::temp_directory_path() / "quillmoor-bench-level1").string();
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
        auto& nav = rt.AddSystem(std::make_unique<NavSystem>());
        nav.cacheFolders = {o.assetsDir + "/navcache", dir + "/navcache"};
        nav.storeFolder = dir + "/navcache";
        nav.walkableLayers =
            Layers::AllLayers & ~Layers::GetMask({"DoorMainLayer", "LockLayer", "Ignore Raycast"});
        rt.AddSystem(std::make_unique<AnimSystem>());
        rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        if (withRenderer) rt.AddSystem<Renderer>(Renderer::Create(nullptr));
        rt.scenes().LoadBuildList(o.assetsDir);
        if (!rt.scenes().LoadNow("1")) std::abort();
        rt.RunFrames(2);
        player = GameObject::FindWithTag("Player")->GetComponent<FirstPersonController>();
        enemy = GameObject::FindWithTag("Enemy")->GetComponent<EnemyControl>();
        // The chase goes on without a catch: a won level is never caught, but chased all the same.
        player->levelWon = true;
        // Bring the enemy down into the hall, behind the player, and let it see the player.
        enemy->navAgent->Warp({-2.5f, 0.0f, 0.5f});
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

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Any query of the mover passes through the mover itself and through triggers.
bool Solid(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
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
    btSphereShape groundSphere{0.35f};
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtCrowd* crowd = nullptr;
    int agent = -1;
    glm::vec3 target{0.0f};
    glm::vec3 at{0.0f};  // the capsule's centre
    float yaw = 0.0f;    // radians
    float accumulator = 0.0f;
    float eyeHeight = 0.82f;

    btRigidBody* Add(const btTransform& pose, std::unique_ptr<btCollisionShape> shape, float mass,
                     int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            world.addRigidBody(body.get());
            if (mass == 0) body->forceActivationState(ISLAND_SLEEPING);
        }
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
                btRigidBody* body = Add(pose, std::move(shape), mass, flags);
                if (isMover) {
                    capsule = body;
                    auto* cc = static_cast<CharacterController*>(c);
                    moverShape = std::make_unique<btCapsuleShape>(cc->radius, cc->height - 2 * cc->radius);
                    at = o->transform().TransformPoint(s.center);
                }
                if (isEnemy) enemyParts.push_back(body);
            }
        }
        yaw = std::atan2(ours.player->transform().forward().x, ours.player->transform().forward().z);
        for (int i = 0; i < 50; ++i) world.stepSimulation(kStep, 0, kStep);

        // The mesh our level loaded, and a crowd with one agent set up as ours is.
        const NavMesh& ourMesh = GetNav(ours).mesh();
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
    static NavSystem& GetNav(OurLevel& ours) { return *ours.runtime->GetSystem<NavSystem>(); }

    btVector3 Sweep(const btVector3& from, const btVector3& to) {
        struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;
            const btCollisionObject* self = nullptr;
            bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
        } cb(from, to);
        cb.self = capsule;
        world.convexSweepTest(moverShape.get(), btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        return cb.hasHit() ? from.lerp(to, cb.m_closestHitFraction) : to;
    }
    bool Ray(const glm::vec3& from, const glm::vec3& dir, float length) {
        btVector3 a = Bt(from), b = Bt(from + glm::normalize(dir) * length);
        btCollisionWorld::ClosestRayResultCallback cb(a, b);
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
        } ground(from, from - btVector3(0, 0.9f, 0));
        ground.self = capsule;
        world.convexSweepTest(&groundSphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), from - btVector3(0, 0.9f, 0)), ground,
                              0.0f);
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
        btVector3 along = Sweep(up, up + Bt(stride));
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
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(Ray(eye, view, 3.0f));
        // The enemy's two sight rays, then its chase target and the crowd.
        const dtCrowdAgent* ag = crowd->getAgent(agent);
        glm::vec3 enemy(ag->npos[0], ag->npos[1], ag->npos[2]);
        glm::vec3 toPlayer = at - enemy;
        benchmark::DoNotOptimize(Ray(enemy + glm::vec3(0, 1, 0), toPlayer, 30.0f));
        benchmark::DoNotOptimize(Ray(enemy + glm::vec3(0, 1, 0), toPlayer, 30.0f));
        const float extents[3] = {1.5f, 2.0f, 1.5f};
        dtPolyRef ref = 0;
        float onMesh[3];
        query->findNearestPoly(&at.x, extents, &filter, &ref, onMesh);
        glm::vec3 snapped(onMesh[0], onMesh[1], onMesh[2]);
        if (ref && glm::length(snapped - target) >= 0.05f) {
            crowd->requestMoveTarget(agent, ref, onMesh);
            target = snapped;
        }
        crowd->update(kFrame, nullptr);
        for (btRigidBody* part : enemyParts) {
            btTransform t = part->getWorldTransform();
            t.setOrigin(btVector3(ag->npos[0], t.getOrigin().y(), ag->npos[2]));
            part->setWorldTransform(t);
        }
    }
};

OurLevel& Ours(bool withRenderer = false) {
    static OurLevel* level = nullptr;
    static bool renderer = false;
    if (!level || renderer != withRenderer) {
        delete level;
        level = nullptr;
        level = new OurLevel(withRenderer);
        renderer = withRenderer;
    }
    return *level;
}

void ReportChase(benchmark::State& state, OurLevel& ours) {
    state.counters["chasing"] = ours.enemy->isChasing ? 1 : 0;
    state.counters["enemy_to_player_m"] = glm::distance(ours.enemy->transform().position(), ours.PlayerAt());
}

// Our frame: game logic, physics, navigation, animation, audio and interface.
void BM_Level1ChaseFrame_Ours(benchmark::State& state) {
    OurLevel& ours = Ours(false);
    for (auto _ : state) ours.Frame();
    ReportChase(state, ours);
}
BENCHMARK(BM_Level1ChaseFrame_Ours)->Unit(benchmark::kMicrosecond);

// The same with the headless renderer, as `quillmoor --headless` runs it.
void BM_Level1ChaseFrame_OursWithNullRenderer(benchmark::State& state) {
    OurLevel& ours = Ours(true);
    for (auto _ : state) ours.Frame();
    ReportChase(state, ours);
}
BENCHMARK(BM_Level1ChaseFrame_OursWithNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_Level1ChaseFrame_RawBulletDetour(benchmark::State& state) {
    static RawLevel* raw = new RawLevel(Ours(false));
    for (auto _ : state) raw->Frame();
}
BENCHMARK(BM_Level1ChaseFrame_RawBulletDetour)->Unit(benchmark::kMicrosecond);

// Heap allocations of our frames, leaving out the frames in which one of the enemy's timed
// sequences starts (its alert every 13.5 s, a patrol wait, a stun): those allocate their frame.
void BM_Level1ChaseFrame_Allocations(benchmark::State& state) {
    OurLevel& ours = Ours(false);
    int64_t frames = 0, steadyFrames = 0, steadyAllocs = 0, sequenceFrames = 0, sequenceAllocs = 0,
            framesWithAllocs = 0;
    for (auto _ : state) {
        bool alerted = ours.enemy->isAlerted, waiting = ours.enemy->isWaiting, dizzy = ours.enemy->isDizzy;
        int64_t before = allocations.load(std::memory_order_relaxed);
        // QM_TRACE_ALLOCS=1 prints where steady frames allocate (past the warm-up).
        bench::tracing = frames > 200 && std::getenv("QM_TRACE_ALLOCS");
        ours.Frame();
        bench::tracing = false;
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
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames_allocating"] = static_cast<double>(framesWithAllocs);
    state.counters["sequence_start_frames"] = static_cast<double>(sequenceFrames);
    state.counters["allocs_per_sequence_start"] =
        sequenceFrames ? static_cast<double>(sequenceAllocs) / static_cast<double>(sequenceFrames) : 0.0;
    ReportChase(state, ours);
}
BENCHMARK(BM_Level1ChaseFrame_Allocations)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
