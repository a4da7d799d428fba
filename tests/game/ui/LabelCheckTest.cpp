#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/core/GameVocabulary.h"
#include "game/world/LevelBuilder.h"
#include "game/ui/LocalScript.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

const std::string kAssets = QUILLMOOR_SOURCE_DIR "/assets";

// Names that are the same in every language: the game's title and each language's own name on
// its button. Texts without letters (level numbers, the food count) need no translation either.
const std::set<std::string> kUntranslated = {"QUILLMOOR", "English", "Русский",   "Deutsch",
                                             "Français",  "Español", "Português", "Italiano",
                                             "Polski",    "Türkçe",  "Ελληνικά"};

bool HasLetters(const std::string& s) {
    for (char32_t c : Font::DecodeUtf8(s))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
            (c >= 0x370 && c <= 0x4FF))  // Latin, Greek and Cyrillic letters; symbols need no words
            return true;
    return false;
}

std::vector<std::string> BuildListFiles() {
    std::ifstream in(kAssets + "/build.json");
    nlohmann::json j = nlohmann::json::parse(in);
    std::vector<std::string> files;
    for (const auto& s : j["scenes"]) files.push_back(s["file"].get<std::string>());
    return files;
}

// Prefabs that hold texts (the level's interface and its windows among them).
std::vector<std::string> PrefabsWithTexts() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kAssets + "/prefabs")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (body.find("\"Text\"") != std::string::npos)
            files.push_back(std::filesystem::relative(e.path(), kAssets).string());
    }
    return files;
}

// Does the prefab's root carry the level's interface?
bool IsInterface(const std::string& file) {
    std::ifstream in(kAssets + "/" + file);
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& c : j.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "UIController") return true;
    return false;
}

class Labels : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        RegisterGameVocabulary();
        RegisterLevelBuilder();
        Assets::SetRoot(kAssets);
    }
    // Every object of the file, hooks not run: the texts as the scene wrote them.
    static std::vector<GameObject*> Load(const std::string& file) {
        if (file.rfind("prefabs/", 0) == 0) {
            // A prefab is placed as a level places it: the level's interface under the id "canvas"
            // (its windows call it there), beside the player "player" that its buttons call.
            nlohmann::json player = {
                {"name", "Player"},
                {"id", "player"},
                {"components", {{{"type", "FirstPersonController"}, {"enabled", false}}}}};
            nlohmann::json objects = nlohmann::json::array({player});
            if (IsInterface(file)) {
                objects.push_back({{"prefab", file}, {"id", "canvas"}});
            } else {
                objects.push_back({{"name", "Canvas"},
                                   {"id", "canvas"},
                                   {"components", {{{"type", "Canvas"}}, {{"type", "UIController"}}}}});
                objects.push_back({{"prefab", file}});
            }
            return SceneLoader::BuildSceneJson({{"objects", objects}}, file);
        }
        return SceneLoader::BuildScene(kAssets, file);
    }
    static std::string PathOf(const GameObject& o) {
        std::string p = o.name;
        for (const Transform* t = o.transform().parent(); t; t = t->parent())
            p = t->gameObject().name + "/" + p;
        return p;
    }

    TestWorld world;
};

TEST_P(Labels, EveryTextHasTenTranslationsThatFitItsBox) {
    std::vector<GameObject*> objects;
    try {
        objects = Load(GetParam());
    } catch (const SceneError& e) {
        FAIL() << e.what();
    }
    const std::shared_ptr<Font> font = Font::Default();
    for (GameObject* o : objects) {
        Text* text = o->GetComponent<Text>();
        LocalScript* local = o->GetComponent<LocalScript>();
        const std::string where = GetParam() + ": " + PathOf(*o);
        if (local && !text) ADD_FAILURE() << where << ": a LocalScript without a text";
        if (!text) continue;
        std::vector<std::string> texts;
        if (local) {
            for (int i = 0; i < 10; ++i) {
                const std::string& t = *local->TextFor(i);
                if (t.empty()) ADD_FAILURE() << where << ": no text for language " << i;
                texts.push_back(t);
            }
            // Before its first refresh a label shows the scene's own text: the same as language 0.
            EXPECT_EQ(text->text, local->languageText0) << where;
        } else {
            if (HasLetters(text->text) && !kUntranslated.count(text->text))
                ADD_FAILURE() << where << ": \"" << text->text << "\" is not a localised label";
            texts.push_back(text->text);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (char32_t c : Font::DecodeUtf8(texts[i]))
                if (!font->HasGlyph(c) && c != U'\n')
                    ADD_FAILURE() << where << ": language " << i << " uses U+" << std::hex << uint32_t(c)
                                  << ", which the font lacks";
            text->text = texts[i];
            EXPECT_TRUE(text->FitsBox())
                << where << ": language " << i << " does not fit: \"" << texts[i] << "\"";
        }
    }
}

std::vector<std::string> AllFiles() {
    std::vector<std::string> files = BuildListFiles();
    for (const std::string& p : PrefabsWithTexts()) files.push_back(p);
    return files;
}

INSTANTIATE_TEST_SUITE_P(ScenesAndPrefabs, Labels, ::testing::ValuesIn(AllFiles()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace qm::test
