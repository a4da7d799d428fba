#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/Runtime.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// One slot of memory that every Pooled component is built in while the slot is free, so a
// component made after another one went always sits at the same address, in every build
// (the sanitizer's allocator alone would never hand an address back this soon).
alignas(std::max_align_t) unsigned char poolSlot[512];
bool poolInUse = false;

class Pooled : public Component {
public:
    int calls = 0;
    bool marked = false;
    void Ping() { ++calls; }
    Sequence WaitThenMark(float seconds) {
        co_await WaitSeconds{seconds};
        marked = true;
    }

    static void* operator new(std::size_t n) {
        if (poolInUse || n > sizeof poolSlot) return ::operator new(n);
        poolInUse = true;
        return poolSlot;
    }
    static void operator delete(void* p) {
        if (p == poolSlot)
            poolInUse = false;
        else
            ::operator delete(p);
    }
};

// Something a component leaves for later, due one second from now.
struct Deferred {
    const char* what;
    void (*queue)(Pooled&);
};

const Deferred kDeferred[] = {
    {"timed destroy of the component", [](Pooled& c) { GameObject::Destroy(&c, 1.0f); }},
    {"timed destroy of its object", [](Pooled& c) { GameObject::Destroy(&c.gameObject(), 1.0f); }},
    {"delayed call", [](Pooled& c) { c.Invoke(&Pooled::Ping, 1.0f); }},
    {"repeating call", [](Pooled& c) { c.InvokeRepeating(&Pooled::Ping, 1.0f, 0.1f); }},
    {"sequence", [](Pooled& c) { c.StartSequence(c.WaitThenMark(1.0f)); }},
};

// How the component goes before its deferred work is due.
struct Leaving {
    const char* what;
    void (*leave)(Pooled&, Runtime&);
};

const Leaving kLeavings[] = {
    {"component destroyed", [](Pooled& c, Runtime&) { GameObject::Destroy(&c); }},
    {"object destroyed", [](Pooled& c, Runtime&) { GameObject::DestroyImmediate(&c.gameObject()); }},
    {"scene left", [](Pooled&, Runtime& rt) { rt.DestroySceneObjects(); }},
};

TEST(DeferredReferenceTest, WorkLeftByAGoneComponentNeverReachesTheOneBuiltAtItsAddress) {
    for (const Deferred& d : kDeferred) {
        for (const Leaving& l : kLeavings) {
            SCOPED_TRACE(std::string(d.what) + ", " + l.what);
            test::TestWorld world;
            Pooled* first = GameObject::Create("first")->AddComponent<Pooled>();
            world.Frames(1);
            d.queue(*first);
            l.leave(*first, world.runtime());
            world.Frames(1);  // the gone component's memory is given back at the end of the frame
            ASSERT_FALSE(poolInUse);

            GameObject* holder = GameObject::Create("holder");
            Pooled* second = holder->AddComponent<Pooled>();
            ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(poolSlot));
            ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
            Ref<Pooled> secondRef(second);
            Ref<GameObject> holderRef(holder);
            world.Seconds(2.0);

            EXPECT_TRUE(holderRef);
            if (!secondRef) {
                ADD_FAILURE() << "the new component was destroyed";
                continue;
            }
            EXPECT_EQ(holder->GetComponent<Pooled>(), second);
            EXPECT_EQ(second->calls, 0);
            EXPECT_FALSE(second->marked);
        }
    }
}

TEST(DeferredReferenceTest, TimedDestroyOfAGoneObjectSparesTheObjectsMadeAfterIt) {
    // The allocator of an optimised build hands the freed object's memory to one of the next
    // objects of the same size; whichever of them got it must survive the stale destroy.
    test::TestWorld world;
    GameObject* first = GameObject::Create("first");
    GameObject::Destroy(first, 1.0f);
    GameObject::DestroyImmediate(first);
    world.Frames(1);
    std::vector<Ref<GameObject>> later;
    for (int i = 0; i < 16; ++i) later.emplace_back(GameObject::Create("later" + std::to_string(i)));
    world.Seconds(2.0);
    for (const Ref<GameObject>& o : later) EXPECT_TRUE(o);
}

TEST(DeferredReferenceTest, LeavingASceneDropsWhatItsObjectsQueuedAndKeepsWhatSurvivorsQueued) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    auto queueAll = [](Pooled& c) {
        for (const Deferred& d : kDeferred)
            if (std::string(d.what).find("destroy") == std::string::npos) d.queue(c);
        GameObject::Destroy(&c, 30.0f);
    };
    GameObject* survivor = GameObject::Create("survivor");
    survivor->DontDestroyOnLoad();
    Pooled* kept = survivor->AddComponent<Pooled>();
    Pooled* gone = GameObject::Create("scene object")->AddComponent<Pooled>();
    world.Frames(1);
    queueAll(*kept);
    size_t survivorsShare = rt.PendingDeferredCount();
    queueAll(*gone);
    rt.DestroySceneObjects();
    EXPECT_EQ(rt.PendingDeferredCount(), survivorsShare);
    world.Seconds(1.5);
    EXPECT_GT(kept->calls, 0);
    EXPECT_TRUE(kept->marked);
}

}  // namespace
}  // namespace qm
