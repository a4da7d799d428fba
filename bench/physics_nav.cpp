// Our physics and navigation calls side by side with the same work done on raw Bullet and
// Detour, on one house-sized scene: two storeys joined by stairs, about 300 static boxes,
// 20 loose boxes, the player's capsule and 8 trigger volumes. Also the navmesh bake and the
// load of a cached navmesh.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Runtime.h"

namespace {

using namespace qm;

// Axis-aligned box given by its centre and full edge lengths. Bullet's box shape wants half
// extents, so RawHouse halves size, while OurHouse passes it to BoxCollider as it is.
struct Box {
    glm::vec3 center, size;
};

// The house: 30 x 30 m, storeys at y = 0 and y = 3, rooms of 10 x 10 m with doorways.
std::vector<Box> HouseBoxes() {
    // The list is the same on every call, because the random source is seeded anew inside.
    // OurHouse and RawHouse each call this and so get the same house without sharing data.
    std::vector<Box> b;
    b.push_back({{15, -0.1f, 15}, {30, 0.2f, 30}});
    // Upper floor with a stairwell over x in [2, 7], z in [1, 3].
    b.push_back({{15, 2.9f, 22}, {30, 0.2f, 16}});
    b.push_back({{18.5f, 2.9f, 8}, {23, 0.2f, 12}});
    b.push_back({{1, 2.9f, 8}, {2, 0.2f, 12}});
    b.push_back({{4.5f, 2.9f, 8.5f}, {5, 0.2f, 11}});
    // Fifteen steps, each standing on the floor and 0.2 m taller than the last. Step i has its
    // centre at half its height, so its underside stays at y = 0. The last one, i = 14, is 3.0 m
    // tall and ends level with the top of the upper slabs (2.9 + 0.1).
    for (int i = 0; i < 15; ++i)
        b.push_back({{2.0f + 0.3f * i + 0.15f, 0.1f * (i + 1), 2}, {0.3f, 0.2f * (i + 1), 2}});
    for (float base : {0.0f, 3.0f}) {
        // Outer walls in 6 m pieces.
        for (int i = 0; i < 5; ++i) {
            // Centres fall at 3, 9, 15, 21 and 27, so five pieces of 6 m cover the whole side from
            // 0 to 30.
            float c = 3.0f + 6.0f * i;
            b.push_back({{c, base + 1.4f, 0}, {6, 2.8f, 0.2f}});
            b.push_back({{c, base + 1.4f, 30}, {6, 2.8f, 0.2f}});
            b.push_back({{0, base + 1.4f, c}, {0.2f, 2.8f, 6}});
            b.push_back({{30, base + 1.4f, c}, {0.2f, 2.8f, 6}});
        }
        // Inner walls at 10 and 20 with a 1.2 m doorway in the middle of each room side.
        for (float w : {10.0f, 20.0f})
            for (int room = 0; room < 3; ++room) {
                // Each room side becomes two pieces that stop 0.6 m short of the door's middle.
                // For room 0, lo = 0 and door = 5: the first piece runs 0 to 4.4 (centre 2.2), the
                // second 5.6 to 10 (centre 7.8), both 4.4 m long.
                float lo = room * 10.0f, door = lo + 5.0f;
                b.push_back({{(lo + door - 0.6f) * 0.5f, base + 1.4f, w}, {door - 0.6f - lo, 2.8f, 0.2f}});
                b.push_back({{(door + 0.6f + lo + 10) * 0.5f, base + 1.4f, w}, {lo + 10 - door - 0.6f, 2.8f, 0.2f}});
                b.push_back({{w, base + 1.4f, (lo + door - 0.6f) * 0.5f}, {0.2f, 2.8f, door - 0.6f - lo}});
                b.push_back({{w, base + 1.4f, (door + 0.6f + lo + 10) * 0.5f}, {0.2f, 2.8f, lo + 10 - door - 0.6f}});
            }
    }
    // Furniture along the walls of the rooms.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Slabs, stairs and walls make 108 boxes, so this loop adds 192 pieces. A rejected draw adds
    // nothing and the loop tries again, which keeps the total at exactly 300 whatever is thrown
    // away.
    while (b.size() < 300) {
        float base = u(rng) < 0.5f ? 0.0f : 3.0f;
        int rx = static_cast<int>(u(rng) * 3), rz = static_cast<int>(u(rng) * 3);
        glm::vec3 size(0.4f + u(rng), 0.4f + u(rng) * 0.8f, 0.4f + u(rng));
        float x = rx * 10.0f + 0.8f + u(rng) * 1.0f, z = rz * 10.0f + 1.5f + u(rng) * 7.0f;
        if (base == 3.0f && x < 8.0f && z < 4.0f) continue;  // keep the stairwell free
        // The doorway's middle is at 5 m along the room. Half the piece's depth is added so that
        // its edge, not its centre, stays 1.2 m away: a piece 1.0 m deep is dropped when its
        // centre is nearer than 1.7 m.
        if (std::abs(z - (rz * 10.0f + 5.0f)) < 1.2f + size.z * 0.5f) continue;  // and the doorways
        b.push_back({{x, base + size.y * 0.5f, z}, size});
    }
    return b;
}

std::vector<glm::vec3> LooseBoxes() {
    std::vector<glm::vec3> p;
    // Two rows of five on each storey. The 0.15 is half of a crate's 0.3 m edge, so crates start
    // resting on the floor. For i = 17: x = 12 + 2 * 1.5 = 15, y = 0.15 + 3 = 3.15, z = 12 + 1.5 =
    // 13.5.
    for (int i = 0; i < 20; ++i) p.push_back({12.0f + (i % 5) * 1.5f, 0.15f + (i / 10) * 3.0f, 12.0f + (i / 5 % 2) * 1.5f});
    return p;
}

std::vector<Box> TriggerBoxes() {
    std::vector<Box> t;
    // Volumes 0 to 3 are on the ground floor and 4 to 7 on the upper one, centred in the 10 m
    // rooms. Volume 1 lies at (15, 1.5, 5) and reaches from y = 0.5 to 2.5, so it encloses the
    // point where the step benchmarks stand the capsules.
    for (int i = 0; i < 8; ++i) t.push_back({{5.0f + 10.0f * (i % 3), 1.5f + 3.0f * (i / 4), 5.0f + 10.0f * (i / 3 % 3)}, {3, 2, 3}});
    return t;
}

// Rays and sweeps across the rooms at head height: some hit walls, some furniture, a few nothing.
std::vector<std::pair<glm::vec3, glm::vec3>> Rays() {
    std::vector<std::pair<glm::vec3, glm::vec3>> r;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // The count must stay 256: the cast benchmarks wrap their index with & 255, which needs a
    // power of two and a list at least that long.
    for (int i = 0; i < 256; ++i) {
        glm::vec3 o(1 + u(rng) * 28, 1.2f + (u(rng) < 0.5f ? 0 : 3), 1 + u(rng) * 28);
        float a = u(rng) * 6.283f;
        // Directions have unit length, so the raw side can turn a distance in metres into an end
        // point by plain multiplication.
        r.push_back({o, glm::normalize(glm::vec3(std::sin(a), -0.1f + 0.2f * u(rng), std::cos(a)))});
    }
    return r;
}

// ---- our side -----------------------------------------------------------------------------------

struct OurHouse {
    std::unique_ptr<Runtime> runtime;
    PhysicsWorld* physics = nullptr;
    NavSystem* nav = nullptr;
    CharacterController* player = nullptr;
    NavMeshAgent* agent = nullptr;
    std::string cache;

    OurHouse() {
        RuntimeOptions o;
        o.headless = true;
        cache = (std::filesystem::temp_directory_path() / "quillmoor-bench-navcache").string();
        // Starting from an empty folder makes the first Build below bake the mesh instead of
        // picking up one left by an earlier run.
        std::filesystem::remove_all(cache);
        runtime = std::make_unique<Runtime>(o);
        physics = &runtime->AddSystem(std::make_unique<PhysicsWorld>());
        nav = &runtime->AddSystem(std::make_unique<NavSystem>());
        // Lookup and store point to the same folder, so the mesh written by the first Build can be
        // found by the later ones in BM_NavLoadCached.
        nav->cacheFolders = {cache};
        nav->storeFolder = cache;
        for (const Box& b : HouseBoxes()) {
            GameObject* g = GameObject::Create("Wall");
            g->transform().SetPosition(b.center);
            g->AddComponent<BoxCollider>()->size = b.size;
            g->GetComponent<BoxCollider>()->Refresh();
        }
        for (const Box& b : TriggerBoxes()) {
            GameObject* g = GameObject::Create("Volume");
            g->transform().SetPosition(b.center);
            auto* c = g->AddComponent<BoxCollider>();
            c->size = b.size;
            c->isTrigger = true;
            c->Refresh();
        }
        nav->Build();  // before the bodies: they are not part of the house
        for (const glm::vec3& p : LooseBoxes()) {
            GameObject* g = GameObject::Create("Crate");
            g->transform().SetPosition(p);
            g->AddComponent<BoxCollider>()->size = glm::vec3(0.3f);
            g->GetComponent<BoxCollider>()->Refresh();
            g->AddComponent<Rigidbody>();
        }
        GameObject* p = GameObject::Create("Player");
        p->transform().SetPosition({15, 1.0f, 5});
        player = p->AddComponent<CharacterController>();
        player->radius = 0.4f;
        player->height = 1.8f;
        player->Refresh();
        GameObject* e = GameObject::Create("Enemy");
        e->transform().SetPosition({5, 0, 25});
        agent = e->AddComponent<NavMeshAgent>();
        for (int i = 0; i < 200; ++i) runtime->Frame(0.02f);  // let the crates settle and sleep
    }
};

// Built on the first call and kept until exit. The library may run a benchmark function several
// times to settle its iteration count, so setup must not repeat. State such as the player's
// position carries over from one benchmark to the next.
OurHouse& Ours() {
    static OurHouse h;
    return h;
}

// ---- raw side -----------------------------------------------------------------------------------

struct RawHouse {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Bullet's capsule height is the distance between the two sphere centres. The full height is
    // 1.0 + 2 * 0.4 = 1.8 m, equal to the player's on our side.
    btCapsuleShape capsuleShape{0.4f, 1.0f};
    btRigidBody* capsule = nullptr;
    dtNavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;

    // Creates a body, adds it to the world and keeps both body and shape alive in the vectors.
    // Moving the unique_ptr leaves the shape at its address, so the pointer already held by the
    // body stays good. Mass 0 means static and needs no inertia.
    btRigidBody* Add(const glm::vec3& at, std::unique_ptr<btCollisionShape> shape, float mass, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin({at.x, at.y, at.z});
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // Bullet's own groups: static objects never pair with each other.
        world.addRigidBody(body.get());
        // A sleeping body is left out of the per-step bounding box update, which
        // setForceUpdateAllAabbs(false) limits to active objects.
        if (mass == 0) body->forceActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    RawHouse() {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        auto box = [](glm::vec3 s) { return std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z) * 0.5f); };
        for (const Box& b : HouseBoxes()) Add(b.center, box(b.size), 0, btCollisionObject::CF_STATIC_OBJECT);
        for (const Box& b : TriggerBoxes())
            Add(b.center, box(b.size), 0, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        for (const glm::vec3& p : LooseBoxes()) Add(p, box(glm::vec3(0.3f)), 1.0f, 0);
        capsule = new btRigidBody(0, nullptr, &capsuleShape);
        capsule->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), {15, 1.0f, 5}));
        // Keeps the capsule active even when it stands still. Bullet skips a pair when both
        // objects are inactive, so contacts with the sleeping trigger volumes depend on this.
        capsule->forceActivationState(DISABLE_DEACTIVATION);
        // A kinematic object gets no pairs with static triggers in Bullet's groups: give the
        // capsule the dynamic group so it meets them, as ours does.
        world.addRigidBody(capsule, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // With zero substeps allowed, Bullet takes one step of exactly the time passed in. These
        // 200 steps are 4 seconds of simulation, as many as OurHouse runs.
        for (int i = 0; i < 200; ++i) world.stepSimulation(0.02f, 0, 0.02f);

        // The same mesh our side baked, and a crowd with one agent as ours has.
        const NavMesh& ours = Ours().nav->mesh();
        (void)ours;
        // Reads the scene that OurHouse created, so the call to Ours() above must come first. It
        // also means that the static behind Ours() is complete before this one and is destroyed
        // after it.
        NavGeometry g = NavSystem::GatherScene(Layers::AllLayers);
        std::vector<uint8_t> data = NavMeshBuilder::Bake(g, NavBakeSettings{});
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which releases it with Detour's own
        // dtFree. It therefore has to come from dtAlloc; the vector's memory would not do and is
        // gone when the constructor returns.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, data.data(), data.size());
        mesh = dtAllocNavMesh();
        mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
        crowd = dtAllocCrowd();
        crowd->init(32, 2.0f, mesh);
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 1.8f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 0.4f * 12;
        p.pathOptimizationRange = 0.4f * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        float at[3] = {5, 0, 25};
        // The first agent added gets index 0, which BM_AgentUpdate_RawDetour relies on.
        crowd->addAgent(at, &p);
    }
    // Bodies leave the world before they are freed, since the world is destroyed after them and
    // would otherwise still hold dead pointers. The crowd uses the mesh and so goes before it.
    ~RawHouse() {
        world.removeRigidBody(capsule);
        delete capsule;
        for (auto& b : bodies) world.removeRigidBody(b.get());
        dtFreeCrowd(crowd);
        dtFreeNavMesh(mesh);
    }
};

RawHouse& Raw() {
    static RawHouse h;
    return h;
}

const std::vector<std::pair<glm::vec3, glm::vec3>>& RayList() {
    static auto r = Rays();
    return r;
}

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// ---- ray casts ----------------------------------------------------------------------------------

void BM_Raycast_Ours(benchmark::State& state) {
    // Physics::Raycast is static and takes no world, so the house has to exist before the loop.
    // Building it here also keeps that cost out of the timing.
    Ours();
    const auto& rays = RayList();
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const auto& r = rays[i++ & 255];
        benchmark::DoNotOptimize(Physics::Raycast(r.first, r.second, hit, 20.0f));
    }
}
BENCHMARK(BM_Raycast_Ours);

void BM_Raycast_RawBullet(benchmark::State& state) {
    RawHouse& raw = Raw();
    const auto& rays = RayList();
    size_t i = 0;
    for (auto _ : state) {
        const auto& r = rays[i++ & 255];
        // Bullet takes two end points instead of a direction and length; 20 m matches the distance
        // given to our call.
        btVector3 from = Bt(r.first), to = Bt(r.first + r.second * 20.0f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        raw.world.rayTest(from, to, cb);
        benchmark::DoNotOptimize(cb.hasHit());
    }
}
BENCHMARK(BM_Raycast_RawBullet);

// ---- sphere casts -------------------------------------------------------------------------------

void BM_SphereCast_Ours(benchmark::State& state) {
    Ours();
    const auto& rays = RayList();
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const auto& r = rays[i++ & 255];
        benchmark::DoNotOptimize(Physics::SphereCast(r.first, 0.3f, r.second, hit, 5.0f, Layers::AllLayers,
                                                     QueryTriggerInteraction::Ignore));
    }
}
BENCHMARK(BM_SphereCast_Ours);

void BM_SphereCast_RawBullet(benchmark::State& state) {
    RawHouse& raw = Raw();
    const auto& rays = RayList();
    size_t i = 0;
    btSphereShape sphere(0.3f);
    for (auto _ : state) {
        const auto& r = rays[i++ & 255];
        btVector3 from = Bt(r.first), to = Bt(r.first + r.second * 5.0f);
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        raw.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        benchmark::DoNotOptimize(cb.hasHit());
    }
}
BENCHMARK(BM_SphereCast_RawBullet);

// ---- the mover ----------------------------------------------------------------------------------

// Walking circles on the ground floor of the middle room at 4.2 m/s, one fixed step per move.
glm::vec3 Stride(int64_t i) {
    // One full turn takes 200 steps. Each step covers 4.2 * 0.02 = 0.084 m, so a turn is 16.8 m
    // long. For i = 50 the angle is a quarter turn and the stride is about (0, -0.2, 0.084); the
    // constant -0.2 presses the mover to the floor.
    float a = static_cast<float>(i % 200) / 200.0f * 6.283f;
    return glm::vec3(std::cos(a) * 4.2f * 0.02f, -0.2f, std::sin(a) * 4.2f * 0.02f);
}

void BM_MoverMove_Ours(benchmark::State& state) {
    OurHouse& h = Ours();
    h.player->transform().SetPosition({15, 1.0f, 5});
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.player->Move(Stride(i++)));
        // Runs once in 64 moves, so its cost is spread thinly over them.
        if ((i & 63) == 0) h.physics->AfterPhysicsStep();  // hand its contacts out, as each step does
    }
}
BENCHMARK(BM_MoverMove_Ours);

// Any mover must pass through itself and through triggers.
bool Solid(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
    // Bullet stores the collision object in its broadphase proxy. Overriding needsCollision with
    // this test replaces the usual group and mask check altogether.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// The Bullet calls one move of ours makes on flat ground: a contact test for overlaps, then the
// up, along and down sweeps of the capsule.
void BM_MoverMove_RawBullet(benchmark::State& state) {
    RawHouse& raw = Raw();
    btVector3 at(15, 1.0f, 5);
    btCapsuleShape shape(0.4f, 1.0f);
    // The probe is never added to the world. The capsule that queries could run into is
    // raw.capsule, which is why that one is passed as self in both callbacks.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    struct NoContacts : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            return 0;
        }
    } contacts;
    contacts.self = raw.capsule;
    struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        const btCollisionObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* p) const override { return Solid(p, self); }
    };
    // Returns where the capsule stops: the full target if nothing is hit, else the point at the
    // hit fraction. Sweeping down from y = 1.3 to 0.8 over a floor at 0, the 0.9 m half height
    // touches at y = 0.9, a fraction of 0.8, leaving margins aside.
    auto sweep = [&](const btVector3& from, const btVector3& to) {
        NotMe cb(from, to);
        cb.self = raw.capsule;
        raw.world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        return cb.hasHit() ? from.lerp(to, cb.m_closestHitFraction) : to;
    };
    int64_t i = 0;
    for (auto _ : state) {
        glm::vec3 d = Stride(i++);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        raw.world.contactTest(&probe, contacts);
        btVector3 up = sweep(at, at + btVector3(0, 0.3f, 0));
        btVector3 along = sweep(up, up + btVector3(d.x, 0, d.z));
        // The 0.5 m undoes the 0.3 m rise and adds the 0.2 m downward part of the stride, which
        // the sweep along leaves out.
        btVector3 down = sweep(along, along - btVector3(0, 0.5f, 0));
        // Height is set back to 1.0 so that each iteration starts alike and no drift builds up;
        // only x and z carry on.
        at = btVector3(down.x(), 1.0f, down.z());
        // and the capsule's collision object follows it
        raw.capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Setting the transform does not touch the broadphase. Without this update, queries would
        // go on looking for the capsule at its old place.
        raw.world.updateSingleAabb(raw.capsule);
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_MoverMove_RawBullet);

// ---- the physics step ---------------------------------------------------------------------------

// Both capsules stand in the same place, inside a trigger volume, for the step benchmarks.
const glm::vec3 kStandingAt(15.0f, 1.0f, 5.0f);

void BM_PhysicsStep_Ours(benchmark::State& state) {
    OurHouse& h = Ours();
    h.player->transform().SetPosition(kStandingAt);
    for (auto _ : state) {
        h.physics->PhysicsStep(0.02f);
        // Follows the step directly, so the timing includes handing out the contacts, the
        // counterpart of the manifold walk on the raw side.
        h.physics->AfterPhysicsStep();
    }
}
BENCHMARK(BM_PhysicsStep_Ours);

// stepSimulation and the walk over the manifolds that finds trigger contacts.
void BM_PhysicsStep_RawBullet(benchmark::State& state) {
    RawHouse& raw = Raw();
    // The mover benchmark leaves the capsule wherever its walk ended, so it is put back before
    // timing.
    raw.capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(kStandingAt)));
    raw.world.updateSingleAabb(raw.capsule);
    for (auto _ : state) {
        raw.world.stepSimulation(0.02f, 0, 0.02f);
        int touching = 0;
        for (int m = 0; m < raw.dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* pm = raw.dispatcher.getManifoldByIndexInternal(m);
            // Either body may be the trigger, so the flags of both are combined before the bit is
            // tested.
            bool trigger = (pm->getBody0()->getCollisionFlags() | pm->getBody1()->getCollisionFlags()) &
                           btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (!trigger) continue;
            // Bullet keeps contact points that are still slightly apart, with a positive distance.
            // Only those at zero or below count as touching.
            for (int c = 0; c < pm->getNumContacts(); ++c) touching += pm->getContactPoint(c).getDistance() <= 0;
        }
        benchmark::DoNotOptimize(touching);
    }
}
BENCHMARK(BM_PhysicsStep_RawBullet);

// ---- the agent ----------------------------------------------------------------------------------

// One agent walking between two rooms of the ground floor, turning back each time it arrives.
const glm::vec3 kEnds[2] = {{5, 0, 25}, {25, 0, 5}};

void BM_AgentUpdate_Ours(benchmark::State& state) {
    OurHouse& h = Ours();
    int leg = 1;
    // The agent may stand anywhere on its route after an earlier run, so the first leg can be
    // shorter than the rest.
    h.agent->SetDestination(kEnds[leg]);
    int legs = 0;
    for (auto _ : state) {
        // Advances navigation alone, by a 60 Hz frame, without the other work of Runtime::Frame.
        h.nav->AdvanceFrame(1.0f / 60.0f);
        if (h.agent->hasArrived()) {
            // The exclusive or flips the index between 1 and 0, so the agent turns back to the
            // other end.
            h.agent->SetDestination(kEnds[leg ^= 1]);
            ++legs;
        }
    }
    state.counters["legs"] = legs;
}
BENCHMARK(BM_AgentUpdate_Ours);

void BM_AgentUpdate_RawDetour(benchmark::State& state) {
    RawHouse& raw = Raw();
    int leg = 1;
    // Half extents: the search for the nearest polygon covers a box of 3 x 4 x 3 m around the
    // target.
    const float ext[3] = {1.5f, 2.0f, 1.5f};
    dtQueryFilter filter;
    auto target = [&](const glm::vec3& p) {
        dtPolyRef ref;
        float nearest[3];
        // Detour wants three floats in a row, which is how glm::vec3 lays out x, y and z.
        raw.crowd->getNavMeshQuery()->findNearestPoly(&p.x, ext, &filter, &ref, nearest);
        raw.crowd->requestMoveTarget(0, ref, nearest);
    };
    target(kEnds[leg]);
    int legs = 0;
    for (auto _ : state) {
        raw.crowd->update(1.0f / 60.0f, nullptr);
        const dtCrowdAgent* ag = raw.crowd->getAgent(0);
        glm::vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
        // Measured in three dimensions, so any gap between the mesh surface and the target's y = 0
        // uses up part of the 0.3 m.
        if (glm::length(at - kEnds[leg]) < 0.3f) {
            target(kEnds[leg ^= 1]);
            ++legs;
        }
    }
    state.counters["legs"] = legs;
}
BENCHMARK(BM_AgentUpdate_RawDetour);

// ---- the navigation mesh ------------------------------------------------------------------------

void BM_NavBake(benchmark::State& state) {
    Ours();
    // Gathered once outside the loop, so the figure is for the bake alone. BM_NavLoadCached, in
    // contrast, times the whole of Build.
    NavGeometry g = NavSystem::GatherScene(Layers::AllLayers);
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Bake(g, NavBakeSettings{}));
}
// A fixed count of five replaces the library's own search for an iteration count.
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->Iterations(5);

// A level load with the mesh in the cache: gather the colliders, hash, read, initialise.
void BM_NavLoadCached(benchmark::State& state) {
    OurHouse& h = Ours();
    for (auto _ : state) {
        h.nav->Build();
        // A mesh that was baked again would give a time for the wrong work, so the run is reported
        // as an error instead.
        if (!h.nav->lastBuild().fromCache) state.SkipWithError("the mesh was not in the cache");
    }
}
BENCHMARK(BM_NavLoadCached)->Unit(benchmark::kMillisecond);

}  // namespace

// Benchmarks can be filtered on the command line and run alone, since each one gets its house
// through Ours() or Raw() and depends on no other having run.
BENCHMARK_MAIN();
