#pragma once

// A level scene of the real assets with the services of the game (no window, silent audio),
// as the application sets them up, for in-process runs of the scripted player.

#include <memory>
#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameVocabulary.h"
#include "game/bot/ScriptedPlayer.h"
#include "game/ui/ControlTypeScript.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

class LevelRun {
public:
    explicit LevelRun(uint64_t seed = 1) : world(seed) {
        Runtime& rt = world.runtime();
        RegisterGameVocabulary();
        Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        ControlTypeScript::controlScheme = 0;
        Time::SetTimeScale(1.0f);
        store = &rt.AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
        Settings::Use(store);
        rt.AddSystem(std::make_unique<InputSystem>());
        rt.AddSystem(std::make_unique<UISystem>());
        rt.AddSystem(std::make_unique<PhysicsWorld>());
        auto& nav = rt.AddSystem(std::make_unique<NavSystem>());
        nav.walkableLayers =
            Layers::AllLayers & ~Layers::GetMask({"DoorMainLayer", "LockLayer", "Ignore Raycast"});
        rt.AddSystem(std::make_unique<AnimSystem>());
        rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        rt.scenes().LoadBuildList(QUILLMOOR_SOURCE_DIR "/assets");
    }
    ~LevelRun() {
        Settings::Use(nullptr);
        VirtualInput::Reset();
        Time::SetTimeScale(1.0f);
    }
    // Loads the scene and adds the scripted player; false with the reason when either fails.
    bool Start(const std::string& scene, const nlohmann::json& script, std::string& error) {
        auto player = std::make_unique<ScriptedPlayer>();
        if (!player->LoadJson(script, "script", error)) return false;
        bot = &world.runtime().AddSystem(std::move(player));
        if (!world.runtime().scenes().LoadNow(scene)) {
            error = world.runtime().scenes().lastError();
            return false;
        }
        return true;
    }
    // Runs until the script ends or the frame limit.
    void Run(int64_t maxFrames) {
        for (int64_t i = 0; i < maxFrames && !bot->finished(); ++i) world.Frames(1);
    }

    TestWorld world;
    SettingsStore* store = nullptr;
    ScriptedPlayer* bot = nullptr;
};

}  // namespace qm::test
