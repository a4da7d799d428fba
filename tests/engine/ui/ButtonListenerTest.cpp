/*
 * Loads a small scene from JSON whose button is bound to a menu component's operations, then taps
 * the button and checks what the component recorded. The bindings travel from the test through the
 * scene text into the loader, and the fixture looks up the live menu and button once the objects
 * are active. The tests cover arguments and call order, scene bindings beside listeners added in
 * code, destroyed targets, and bindings the loader must refuse.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Runtime.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Operations.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm {

// A menu script whose operations scenes bind to buttons.
class MenuProbe : public Component {
public:
    std::vector<std::string> calls;
    void OpenOptions() { calls.push_back("OpenOptions"); }
    void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
};

// The strings given here are the names a binding's "operation" must use; the method's parameter
// list decides whether an "argument" is required or refused.
QM_COMPONENT(MenuProbe, Operations::Register<MenuProbe>("OpenOptions", &MenuProbe::OpenOptions),
             Operations::Register<MenuProbe>("LoadLevel", &MenuProbe::LoadLevel))

namespace {

using nlohmann::json;

// A scene with the menu script and one button whose click is bound to the given listeners.
json MenuScene(json bindings) {
    // The patch below finds the button by position: object 1 is the Canvas, its child 0 is Level5,
    // and component 2 is the Button after UIRect and Image. Reordering any of them would put the
    // bindings on something else.
    return json::parse(R"({"objects": [
        {"name": "Menu", "id": "menu", "components": [{"type": "MenuProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Level5", "id": "button", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
                {"type": "Image"},
                {"type": "Button"}]}]}]})")
        .patch(json::array({{{"op", "add"},
                             {"path", "/objects/1/children/0/components/2/onClickBindings"},
                             {"value", bindings}}}));
}

class ButtonListenerTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    MenuProbe* menu = nullptr;
    Button* button = nullptr;

    void Load(const json& bindings) {
        // Load must run before Click or any use of menu and button, which stay null until the
        // built objects are activated and found by name.
        auto objects = SceneLoader::BuildSceneJson(MenuScene(bindings), "menu.json");
        Runtime::Get().ActivateObjects(objects);
        menu = GameObject::Find("Menu")->GetComponent<MenuProbe>();
        button = GameObject::Find("Level5")->GetComponent<Button>();
    }
    // The rect spans x 100 to 300 and y 100 to 200 up from the bottom-left. Taps count y down from
    // the top, so on a 720-high screen at scale 1, y 570 is 150 from the bottom: the button's
    // centre.
    void Click() { scene.Tap({200, 570}); }
};

TEST_F(ButtonListenerTest, SceneBoundListenersCallTheirOperationsWithTheirArguments) {
    Load(json::parse(R"([
        {"target": "#menu", "component": "MenuProbe", "operation": "LoadLevel", "argument": 5},
        {"target": "#menu", "component": "MenuProbe", "operation": "OpenOptions"}])"));
    Click();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"LoadLevel 5", "OpenOptions"}));
}

TEST_F(ButtonListenerTest, RemovingRuntimeListenersLeavesSceneBoundOnes) {
    Load(json::parse(R"([{"target": "#menu", "component": "MenuProbe", "operation": "OpenOptions"}])"));
    int runtimeCalls = 0;
    button->onClick.AddListener([&] { ++runtimeCalls; });
    button->onClick.AddListener(menu, &MenuProbe::OpenOptions);
    Click();
    EXPECT_EQ(runtimeCalls, 1);
    // One call comes from the scene binding and one from the listener added in code; the same
    // operation registered both ways runs twice.
    EXPECT_EQ(menu->calls.size(), 2u);

    button->onClick.RemoveAllListeners();
    Click();
    EXPECT_EQ(runtimeCalls, 1);
    EXPECT_EQ(menu->calls.size(), 3u);  // the scene's listener still fires
}

// One target is bound by the scene and the other in code, so both kinds of listener meet a dead
// object. After the destroy calls menu and other dangle, so nothing may read them.
TEST_F(ButtonListenerTest, ListenersOfADestroyedTargetAreSkipped) {
    Load(json::parse(R"([{"target": "#menu", "component": "MenuProbe", "operation": "OpenOptions"}])"));
    MenuProbe* other = GameObject::Create("other")->AddComponent<MenuProbe>();
    button->onClick.AddListener(other, &MenuProbe::OpenOptions);
    Click();  // binds and calls both
    GameObject::DestroyImmediate(&menu->gameObject());
    GameObject::DestroyImmediate(&other->gameObject());
    Click();  // must not touch either
}

TEST_F(ButtonListenerTest, BadBindingsFailTheLoadNamingWhatIsWrong) {
    struct Case {
        const char* binding;
        const char* message;
    } cases[] = {
        {R"({"target": "#menu", "component": "MenuProbe", "operation": "Nope"})",
         "has no operation \"Nope\""},
        {R"({"target": "#menu", "component": "MenuProbe", "operation": "LoadLevel"})", "needs an integer"},
        {R"({"target": "#menu", "component": "MenuProbe", "operation": "OpenOptions", "argument": 1})",
         "takes no argument"},
        {R"({"target": "#button", "component": "MenuProbe", "operation": "OpenOptions"})",
         "has no MenuProbe"},
        {R"({"target": "#nowhere", "component": "MenuProbe", "operation": "OpenOptions"})", "nowhere"},
        {R"({"target": "#menu", "component": "MenuProb", "operation": "OpenOptions"})",
         "unknown component type"},
        {R"({"target": "#menu", "component": "MenuProbe", "operation": "LoadLevel", "argument": "5"})",
         "must be an integer"},
        {R"({"target": "#menu", "component": "MenuProbe", "operation": "OpenOptions", "arg": 1})",
         "unknown listener key"},
    };
    // Each binding is loaded alone, so one error can't hide another. The error must contain the
    // case's fragment and also "onClickBindings", so that a scene writer can find the faulty key.
    for (const Case& c : cases) {
        try {
            SceneLoader::BuildSceneJson(MenuScene(json::array({json::parse(c.binding)})), "menu.json");
            ADD_FAILURE() << "loaded: " << c.binding;
        } catch (const SceneError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find("onClickBindings"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace qm
