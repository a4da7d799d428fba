/*
 * Checks the order in which components receive their lifecycle hooks, and how activation, delayed
 * destruction, lookups, re-parenting and the frame counter behave. Recorder components append
 * "name:Hook" strings to one shared list, while a test advances its own world by frames or seconds
 * and compares the list with the sequence it expects. Clearing the list between phases limits a
 * comparison to what happened since.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// Shared by all recorders, so the order of hooks across different objects shows as well as the
// order within one.
std::vector<std::string> events;

// Records every hook it receives, tagged with its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    void Awake() override { events.push_back(id + ":Awake"); }
    void OnEnable() override { events.push_back(id + ":OnEnable"); }
    void Start() override { events.push_back(id + ":Start"); }
    void FixedUpdate() override { events.push_back(id + ":Fixed"); }
    void Update() override { events.push_back(id + ":Update"); }
    void LateUpdate() override { events.push_back(id + ":Late"); }
    void OnDisable() override { events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { events.push_back(id + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives the fixture; without this, entries from an earlier test would break the
    // exact comparisons.
    void SetUp() override { events.clear(); }
    test::TestWorld world;
    // Without an object, one is created under the recorder's own id, which lets a test find it by
    // that name later.
    Recorder* Make(const std::string& id, GameObject* obj = nullptr) {
        if (!obj) obj = GameObject::Create(id);
        return obj->AddComponent<Recorder>(id);
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Make("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    events.clear();
    // 1/60 s frames and 0.02 s fixed steps: the first frame has no fixed step yet.
    world.Frames(2);
    // Two frames make about 0.033 s: past the first 0.02 s step but short of the second at 0.04 s,
    // so Fixed appears once, ahead of the second Update.
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "a:Update", "a:Late", "a:Fixed", "a:Update", "a:Late"}));
}

TEST_F(LifecycleTest, AddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard another recorder would be added on every later frame.
            if (done) return;
            done = true;
            auto* obj = GameObject::Create("late");
            obj->AddComponent<Recorder>("b");
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    world.Frames(1);
    // Awake and OnEnable run during the spawning frame itself; Start and Update must not, even
    // though that frame is still in progress.
    EXPECT_EQ(events, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
    events.clear();
    world.Frames(1);
    EXPECT_EQ(events.front(), "b:Start");
}

TEST_F(LifecycleTest, DeactivationDisablesHierarchyAndStopsCalls) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    Make("p", parent);
    Make("c", child);
    world.Frames(1);
    events.clear();
    parent->SetActive(false);
    // No frame runs between SetActive and this check, so the hooks must fire inside the call,
    // parent before child.
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own flag while its parent is off, which is why reactivating the parent
    // alone enables it again.
    EXPECT_TRUE(child->activeSelf());
    events.clear();
    world.Frames(3);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameAndAfterDelay) {
    Recorder* r = Make("a");
    GameObject* obj = &r->gameObject();
    // Tested in place of obj, which must not be dereferenced once the object is destroyed.
    Ref<GameObject> ref(obj);
    world.Frames(1);
    GameObject::Destroy(obj, 0.5f);
    // The checks straddle the 0.5 s delay: still alive at 0.45 s, gone by 0.55 s.
    world.Seconds(0.45);
    EXPECT_TRUE(ref);
    world.Seconds(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(events.back(), "a:OnDestroy");
}

TEST_F(LifecycleTest, LookupsByNameTagAndComponentDepthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    b->tag = "Player";
    Recorder* deep = Make("deep", a1);
    Make("shallow", b);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);  // depth first: a's subtree before b
    // The upward search includes the starting object: deep sits on a1 itself.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
    EXPECT_EQ(root->transform().GetChild(1), &b->transform());
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);  // inactive objects are not found
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseOrNot) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    GameObject* c = GameObject::Create("c");
    c->transform().SetPosition({10, 0, 5});
    c->transform().SetParent(&p->transform(), true);
    // The world offset (0,0,5) becomes local (-5,0,0) under the parent's 90° yaw, so the local
    // position has to be recomputed to hold the pose.
    EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    GameObject* d = GameObject::Create("d");
    d->transform().SetLocalPosition({0, 0, 1});
    d->transform().SetParent(&p->transform(), false);
    // forward of a 90° yaw is +X: local (0,0,1) lands one unit along +X.
    EXPECT_NEAR(glm::distance(d->transform().position(), glm::vec3(11, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(LifecycleTest, FrameCounterCountsFramesSinceStart) {
    // The counter is read statically, so a new world has to start it at zero even when earlier
    // tests ran frames in the same process.
    EXPECT_EQ(Time::frameCount(), 0);
    world.Frames(5);
    EXPECT_EQ(Time::frameCount(), 5);
}

}  // namespace
}  // namespace qm
