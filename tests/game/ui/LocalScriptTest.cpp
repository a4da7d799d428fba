/*
 * Checks which of ten stored texts a label shows for the "Language" setting, and when it changes.
 * A label is built while inactive, its fields are filled, and activating it starts the refreshes;
 * the tests then advance the test world and read the Text component on the same object. A label
 * refreshes on being enabled and every three seconds of game time, while SetLanguage and
 * SetPromptDevice update active labels without waiting. The setting and the prompt device are
 * shared by the whole process, so the order of writing them and activating the label decides what
 * a test proves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <ostream>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalScript.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/MainMenuInCode.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// A label whose ten texts name their own index ("text 0" ... "text 9").
LocalScript* MakeLabel(const std::string& shown = "scene text") {
    GameObject* obj = GameObject::Create("Label");
    // Adding LocalScript to an active object would enable it before its texts are set. The label
    // is returned still inactive, so the caller can adjust settings and prompts first and then
    // activate it.
    obj->SetActive(false);
    Text* text = obj->AddComponent<Text>();
    text->text = shown;
    LocalScript* l = obj->AddComponent<LocalScript>();
    // Pointers to members tie number i to the field of that name, whatever order the fields are
    // registered in. With i = 4 the loop writes "text 4" into languageText4, so the shown text
    // tells which field was picked.
    std::string LocalScript::*const fields[] = {&LocalScript::languageText0, &LocalScript::languageText1,
                                                &LocalScript::languageText2, &LocalScript::languageText3,
                                                &LocalScript::languageText4, &LocalScript::languageText5,
                                                &LocalScript::languageText6, &LocalScript::languageText7,
                                                &LocalScript::languageText8, &LocalScript::languageText9};
    for (int i = 0; i < 10; ++i) l->*fields[i] = "text " + std::to_string(i);
    return l;
}

// Returns a reference to the live text, so a call made after a refresh sees the new words. The
// label must have a Text component, as the result of GetComponent is used unchecked.
const std::string& Shown(const LocalScript& l) {
    return l.gameObject().GetComponent<Text>()->text;
}

struct LanguageCase {
    const char* name;
    // When false the key is left out of the settings and the language number below is ignored.
    bool stored;
    int language;
    std::string shown;
};

class LabelLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LabelLanguages, ShowTheStoredLanguagesText) {
    MenuTestWorld w;
    // Written before the label is activated, so its first refresh already reads this language.
    if (GetParam().stored) Settings::SetInt("Language", GetParam().language);
    LocalScript* l = MakeLabel();
    l->gameObject().SetActive(true);
    w.world.Frames(1);
    EXPECT_EQ(Shown(*l), GetParam().shown);
}

// Indexes 0 to 9 select a text and a missing setting acts as 0. The values just outside, 10 and
// -1, select nothing and leave the text that was there, here "scene text".
INSTANTIATE_TEST_SUITE_P(Stored, LabelLanguages,
                         ::testing::Values(LanguageCase{"Unset", false, 0, "text 0"},
                                           LanguageCase{"One", true, 1, "text 1"},
                                           LanguageCase{"Two", true, 2, "text 2"},
                                           LanguageCase{"Nine", true, 9, "text 9"},
                                           LanguageCase{"Ten", true, 10, "scene text"},
                                           LanguageCase{"MinusOne", true, -1, "scene text"}),
                         [](const auto& info) { return info.param.name; });

TEST(LabelFields, TheSecondFieldHoldsLanguageTwoAndTheThirdLanguageOne) {
    MenuTestWorld w;
    const ComponentTypeInfo* type = ComponentRegistry::Find("LocalScript");
    ASSERT_NE(type, nullptr);
    // Must hold before fields[1] and fields[2] are read, hence an assertion that ends the test.
    ASSERT_GE(type->fields.size(), 3u);
    EXPECT_EQ(type->fields[1].name, "languageText2");
    EXPECT_EQ(type->fields[2].name, "languageText1");

    // Scene data set through those fields lands on the right languages.
    GameObject* obj = GameObject::Create("Label");
    obj->SetActive(false);
    obj->AddComponent<Text>();
    LocalScript* l = obj->AddComponent<LocalScript>();
    // The least a field setter needs for plain strings: no object reference resolves, deferred
    // work runs at once, and a failure becomes an exception that fails the test instead of passing
    // unnoticed.
    struct NoRefs : FieldContext {
        GameObject* ResolveObject(const std::string&) const override { return nullptr; }
        void Defer(std::function<void()> fn) override { fn(); }
        [[noreturn]] void Fail(const std::string& m) const override { throw std::runtime_error(m); }
    } ctx;
    type->fields[1].set(*l, "Zwei", ctx);
    type->fields[2].set(*l, "Eins", ctx);
    // Language 1 must show what went in through fields[2], and language 2 what went in through
    // fields[1]. If the two registrations were swapped, "Zwei" would appear here first.
    Settings::SetInt("Language", 1);
    obj->SetActive(true);
    w.world.Frames(1);
    EXPECT_EQ(Shown(*l), "Eins");
    Settings::SetInt("Language", 2);
    // Three more seconds on top of the one frame already run take the label past its next periodic
    // refresh.
    w.world.Seconds(3.0);
    EXPECT_EQ(Shown(*l), "Zwei");
}

TEST(LabelRefresh, FollowsAChangeWithinThreeSecondsOfPlay) {
    MenuTestWorld w;
    LocalScript* l = MakeLabel();
    l->gameObject().SetActive(true);
    w.world.Seconds(1.0);
    Settings::SetInt("Language", 4);
    // The clock is now at 2.9 seconds, just short of the refresh at 3, so the old text must
    // remain. The next step of 0.2 brings it to 3.1 and past that refresh.
    w.world.Seconds(1.9);
    // The refreshes fall on 0, 3, 6 ... seconds after enabling.
    EXPECT_EQ(Shown(*l), "text 0");
    w.world.Seconds(0.2);
    EXPECT_EQ(Shown(*l), "text 4");
}

TEST(LabelRefresh, StandsStillWhileThePauseHoldsGameTime) {
    MenuTestWorld w;
    LocalScript* l = MakeLabel();
    l->gameObject().SetActive(true);
    w.world.Frames(1);
    // With the scale at zero the ten seconds below add nothing to game time, so the label's timer
    // stands still although more than three refreshes would otherwise fit in.
    Time::SetTimeScale(0.0f);
    Settings::SetInt("Language", 5);
    w.world.Seconds(10.0);
    EXPECT_EQ(Shown(*l), "text 0");
    Time::SetTimeScale(1.0f);
    // The timer goes on from where it stopped: one frame before the pause plus these three seconds
    // reach the next refresh.
    w.world.Seconds(3.0);
    EXPECT_EQ(Shown(*l), "text 5");
}

TEST(LabelRefresh, ReEnablingRefreshesAtOnce) {
    MenuTestWorld w;
    LocalScript* l = MakeLabel();
    l->gameObject().SetActive(true);
    w.world.Frames(1);
    l->gameObject().SetActive(false);
    Settings::SetInt("Language", 8);
    l->gameObject().SetActive(true);
    // A single frame is far less than three seconds, so "text 8" can only come from the refresh
    // made on enabling.
    w.world.Frames(1);
    EXPECT_EQ(Shown(*l), "text 8");
}

TEST(LabelRefresh, MenuLabelsFollowSetLanguageWithinThreeSeconds) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    LocalScript* title = MakeLabel();
    title->gameObject().transform().SetParent(&m.general->transform(), false);
    title->gameObject().SetActive(true);
    m.Create();
    w.world.Seconds(0.5);
    EXPECT_EQ(Shown(*title), "text 0");
    m.Call("OpenOptionsWindow");
    m.Call("SetLanguage", 6);
    // Together with the first half second this makes 3.5 seconds, so a periodic refresh falls
    // inside the wait whatever SetLanguage itself did.
    w.world.Seconds(3.0);
    EXPECT_EQ(Shown(*title), "text 6");
}

TEST(LabelRefresh, MenuLabelsShowTheChosenLanguageAtOnce) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    LocalScript* title = MakeLabel();
    title->gameObject().transform().SetParent(&m.general->transform(), false);
    title->gameObject().SetActive(true);
    LocalScript* hidden = MakeLabel();  // a label of a page not shown now follows when it is
    m.Create();
    w.world.Seconds(1.0);  // between two periodic refreshes
    m.Call("OpenOptionsWindow");
    m.Call("SetLanguage", 6);
    // No frame runs between the call and this check, so SetLanguage itself must have updated the
    // label. The inactive one is passed over and catches up on being enabled.
    EXPECT_EQ(Shown(*title), "text 6");
    EXPECT_EQ(Shown(*hidden), "scene text");
    hidden->gameObject().SetActive(true);
    w.world.Frames(1);
    EXPECT_EQ(Shown(*hidden), "text 6");
}

struct PromptCase {
    const char* name;
    PromptDevice device;
    // An empty string means that the device has no prompt for this label.
    std::string keyPrompt, padPrompt;
    std::string shown;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelPrompts : public ::testing::TestWithParam<PromptCase> {
protected:
    // The device is static state that outlives the test. Resetting it here also covers a test that
    // stopped at a failed check.
    void TearDown() override { LocalScript::SetPromptDevice(PromptDevice::Touch); }
};

TEST_P(LabelPrompts, ShowTheKeyOrButtonOfTheLastDeviceBeforeTheText) {
    MenuTestWorld w;
    Settings::SetInt("Language", 3);
    LocalScript* l = MakeLabel();
    l->keyPrompt = GetParam().keyPrompt;
    l->padPrompt = GetParam().padPrompt;
    l->gameObject().SetActive(true);
    w.world.Frames(1);
    EXPECT_EQ(Shown(*l), "text 3");
    LocalScript::SetPromptDevice(GetParam().device);  // at once, not at the next refresh
    EXPECT_EQ(Shown(*l), GetParam().shown);
    w.world.Seconds(3.5);  // and the periodic refresh keeps it
    EXPECT_EQ(Shown(*l), GetParam().shown);
    LocalScript::SetPromptDevice(PromptDevice::Touch);
    EXPECT_EQ(Shown(*l), "text 3");
}

// The prompt stands before the text with two spaces between: "E" and "text 3" give "E  text 3". A
// device without a prompt shows the bare text and does not borrow the other device's: Gamepad with
// only the key "E" still gives "text 3".
INSTANTIATE_TEST_SUITE_P(
    Devices, LabelPrompts,
    ::testing::Values(PromptCase{"Keyboard", PromptDevice::Keyboard, "E", "", "E  text 3"},
                      PromptCase{"Gamepad", PromptDevice::Gamepad, "Space", "A", "A  text 3"},
                      PromptCase{"GamepadWithoutButton", PromptDevice::Gamepad, "E", "", "text 3"},
                      PromptCase{"KeyboardWithoutKey", PromptDevice::Keyboard, "", "A", "text 3"},
                      PromptCase{"Touch", PromptDevice::Touch, "E", "A", "text 3"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qm::test
