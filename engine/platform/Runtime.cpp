#include "engine/platform/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace qm {

namespace {
Runtime* current = nullptr;
constexpr int kPhaseFixed = 0, kPhaseUpdate = 1, kPhaseLate = 2;
constexpr uint32_t kPhaseBits[3] = {HookFixedUpdate, HookUpdate, HookLateUpdate};
constexpr double kMaxAccumulated = 0.25;  // at most this much scaled time of fixed steps per frame

template <class T, class Pred>
void Compact(std::vector<T>& v, Pred dead) {
    v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
}
}  // namespace

struct Runtime::Impl {
    std::vector<std::unique_ptr<GameObject>> owned;
    // Components whose hook runs in each phase; nulled on removal and compacted at the end of frame.
    std::vector<Component*> phase[3];
    bool phaseHoles[3] = {false, false, false};
    std::vector<Component*> pendingStart;

    // Everything kept past the current call holds its object through a Ref: once the object is
    // destroyed the entry reads empty, even if a new object is later built at the same address.
    struct SeqEntry {
        uint32_t id;
        Ref<Component> owner;
        Sequence::Handle handle;
        bool running = false;
        bool stopRequested = false;
    };
    std::vector<SeqEntry> sequences;
    uint32_t nextSeqId = 1;
    bool seqHoles = false;

    struct CallEntry {
        Ref<Component> owner;
        void (Component::*method)();
        double due;
        float rate;
        bool dead = false;
    };
    std::vector<CallEntry> calls;
    bool callHoles = false;

    struct DestroyEntry {
        Ref<GameObject> obj;
        Ref<Component> comp;
        double at;
    };
    std::vector<DestroyEntry> timedDestroys;
    std::vector<Ref<GameObject>> endOfFrameObjects;
    std::vector<Ref<Component>> endOfFrameComponents;
    // What EndOfFrameDestroy is working through, swapped with the lists above so that both keep
    // their room.
    std::vector<Ref<GameObject>> dueObjects;
    std::vector<Ref<Component>> dueComponents;
    // The children of the objects DestroyNow is inside of, one run per level of the tree.
    std::vector<Transform*> childStack;

    double fixedAccumulator = 0.0;
};

Runtime::Runtime(RuntimeOptions options)
    : opts(std::move(options)), impl(std::make_unique<Impl>()), sceneManager(std::make_unique<SceneManager>()),
      rng(opts.seed) {
    if (current) throw std::logic_error("only one Runtime may exist at a time");
    current = this;
    Time::Reset();
    Time::SetTimeScale(1.0f);
    Log::SetTracing(opts.trace);
    for (auto& p : impl->phase) p.reserve(4096);
    impl->pendingStart.reserve(1024);
    impl->sequences.reserve(256);
    impl->calls.reserve(256);
    // A destroy during play (an item used up, a pane broken) allocates nothing.
    constexpr size_t kTypicalDestroys = 64;
    impl->timedDestroys.reserve(kTypicalDestroys);
    impl->endOfFrameObjects.reserve(kTypicalDestroys);
    impl->endOfFrameComponents.reserve(kTypicalDestroys);
    impl->dueObjects.reserve(kTypicalDestroys);
    impl->dueComponents.reserve(kTypicalDestroys);
    impl->childStack.reserve(kTypicalDestroys * 4);
    graveyard.reserve(kTypicalDestroys);
    componentGraveyard.reserve(kTypicalDestroys);
}

Runtime::~Runtime() {
    // Destroy objects while services still exist (colliders leave the physics world, etc.).
    for (GameObject* o : std::vector<GameObject*>(objectList))
        if (o->IsAlive() && !o->transform().parent()) DestroyNow(o);
    for (auto& s : impl->sequences)
        if (s.handle) s.handle.destroy();
    impl->sequences.clear();
    impl->owned.clear();
    graveyard.clear();
    componentGraveyard.clear();
    while (!systems.empty()) systems.pop_back();  // reverse order of registration
    current = nullptr;
}

Runtime& Runtime::Get() {
    assert(current && "no Runtime exists");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

void Runtime::Trace(const std::string& line) const { Log::Trace(line); }

// ---- objects -------------------------------------------------------------------------------

GameObject* Runtime::CreateObject(std::string name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    impl->owned.push_back(std::move(obj));
    objectList.push_back(raw);
    return raw;
}

void Runtime::ActivateObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        if (!o->IsAlive() || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components.size() && o->activeInHierarchy(); ++i)
            o->ActivateComponent(*o->components[i]);
    }
}

void Runtime::QueueDestroy(GameObject* obj, double atTime) {
    if (atTime <= Time::timeAsDouble())
        impl->endOfFrameObjects.emplace_back(obj);
    else
        impl->timedDestroys.push_back({obj, nullptr, atTime});
}

void Runtime::QueueDestroy(Component* comp, double atTime) {
    if (atTime <= Time::timeAsDouble())
        impl->endOfFrameComponents.emplace_back(comp);
    else
        impl->timedDestroys.push_back({nullptr, comp, atTime});
}

size_t Runtime::PendingDeferredCount() const {
    size_t n = impl->timedDestroys.size() + impl->endOfFrameObjects.size();
    n += impl->endOfFrameComponents.size();
    for (auto& c : impl->calls) n += c.dead ? 0 : 1;
    for (auto& s : impl->sequences) n += s.handle ? 1 : 0;
    return n;
}

void Runtime::DestroyNow(GameObject* obj) {
    if (!obj->IsAlive()) return;
    // Children first so each one is told while its parent still exists. Their list changes as
    // each goes, so walk a copy, kept on a stack shared by every level of the tree.
    auto& stack = impl->childStack;
    const auto& children = obj->transform().Children();
    const size_t first = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t last = stack.size();
    for (size_t i = first; i < last; ++i) DestroyNow(&stack[i]->gameObject());
    stack.resize(first);
    if (obj->activeInHierarchy()) NotifyObjectDeactivating(*obj);
    for (auto& c : obj->components) {
        if (c->enabledInWorld) {
            c->enabledInWorld = false;
            OnComponentDeactivated(*c);
            c->OnDisable();
        }
    }
    for (auto& c : obj->components) {
        if (!c->destroyed) {
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
            StopSequencesOf(*c);
            CancelCalls(*c, nullptr);
            c->MarkDead();
        }
    }
    obj->activeInHierarchyFlag = false;
    if (Transform* p = obj->transform().parent()) p->RemoveChild(&obj->transform());
    obj->transform().parentPtr = nullptr;
    obj->MarkDead();
    objectList.erase(std::remove(objectList.begin(), objectList.end(), obj), objectList.end());
    auto& owned = impl->owned;
    for (size_t i = 0; i < owned.size(); ++i) {
        if (owned[i].get() == obj) {
            // Keep memory until the end of the frame so pointers taken this frame stay readable.
            std::swap(owned[i], owned.back());
            graveyard.push_back(std::move(owned.back()));
            owned.pop_back();
            break;
        }
    }
}

void Runtime::DestroySceneObjects() {
    for (GameObject* o : std::vector<GameObject*>(objectList))
        if (o->IsAlive() && !o->transform().parent() && !o->survivesLoad()) DestroyNow(o);
    DropDeferredOfDestroyed();
}

void Runtime::DropDeferredOfDestroyed() {
    Compact(impl->timedDestroys, [](const Impl::DestroyEntry& d) { return !d.obj && !d.comp; });
    Compact(impl->endOfFrameObjects, [](const Ref<GameObject>& o) { return !o; });
    Compact(impl->endOfFrameComponents, [](const Ref<Component>& c) { return !c; });
}

// ---- phase lists ---------------------------------------------------------------------------

void Runtime::OnComponentActivated(Component& c) {
    if (!c.started) {
        if (c.hooks & HookStart || c.hooks & (HookFixedUpdate | HookUpdate | HookLateUpdate))
            impl->pendingStart.push_back(&c);
        else
            c.started = true;
        return;
    }
    for (int p = 0; p < 3; ++p) {
        if ((c.hooks & kPhaseBits[p]) && c.phaseSlots[p] < 0) {
            c.phaseSlots[p] = static_cast<int>(impl->phase[p].size());
            impl->phase[p].push_back(&c);
        }
    }
}

void Runtime::OnComponentDeactivated(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c.phaseSlots[p] >= 0) {
            impl->phase[p][static_cast<size_t>(c.phaseSlots[p])] = nullptr;
            c.phaseSlots[p] = -1;
            impl->phaseHoles[p] = true;
        }
    }
    // Deactivating stops the behaviour's sequences and delayed calls, as players expect.
    StopSequencesOf(c);
    CancelCalls(c, nullptr);
}

void Runtime::NotifyObjectDeactivating(GameObject& obj) {
    for (auto& s : systems) s->OnObjectDeactivating(obj);
}

// ---- sequences and delayed calls -----------------------------------------------------------

uint32_t Runtime::AdoptSequence(Component& owner, Sequence::Handle h) {
    uint32_t id = impl->nextSeqId++;
    if (impl->nextSeqId == 0) impl->nextSeqId = 1;
    h.promise().id = id;
    impl->sequences.push_back({id, Ref<Component>(&owner), h});
    return id;
}

void Runtime::StopSequence(Component& owner, uint32_t id) {
    for (auto& s : impl->sequences) {
        if (s.id == id && s.owner == &owner && s.handle) {
            if (s.running) {
                s.stopRequested = true;
            } else {
                s.handle.destroy();
                s.handle = {};
                impl->seqHoles = true;
            }
        }
    }
}

void Runtime::StopSequencesOf(Component& owner) {
    for (auto& s : impl->sequences) {
        if (s.owner == &owner && s.handle) {
            if (s.running) {
                s.stopRequested = true;
            } else {
                s.handle.destroy();
                s.handle = {};
                impl->seqHoles = true;
            }
        }
    }
}

void Runtime::ScheduleCall(Component& owner, void (Component::*method)(), float delay, float rate) {
    double due = Time::timeAsDouble() + std::max(0.0f, delay);
    impl->calls.push_back({Ref<Component>(&owner), method, due, rate});
}

void Runtime::CancelCalls(Component& owner, void (Component::*method)()) {
    for (auto& c : impl->calls) {
        if (!c.dead && c.owner == &owner && (method == nullptr || c.method == method)) {
            c.dead = true;
            impl->callHoles = true;
        }
    }
}

bool Runtime::HasCalls(const Component& owner) const {
    for (auto& c : impl->calls)
        if (!c.dead && c.owner == &owner) return true;
    return false;
}

// ---- the frame -----------------------------------------------------------------------------

bool Runtime::AnySystemHoldsWorld() const {
    for (auto& s : systems)
        if (s->HoldsWorld()) return true;
    return false;
}

void Runtime::SetWorldHeld(bool value) {
    if (held == value) return;
    held = value;
    Trace(value ? "world held" : "world runs again");
    for (auto& s : systems) s->OnWorldHold(value);
}

// A frame under a full-screen ad: the platform keeps the window alive (input, the ad, drawing,
// web transfers, settings writes) while the game's frame stands still. A scene load asked for
// before the hold waits for the world to run again.
void Runtime::HeldFrame(float frameTime) {
    Time::BeginHeldFrame(frameTime);
    for (auto& s : systems)
        if (s->RunsWhileWorldHeld()) s->PollInput();
    for (auto& s : systems)
        if (s->RunsWhileWorldHeld()) s->Render();
    for (auto& s : systems)
        if (s->RunsWhileWorldHeld()) s->EndFrame();
    graveyard.clear();
    componentGraveyard.clear();
    Time::EndFrame();
}

void Runtime::Frame(float frameTime) {
    Impl& I = *impl;
    hookCalls = 0;
    SetWorldHeld(AnySystemHoldsWorld());
    if (held) return HeldFrame(frameTime);
    Time::BeginFrame(frameTime);

    // 1. Platform events -> input state; interface pointer events.
    for (auto& s : systems) s->PollInput();
    // A full-screen ad opened by this frame's input (a button that shows one): the rest of the
    // frame waits with the world, and its game-time step is taken back.
    if (AnySystemHoldsWorld()) {
        Time::HoldCurrentFrame();
        SetWorldHeld(true);
        for (auto& s : systems)
            if (s->RunsWhileWorldHeld()) s->Render();
        for (auto& s : systems)
            if (s->RunsWhileWorldHeld()) s->EndFrame();
        Time::EndFrame();
        return;
    }

    // 2. Fixed steps while the scaled-time accumulator holds a step.
    I.fixedAccumulator = std::min(I.fixedAccumulator + static_cast<double>(Time::deltaTime()), kMaxAccumulated);
    while (I.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        I.fixedAccumulator -= Time::fixedDeltaTime;
        Time::SetInFixedStep(true);
        auto& list = I.phase[kPhaseFixed];
        for (size_t i = 0, n = list.size(); i < n; ++i)
            if (Component* c = list[i]) {
                c->FixedUpdate();
                ++hookCalls;
            }
        for (auto& s : systems) s->PhysicsStep(Time::fixedDeltaTime);
        for (auto& s : systems) s->AfterPhysicsStep();
        Time::SetInFixedStep(false);
    }

    // 3. Start-up hooks of components that have not started yet (and of those they activate).
    for (size_t i = 0; i < I.pendingStart.size(); ++i) {
        Component* c = I.pendingStart[i];
        if (c->started || !c->enabledInWorld) continue;
        c->started = true;
        c->Start();
        if (c->enabledInWorld) {
            c->started = true;
            OnComponentActivated(*c);
        }
    }
    I.pendingStart.clear();

    // 4. Per-frame hooks.
    {
        auto& list = I.phase[kPhaseUpdate];
        for (size_t i = 0, n = list.size(); i < n; ++i)
            if (Component* c = list[i]) {
                c->Update();
                ++hookCalls;
            }
    }

    // 5. Delayed and repeating calls due, then sequences whose waits are over.
    {
        double now = Time::timeAsDouble();
        for (size_t i = 0, n = I.calls.size(); i < n; ++i) {
            auto& e = I.calls[i];
            if (e.dead || e.due > now) continue;
            Component* owner = e.owner.get();
            if (!owner) {
                e.dead = true;
                I.callHoles = true;
                continue;
            }
            auto method = e.method;
            if (e.rate > 0.0f) {
                e.due += e.rate;
            } else {
                e.dead = true;
                I.callHoles = true;
            }
            (owner->*method)();  // may push to I.calls: e is not used after this line
        }
        int64_t frame = Time::frameCount();
        for (size_t i = 0, n = I.sequences.size(); i < n; ++i) {
            Sequence::Handle h = I.sequences[i].handle;
            if (!h) continue;
            if (!I.sequences[i].owner) {  // its owner went without stopping it: it never resumes
                h.destroy();
                I.sequences[i].handle = {};
                I.seqHoles = true;
                continue;
            }
            auto& p = h.promise();
            bool ready = false;
            switch (p.waitKind) {
                case Sequence::WaitKind::Seconds: ready = now >= p.wakeTime; break;
                case Sequence::WaitKind::Frame: ready = frame > p.wakeFrame; break;
                case Sequence::WaitKind::Until: ready = p.untilDone(p.untilContext); break;
                case Sequence::WaitKind::None: ready = true; break;
            }
            if (!ready) continue;
            I.sequences[i].running = true;
            h.resume();  // may push to I.sequences: re-index afterwards
            auto& e = I.sequences[i];
            e.running = false;
            if (h.done() || e.stopRequested) {
                h.destroy();
                e.handle = {};
                I.seqHoles = true;
            }
        }
    }

    // 6. Navigation agents and animation drivers.
    for (auto& s : systems) s->AdvanceFrame(Time::deltaTime());

    // 7. Late per-frame hooks.
    {
        auto& list = I.phase[kPhaseLate];
        for (size_t i = 0, n = list.size(); i < n; ++i)
            if (Component* c = list[i]) {
                c->LateUpdate();
                ++hookCalls;
            }
    }

    // 8. Render and audio; end of frame.
    for (auto& s : systems) s->Render();

    double now = Time::timeAsDouble();
    for (auto& d : I.timedDestroys) {
        if (d.at > now) continue;
        if (d.obj) I.endOfFrameObjects.push_back(d.obj);
        if (d.comp) I.endOfFrameComponents.push_back(d.comp);
        d.at = -1.0;
    }
    Compact(I.timedDestroys, [](const Impl::DestroyEntry& d) { return d.at < 0.0 || (!d.obj && !d.comp); });
    EndOfFrameDestroy();

    if (sceneManager->HasPendingLoad()) sceneManager->ApplyPendingLoad();

    for (auto& s : systems) s->EndFrame();
    graveyard.clear();
    componentGraveyard.clear();

    for (int p = 0; p < 3; ++p) {
        if (!I.phaseHoles[p]) continue;
        Compact(I.phase[p], [](Component* c) { return c == nullptr; });
        for (size_t i = 0; i < I.phase[p].size(); ++i) I.phase[p][i]->phaseSlots[p] = static_cast<int>(i);
        I.phaseHoles[p] = false;
    }
    if (I.seqHoles) {
        Compact(I.sequences, [](const Impl::SeqEntry& e) { return !e.handle; });
        I.seqHoles = false;
    }
    if (I.callHoles) {
        Compact(I.calls, [](const Impl::CallEntry& e) { return e.dead; });
        I.callHoles = false;
    }
    Time::EndFrame();
}

void Runtime::EndOfFrameDestroy() {
    Impl& I = *impl;
    // Destroying may queue more (OnDestroy hooks); loop until settled.
    while (!I.endOfFrameObjects.empty() || !I.endOfFrameComponents.empty()) {
        auto& objs = I.dueObjects;
        auto& comps = I.dueComponents;
        objs.swap(I.endOfFrameObjects);
        comps.swap(I.endOfFrameComponents);
        // An entry whose target already went (with its object, or by an earlier destroy) reads empty.
        for (const Ref<Component>& c : comps)
            if (c && !c->destroyed) DestroyComponent(*c);
        for (const Ref<GameObject>& o : objs)
            if (o) DestroyNow(o.get());
        // Emptied at once: a reference kept here would keep the destroyed alive.
        objs.clear();
        comps.clear();
    }
}

void Runtime::DestroyComponent(Component& c) {
    if (c.enabledInWorld) {
        c.enabledInWorld = false;
        OnComponentDeactivated(c);
        c.OnDisable();
    }
    c.destroyed = true;
    if (c.awoken) c.OnDestroy();
    StopSequencesOf(c);
    CancelCalls(c, nullptr);
    c.MarkDead();
    auto& comps = c.gameObject().components;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() == &c) {
            componentGraveyard.push_back(std::move(comps[i]));
            comps.erase(comps.begin() + static_cast<long>(i));
            break;
        }
    }
}

void Runtime::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && !quitRequested; ++i) Frame(opts.fixedFrameTime);
}

void Runtime::RunSeconds(double seconds) {
    auto frames = static_cast<int64_t>(seconds / opts.fixedFrameTime + 0.5);
    RunFrames(frames);
}

// ---- random --------------------------------------------------------------------------------

RandomStream& Runtime::randomStream(const std::string& purpose) {
    auto it = randomStreams.find(purpose);
    if (it == randomStreams.end()) it = randomStreams.emplace(purpose, RandomStream(opts.seed, purpose, randomScene)).first;
    return it->second;
}

void Runtime::StartRandomStreams(const std::string& sceneName) {
    randomStreams.clear();
    randomScene = sceneName;
}

float Random::Range(float minInclusive, float maxInclusive) {
    std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    return std::min(d(Runtime::Get().random()), maxInclusive);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Runtime::Get().random());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace qm
