/*
 * Tests the path from scene text to running objects. A registered probe component gives scenes one
 * field of several types to fill, and the fixture's world holds the runtime they are built into.
 * Some tests call the loader directly, which builds objects without waking them, so activation is
 * a separate second step. Others go through the scene manager with files in a temporary folder,
 * and check that a failed load reports its error and leaves the running scene alone. Tests that
 * place prefabs from files also move the process-wide assets root and put it back at their end.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

// Component types only this test's scenes use.
class LoaderProbe : public qm::Component {
public:
    // These public members up to mask are what a scene can set. Their defaults differ from the
    // values the tests load, so a field the loader skipped shows up as a failed check.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    qm::Ref<qm::GameObject> target;
    qm::Ref<LoaderProbe> peer;
    std::vector<qm::Ref<qm::GameObject>> points;
    uint32_t mask = 0;
    // This counter and the flag after it are left out of the registration below. A scene cannot
    // name them, and only Awake changes them.
    int awakes = 0;
    bool peerSetAtAwake = false;
    void Awake() override {
        ++awakes;
        // True if either reference was already set when Awake ran. It does not say which one, so
        // the tests also compare target and peer one by one.
        peerSetAtAwake = static_cast<bool>(peer) || static_cast<bool>(target);
    }
};
// The strings are the keys a component's JSON entry may use. A member added to the class but not
// listed here is refused in a scene as an unknown field, just like the misspelt "cuont" further
// down.
QM_COMPONENT(LoaderProbe, r.Field("count", &LoaderProbe::count), r.Field("speed", &LoaderProbe::speed),
             r.Field("flag", &LoaderProbe::flag), r.Field("label", &LoaderProbe::label),
             r.Field("offset", &LoaderProbe::offset), r.Field("tint", &LoaderProbe::tint),
             r.Field("target", &LoaderProbe::target), r.Field("peer", &LoaderProbe::peer),
             r.Field("points", &LoaderProbe::points), r.Field("mask", &LoaderProbe::mask))

namespace qm {
namespace {

// GoogleTest makes a new fixture object for each test, so every test starts with a TestWorld of
// its own.
struct SceneLoaderTest : ::testing::Test {
    test::TestWorld world;
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferences) {
    // A refers to "#b" before B appears in the text, so references can only be resolved once all
    // objects are known. B is inactive and has a child, which lets one scene cover waking, skipped
    // waking and parent links.
    json scene = json::parse(R"({"objects": [
      {"name": "A", "id": "a", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "LoaderProbe", "count": 3, "speed": 1.5, "flag": true, "label": "hi",
                       "offset": [1, 0, 0], "tint": "#ff000080", "peer": "#b", "target": "#b",
                       "points": ["#a", "#b"], "mask": ["Default", "Ignore Raycast"]}]},
      {"name": "B", "id": "b", "active": false, "components": [{"type": "LoaderProbe"}],
       "children": [{"name": "Child", "components": [{"type": "LoaderProbe"}]}]}
    ]})");
    auto objs = SceneLoader::BuildSceneJson(scene, "probe.json");
    // A, B and B's child make three: nested children are in the same flat list, here after their
    // parent. The indexes used below rely on that order, with objs[2] being Child.
    ASSERT_EQ(objs.size(), 3u);
    auto* a = objs[0]->GetComponent<LoaderProbe>();
    EXPECT_EQ(a->awakes, 0);  // creation hooks wait until the whole scene exists
    // Building and waking are two calls. Awake may follow references to other objects, so it must
    // not run while some of them are still missing.
    Runtime::Get().ActivateObjects(objs);
    EXPECT_EQ(a->awakes, 1);
    EXPECT_TRUE(a->peerSetAtAwake);
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(a->target.get(), objs[1]);
    // The text "#b" was given for both target and peer. The type of the field decides what it
    // becomes: the object itself for target, that object's LoaderProbe for peer.
    EXPECT_EQ(a->peer.get(), objs[1]->GetComponent<LoaderProbe>());
    EXPECT_EQ(a->points.size(), 2u);
    // Each layer name sets one bit. The two names give bits 0 and 2, so the mask is 1 + 4 = 5.
    EXPECT_EQ(a->mask, 0b101u);
    EXPECT_EQ(objs[0]->tag, "Player");
    // Rotation is given in degrees. A quarter turn about y swings forward onto +x, and the
    // tolerance absorbs the rounding of the sine and cosine.
    EXPECT_NEAR(glm::distance(objs[0]->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // An inactive object's components are not awoken until it is activated.
    EXPECT_EQ(objs[1]->GetComponent<LoaderProbe>()->awakes, 0);
    EXPECT_EQ(objs[2]->transform().parent(), &objs[1]->transform());
}

// Each bad file is one error that names the file, the object and the field, and leaves nothing behind.
TEST_F(SceneLoaderTest, BadFilesAreOneClearErrorAndLeaveNothing) {
    // One broken scene and the pieces of text its error message must contain. The order of the
    // pieces does not matter, and the rest of the wording is left free.
    struct Case {
        const char* json;
        std::vector<std::string> mentions;
    };
    // Every text here is valid JSON, so the error has to come from the loader's own checks. Nested
    // objects are named by their path, as in "A/B". Several numbers sit outside what the target
    // can hold: 10000000000 does not fit a 32-bit int, 1e39 is above the largest float (about
    // 3.4e38), and 4294967296 is 2^32, which would become layer 0 if cut to 32 bits. Others, such
    // as 1e38 for a position, fit a float but break the loader's own range.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         {"bad.json", "\"A\"", "NoSuchThing"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "cuont": 1}]}]})",
         {"bad.json", "\"A\"", "LoaderProbe", "\"cuont\"", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": "three"}]}]})",
         {"\"A\"", "\"count\"", "integer"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "LoaderProbe", "speed": true}]}]}]})",
         {"\"A/B\"", "\"speed\"", "number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "target": "#nobody"}]}]})",
         {"\"A\"", "\"target\"", "dangling", "#nobody"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "offset": [1, 2]}]}]})",
         {"\"offset\"", "3 numbers"}},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", {"\"A\"", "layer"}},
        {R"({"objects": [{"name": "A", "colour": 1}]})", {"\"A\"", "\"colour\"", "unknown object key"}},
        {R"({"objects": [{"name": "A", "prefab": "prefabs/none.json"}]})", {"\"A\"", "prefabs/none.json"}},
        {R"({"things": []})", {"bad.json", "objects"}},
        // Values of the wrong type or size: each one names file, object and field.
        {R"({"objects": [{"name": 5}]})", {"bad.json", "\"name\"", "expected a text, got an integer"}},
        {R"({"objects": [{"name": "A", "tag": ["x"]}]})", {"\"A\"", "\"tag\"", "expected a text"}},
        {R"({"objects": [{"name": "A", "prefab": "prefabs/none.json", "id": 5}]})",
         {"\"A\"", "\"id\"", "expected a text"}},
        {R"({"objects": [{"name": "A", "position": [1e38, 0, 0]}]})",
         {"\"A\"", "\"position\"", "expected a number from"}},
        {R"({"objects": [{"name": "A", "position": [0, 0, -20000]}]})",
         {"\"A\"", "\"position\"", "-10000 to 10000"}},
        {R"({"objects": [{"name": "A", "scale": [1, 1e30, 1]}]})",
         {"\"A\"", "\"scale\"", "expected a number from"}},
        {R"({"objects": [{"name": "A", "scale": [1, 5000, 1]}]})", {"\"A\"", "\"scale\"", "1000"}},
        {R"({"objects": [{"name": "A", "rotation": {"quat": [0, 0, 0, 0]}}]})",
         {"\"A\"", "\"rotation\"", "zero"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 10000000000}]}]})",
         {"\"A\"", "\"count\"", "integer from"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "speed": 1e39}]}]})",
         {"\"A\"", "\"speed\"", "number from"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mask": -1}]}]})",
         {"\"mask\"", "layer mask from"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "tint": "#ff-0ff"}]}]})",
         {"\"tint\"", "bad colour"}},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", {"\"A\"", "layer"}},
    };
    // All cases run in the same world, so something left behind by one would also be there for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Counted before the build and compared after the catch. Objects made before the fault was
        // found have to be gone again, or the two counts differ.
        size_t before = Runtime::Get().Objects().size();
        try {
            SceneLoader::BuildSceneJson(json::parse(c.json), "bad.json");
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run. An exception of another type is not caught here
            // and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const SceneError& e) {
            std::string msg = e.what();
            for (auto& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg << " lacks " << m;
        }
        EXPECT_EQ(Runtime::Get().Objects().size(), before);
    }
}

TEST_F(SceneLoaderTest, SyntaxErrorAndUnknownSceneKeepTheRunningScene) {
    test::TempDir dir;
    // Writes a file below the temporary folder, creating its parent folders first because ofstream
    // does not. The stream is a temporary, so the file is closed and complete when the statement
    // ends.
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.path() + "/" + rel).parent_path());
        std::ofstream(dir.path() + "/" + rel) << text;
    };
    write("scenes/good.json", R"({"objects": [{"name": "Good"}]})");
    // The comma before the closing brace is what makes this text invalid JSON.
    write("scenes/broken.json", R"({"objects": [{"name": "Oops",]})");
    SceneManager& sm = Runtime::Get().scenes();
    // Each entry pairs the name used for loading with a file path relative to the folder in the
    // second argument.
    sm.SetBuildList({{"good", "scenes/good.json"}, {"broken", "scenes/broken.json"}}, dir.path());
    // A fatal check, since everything after it is about keeping this scene. LoadNow reports
    // success or failure directly instead of waiting for a frame to end.
    ASSERT_TRUE(sm.LoadNow("good"));
    EXPECT_FALSE(sm.LoadNow("broken"));
    EXPECT_NE(sm.lastError().find("scenes/broken.json"), std::string::npos);
    EXPECT_NE(sm.lastError().find("syntax"), std::string::npos);
    EXPECT_NE(GameObject::Find("Good"), nullptr);
    EXPECT_EQ(sm.active().name, "good");
    // A name that is not in the build list is refused at the call itself. Nothing is queued for
    // the end of the frame, and the error can be read at once.
    SceneManager::LoadScene("nowhere");
    EXPECT_FALSE(sm.HasPendingLoad());
    EXPECT_NE(sm.lastError().find("nowhere"), std::string::npos);
}

// Faults of whole files (and of the prefabs they place): the load fails with one line naming the
// faulty file itself, and the running scene carries on.
TEST_F(SceneLoaderTest, FaultyFilesAreNamedAndTheRunningSceneStays) {
    test::TempDir dir;
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.path() + "/" + rel).parent_path());
        std::ofstream(dir.path() + "/" + rel) << text;
    };
    // Makes a scene with one object, "Placed", that instantiates the given prefab. The fixed name
    // lets the loop below check that no failed load left that object behind.
    auto placing = [](const std::string& prefab) {
        return R"({"objects": [{"name": "Placed", "prefab": ")" + prefab + R"("}]})";
    };
    write("scenes/good.json", R"({"objects": [{"name": "Good"}]})");
    // A folder with a scene's file name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(dir.path() + "/scenes/folder.json");
    // 1e400 is beyond the range of a double, which ends near 1.8e308. The number fails while the
    // text is being read, before any position range could be applied.
    write("scenes/huge_number.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
    // Brackets 100000 deep, correctly closed. Code that recurses once per level could run out of
    // stack on this, so the load has to stop at a depth limit and report it.
    write("scenes/deep.json", R"({"objects": [{"name": "A", "comment": )" + std::string(100000, '[') +
                                  std::string(100000, ']') + "}]}");
    // The shortest cycle, a prefab that places itself. The next two files form a cycle of two, a
    // to b and back to a.
    write("prefabs/self.json", R"({"name": "Self", "children": [{"prefab": "prefabs/self.json"}]})");
    write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
    write("prefabs/b.json", R"({"name": "B", "children": [{"name": "Inner", "prefab": "prefabs/a.json"}]})");
    write("prefabs/bad_field.json",
          R"({"name": "Lamp", "components": [{"type": "LoaderProbe", "count": "two"}]})");
    write("prefabs/outer.json", R"({"name": "Outer", "children": [{"prefab": "prefabs/bad_field.json"}]})");
    // Nothing is written at the path outside the folder. The expected message is about leaving the
    // assets folder, so the path must be judged before a missing file is reported.
    write("prefabs/escape.json", R"({"name": "Escape", "children": [{"prefab": "../secret.json"}]})");
    // Leads into the a-b cycle without being part of it. The expected message lists only a, b and
    // a again, not this file as the way in.
    write("prefabs/into_cycle.json", R"({"name": "Into", "children": [{"prefab": "prefabs/a.json"}]})");
    // Files chain0 to chain19 each place the next one and chain20 ends the row. With a limit of
    // 16, chain0 to chain15 fill the allowed levels, so the error is blamed on chain15, whose
    // child chain16 would be the seventeenth.
    for (int i = 0; i < 20; ++i)  // a chain deeper than any house needs, without a cycle
        write("prefabs/chain" + std::to_string(i) + ".json",
              R"({"name": "Link", "children": [{"prefab": "prefabs/chain)" + std::to_string(i + 1) +
                  R"(.json"}]})");
    write("prefabs/chain20.json", R"({"name": "End"})");
    write("scenes/into_cycle.json", placing("prefabs/into_cycle.json"));
    write("scenes/chain.json", placing("prefabs/chain0.json"));
    write("scenes/self.json", placing("prefabs/self.json"));
    write("scenes/cycle.json", placing("prefabs/a.json"));
    write("scenes/bad_field.json", placing("prefabs/bad_field.json"));
    write("scenes/nested_bad_field.json", placing("prefabs/outer.json"));
    write("scenes/escape.json", placing("prefabs/escape.json"));
    struct Case {
        const char* file;
        std::vector<std::string> starts;  // the faulty file comes first
        std::vector<std::string> mentions;
    };
    // When a prefab is at fault, the message begins with the prefab's file and the scene appears
    // only under "placed by". A fault in the scene file itself begins with the scene. The file
    // missing.json is deliberately not written above.
    const Case cases[] = {
        {"scenes/missing.json", {"scenes/missing.json: "}, {"cannot open"}},
        {"scenes/folder.json", {"scenes/folder.json: "}, {"is a folder"}},
        {"scenes/huge_number.json", {"scenes/huge_number.json: "}, {"1e400"}},
        {"scenes/deep.json", {"scenes/deep.json: "}, {"nested deeper than"}},
        {"scenes/self.json",
         {"prefabs/self.json: "},
         {"prefab cycle: prefabs/self.json -> prefabs/self.json", "placed by scenes/self.json"}},
        {"scenes/cycle.json",
         {"prefabs/b.json: object \"B/Inner\""},
         {"prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json", "placed by scenes/cycle.json"}},
        {"scenes/into_cycle.json",
         {"prefabs/b.json: "},
         {": prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json (",
          "placed by scenes/into_cycle.json"}},
        {"scenes/chain.json",
         {"prefabs/chain15.json: "},
         {"prefabs nested deeper than 16: prefabs/chain0.json -> "}},
        {"scenes/bad_field.json",
         {"prefabs/bad_field.json: object \"Lamp\", component LoaderProbe, field \"count\""},
         {"expected an integer", "placed by scenes/bad_field.json: object \"Placed\""}},
        {"scenes/nested_bad_field.json",
         {"prefabs/bad_field.json: "},
         {"placed by scenes/nested_bad_field.json"}},
        {"scenes/escape.json", {"prefabs/escape.json: "}, {"inside the assets folder"}},
    };
    // Prefab paths are looked up below the assets root, scene paths below the folder passed to
    // SetBuildList. Both must point at the temporary folder for these files to find each other.
    Assets::SetRoot(dir.path());
    SceneManager& sm = Runtime::Get().scenes();
    sm.SetBuildList({{"good", "scenes/good.json"}}, dir.path());
    ASSERT_TRUE(sm.LoadNow("good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Loads by path, so the faulty scenes need no entry in the build list, which holds only
        // "good".
        EXPECT_FALSE(sm.LoadFileNow(c.file));
        const std::string& error = sm.lastError();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        for (const std::string& s : c.starts)
            EXPECT_EQ(error.rfind(s, 0), 0u) << error << " does not start with " << s;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error << " lacks " << m;
        EXPECT_NE(GameObject::Find("Good"), nullptr);
        EXPECT_EQ(GameObject::Find("Placed"), nullptr);
    }
    EXPECT_EQ(sm.active().name, "good");
    // The root is static and outlives this test. Without this line, later tests in the same
    // process would look for assets in the temporary folder.
    Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
}

TEST_F(SceneLoaderTest, LoadTakesEffectAtEndOfFrameAndSurvivorsStay) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/scenes");
    std::ofstream(dir.path() + "/scenes/one.json") << R"({"objects": [{"name": "One"}, {"name": "Keeper"}]})";
    std::ofstream(dir.path() + "/scenes/two.json") << R"({"objects": [{"name": "Two"}]})";
    SceneManager& sm = Runtime::Get().scenes();
    sm.SetBuildList({{"one", "scenes/one.json"}, {"two", "scenes/two.json"}}, dir.path());
    ASSERT_TRUE(sm.LoadNow("one"));
    // Marks Keeper to outlive the scene it came from. One, from the same file, has no such mark
    // and shows the normal case.
    GameObject::Find("Keeper")->DontDestroyOnLoad();

    // Asks for the next scene from inside a frame and records whether the old scene is still there
    // right after the call. It is added by code and not named in a scene, so it needs no
    // registered fields.
    struct Loader : Component {
        bool sawOldSceneAfterCall = false;
        void Update() override {
            // Update runs in every frame, but the request is to be made once.
            if (Time::frameCount() != 2) return;
            // Here the scene is chosen by its place in the build list, counted from zero: 1 is
            // "two".
            SceneManager::LoadScene(1);
            sawOldSceneAfterCall = GameObject::Find("One") != nullptr;
        }
    };
    // The loader sits on Keeper because the pointer is read after the switch. On One, it would be
    // destroyed together with the old scene.
    auto* loader = GameObject::Find("Keeper")->AddComponent<Loader>();
    world.Frames(3);
    EXPECT_TRUE(loader->sawOldSceneAfterCall);
    EXPECT_EQ(GameObject::Find("One"), nullptr);
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(sm.active().name, "two");
    EXPECT_EQ(sm.active().buildIndex, 1);
}

TEST_F(SceneLoaderTest, PrefabInstancesWithOverridesAndScopedIds) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/prefabs");
    // The root's "#leaf" names an id inside the prefab itself. Two instances of this file each
    // hold a "leaf", so ids must be kept apart per instance.
    std::ofstream(dir.path() + "/prefabs/door.json") << R"({"name": "Door", "id": "door",
      "components": [{"type": "LoaderProbe", "count": 1, "target": "#leaf"}],
      "children": [{"name": "Leaf", "id": "leaf", "components": [{"type": "LoaderProbe", "count": 7}]}]})";
    Assets::SetRoot(dir.path());
    // Override keys go from object path to component type to field, and "." is the instance's own
    // root. An id from inside an instance is reached through the instance's id, as in "#d2/leaf".
    // The id and name given here replace the prefab's own, which is how DoorA and DoorB can be
    // told apart.
    json scene = json::parse(R"({"objects": [
      {"prefab": "prefabs/door.json", "id": "d1", "name": "DoorA", "position": [1, 0, 0]},
      {"prefab": "prefabs/door.json", "id": "d2", "name": "DoorB",
       "override": {".": {"LoaderProbe": {"count": 2}}, "Leaf": {"LoaderProbe": {"count": 9}}}},
      {"name": "User", "components": [{"type": "LoaderProbe", "target": "#d2/leaf", "peer": "#d1"}]}
    ]})");
    auto objs = SceneLoader::BuildSceneJson(scene, "doors.json");
    Runtime::Get().ActivateObjects(objs);
    GameObject* a = GameObject::Find("DoorA");
    GameObject* b = GameObject::Find("DoorB");
    ASSERT_TRUE(a && b);
    // DoorA still has the prefab's 1 while DoorB has 2, so an override changes one instance and
    // not the data both are made from.
    EXPECT_EQ(a->GetComponent<LoaderProbe>()->count, 1);
    EXPECT_EQ(b->GetComponent<LoaderProbe>()->count, 2);
    EXPECT_EQ(b->transform().GetChild(0)->gameObject().GetComponent<LoaderProbe>()->count, 9);
    // Each instance's inner reference points into its own copy.
    EXPECT_EQ(a->GetComponent<LoaderProbe>()->target.get(), &a->transform().GetChild(0)->gameObject());
    auto* user = GameObject::Find("User")->GetComponent<LoaderProbe>();
    EXPECT_EQ(user->target.get(), &b->transform().GetChild(0)->gameObject());
    EXPECT_EQ(user->peer.get(), a->GetComponent<LoaderProbe>());
    Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
}

TEST_F(SceneLoaderTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject* tpl = GameObject::Create("Tpl");
    // The second argument is the parent. Inner is therefore part of what is copied, while Outside,
    // created without a parent, is not.
    GameObject* inner = GameObject::Create("Inner", &tpl->transform());
    GameObject* outside = GameObject::Create("Outside");
    auto* p = tpl->AddComponent<LoaderProbe>();
    p->count = 5;
    p->target = inner;
    p->points = {outside};
    // The glm::quat constructor takes w first, so (1, 0, 0, 0) is the identity: the copy is moved
    // to x = 4 but not turned.
    GameObject* copy = GameObject::Instantiate(*tpl, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0));
    auto* c = copy->GetComponent<LoaderProbe>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 5);
    // The copy has been woken exactly once by the time Instantiate returns, with no
    // ActivateObjects call as after a scene build.
    EXPECT_EQ(c->awakes, 1);
    // A reference to something within the copied tree moves to the matching object in the copy. A
    // reference leading out of the tree, like the one in points, keeps its old object.
    EXPECT_EQ(c->target.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(c->points[0].get(), outside);
    EXPECT_NEAR(copy->transform().position().x, 4.0f, 1e-6f);
}

}  // namespace
}  // namespace qm
