/*
 * Brings up the engine systems, stored settings, level scene, interface and player in one
 * constructor, and offers helpers to add objects and aim the view. The order matters: systems come
 * first, then the level, then the settings and objects, and last the frame that runs every Start.
 * Settings, input layers, control scheme and time scale are shared static state, set up by the
 * constructor and largely put back by the destructor, so only one rig should exist at a time.
 */
#pragma once

// A level built in code for the player's tests: an empty level scene of the chosen number, a
// floor, the interface record on "Canvas" with every member, and the player rig as the level
// prefab lays it out (mover, audio source, camera with the hand point, music child).

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/UIController.h"
#include "game/world/SoundContr.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// Made for designated initialisers, so a test names only what differs. C++ wants those in
// declaration order, so moving a field can break callers that set more than one.
struct RigOptions {
    // From 1 to 15, the numbers UseLevel writes scenes for.
    int level = 1;
    glm::vec3 playerPosition{0.0f, 1.0f, 0.0f};  // capsule centre; the floor's top is y = 0
    float sensitivity = 10.0f;                   // stored "Sensitivity"; < 0 leaves it absent
    bool start = true;                           // run one frame so every Start has run
};

// Owns the world and the temporary folder. The raw pointers are handles to things living in the
// world: they must not be deleted, and each is good only while its object exists.
class PlayerRig {
public:
    explicit PlayerRig(RigOptions o = {}) : options(o) {
        Runtime& rt = world.runtime();
        store = &rt.AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
        // The static Settings calls go to this store from here on, so it has to be in place before
        // the first value is written.
        Settings::Use(store);
        rt.AddSystem(std::make_unique<InputSystem>());
        physics = &rt.AddSystem(std::make_unique<PhysicsWorld>());
        // The silent backend lets sources and clips be checked without a sound device.
        rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        // Input is static and may still hold keys or axes from an earlier test.
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        // Scheme 1 turns the view from the general axis layer without a divisor, so a full stick
        // turns by exactly the sensitivity in degrees each frame.
        ControlTypeScript::controlScheme = 1;
        Time::SetTimeScale(1.0f);

        // Loaded before anything is built, so the objects below are created in the level's scene.
        UseLevel(o.level);
        // Stored settings mean the menu has run on this machine (it writes its first-run values once).
        if (o.sensitivity >= 0.0f) {
            // Both keys are written or neither. With a negative sensitivity the settings look like
            // those of a machine where the menu never ran, and the player falls back to the
            // first-run value.
            Settings::SetInt("1stTimeInGame", 1);
            Settings::SetFloat(vocab::KeySensitivity, o.sensitivity);
        }
        Settings::SetFloat(vocab::KeyVolume, 1.0f);
        Settings::SetFloat(vocab::KeyMusicVolume, 0.5f);

        floor = Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        BuildCanvas();
        BuildPlayer(o.playerPosition);
        // Everything exists by now, so a Start that looks up another object can find it. With
        // start off, the test can still move or add things before its own first frame runs the
        // Starts.
        if (o.start) world.Frames(1);
    }
    ~PlayerRig() {
        // This body runs before the members are destroyed, so Settings lets go of the store while
        // the world that owns it is still alive.
        Settings::Use(nullptr);
        VirtualInput::Reset();
        TouchPadInput::Reset();
        ControlTypeScript::controlScheme = 0;
        Time::SetTimeScale(1.0f);
    }

    // An empty level scene file per number, so the player reads its level from the scene name.
    void UseLevel(int level) {
        std::filesystem::create_directories(dir.path() + "/scenes");
        std::vector<SceneManager::Entry> entries;
        // All levels are written and listed although one is loaded, so the build list is the same
        // whichever level a test picks.
        for (int i = 1; i <= 15; ++i) {
            std::string name = std::to_string(i);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before LoadNow reads it.
            std::ofstream(dir.path() + "/scenes/" + name + ".json") << R"({"objects": []})";
            // The path is relative to the folder handed to SetBuildList below.
            entries.push_back({name, "scenes/" + name + ".json"});
        }
        world.runtime().scenes().SetBuildList(entries, dir.path());
        world.runtime().scenes().LoadNow(std::to_string(level));
    }

    // A static box: a wall, a floor.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        // It gets no Rigidbody, which is what keeps it in place.
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->Refresh();  // the collider joined the world with its default size
        return o;
    }
    // A loose box with a rigid body, tagged "Pick" unless told otherwise.
    GameObject* Item(const std::string& name, glm::vec3 position, const std::string& tag = vocab::TagPick,
                     float size = 0.3f) {
        GameObject* o = GameObject::Create(name);
        o->tag = tag;
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        // A cube with this edge length; to rest on the floor its centre must be half of that above
        // y = 0.
        box->size = glm::vec3(size);
        box->Refresh();
        o->AddComponent<Rigidbody>();
        return o;
    }
    // A trigger volume named as the game's pick-ups and volumes are.
    GameObject* Volume(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject* o = GameObject::Create(name);
        o->layer = Layers::IgnoreRaycast;
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        // Set before Refresh like the size, so the collider is updated with both at once.
        box->isTrigger = true;
        box->Refresh();
        return o;
    }

    // Turns the player to face a point: body yaw and camera pitch, through its own look object.
    void LookAt(glm::vec3 target) {
        glm::vec3 eye = camera->transform().position();
        glm::vec3 d = target - eye;
        // Zero along +Z and 90 along +X, the direction in which the body's forward turns.
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        // Measured against the horizontal distance, so it does not depend on the yaw. A target
        // straight above has distance 0 and still gives 90.
        float pitch = glm::degrees(std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))));
        // The look object keeps its own target rotations and builds the next step on them. Setting
        // the transforms alone would let the next look step turn the view back.
        fpc->m_MouseLook.m_CharacterTargetRot = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        // Negated because a positive turn about X looks down, while pitch here counts upwards.
        fpc->m_MouseLook.m_CameraTargetRot = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
        player->transform().SetLocalRotation(fpc->m_MouseLook.m_CharacterTargetRot);
        camera->transform().SetLocalRotation(fpc->m_MouseLook.m_CameraTargetRot);
    }

    // An empty or destroyed reference counts as not shown. Only the object's own flag is read, so
    // a hidden parent makes no difference.
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    // The interface record keeps some buttons as objects and others as Button components; this
    // overload lets tests ask about both in the same way.
    bool Shown(const Ref<Button>& b) const { return b && b->gameObject().activeSelf(); }
    void Frames(int n) { world.Frames(n); }
    float Yaw() const { return glm::degrees(glm::eulerAngles(player->transform().localRotation()).y); }

    RigOptions options;
    // Declared before the world, so it is destroyed after it and the scene files outlast the
    // runtime that uses them.
    TempDir dir;
    TestWorld world;
    SettingsStore* store = nullptr;
    PhysicsWorld* physics = nullptr;
    GameObject* floor = nullptr;
    GameObject* canvas = nullptr;
    UIController* ui = nullptr;
    GameObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    CharacterController* mover = nullptr;
    AudioSource* audio = nullptr;
    GameObject* camera = nullptr;
    GameObject* hand = nullptr;
    SoundContr* music = nullptr;

private:
    GameObject* UiObject(const std::string& name) { return GameObject::Create(name, &canvas->transform()); }
    // For the record's members that hold the button's object; pickButton and dropButton hold the
    // component and are built separately below.
    Ref<GameObject> ButtonObject(const std::string& name) {
        GameObject* o = UiObject(name);
        o->AddComponent<Button>();
        return o;
    }

    // Fills every member the player may touch and leaves all of it active. Whatever is hidden
    // after the start frame was hidden by the game's own code, and with start off everything is
    // still showing.
    void BuildCanvas() {
        canvas = GameObject::Create(vocab::ObjCanvas);
        canvas->AddComponent<Canvas>();
        ui = canvas->AddComponent<UIController>();
        ui->sensitivitySlider = UiObject("SensitivitySlider")->AddComponent<Slider>();
        ui->volumeSlider = UiObject("VolumeSlider")->AddComponent<Slider>();
        ui->musicVolumeSlider = UiObject("MusicVolumeSlider")->AddComponent<Slider>();
        ui->staminaBar = UiObject("StaminaBar");
        // A child of the bar, so hiding the bar takes the slider with it.
        ui->staminaSlider =
            GameObject::Create("StaminaSlider", &ui->staminaBar->transform())->AddComponent<Slider>();
        ui->throwPowerSlider = UiObject("ThrowPowerSlider")->AddComponent<Slider>();
        ui->optionsWindow = UiObject("OptionsWindow");
        ui->tasksWindow = UiObject("TasksWindow");
        ui->helpWindow = UiObject("HelpWindow");
        ui->introMessage = UiObject("IntroMessage");
        ui->hudGroup1 = UiObject("HudGroup1");
        ui->hudGroup2 = UiObject("HudGroup2");
        ui->hudGroup3 = UiObject("HudGroup3");
        ui->gameOverWindow = UiObject("GameOverWindow");
        ui->winWindow = UiObject("WinWindow");
        ui->itemIcon = UiObject("ItemIcon");
        ui->eatButton = ButtonObject("EatButton");
        ui->keyIcon = UiObject("KeyIcon");
        ui->lockButton = ButtonObject("LockButton");
        ui->hideButton = ButtonObject("HideButton");
        ui->unhideButton = ButtonObject("UnhideButton");
        ui->doorButton = ButtonObject("DoorButton");
        ui->pickButton = UiObject("PickButton")->AddComponent<Button>();
        ui->dropButton = UiObject("DropButton")->AddComponent<Button>();
        ui->activateButton = ButtonObject("ActivateButton");
        ui->deactivateButton = ButtonObject("DeactivateButton");
        ui->hudGroup4 = UiObject("HudGroup4");
        ui->hudGroup5 = UiObject("HudGroup5");
        ui->hudGroup6 = UiObject("HudGroup6");
        ui->hudGroup7 = UiObject("HudGroup7");
        ui->foodCountText = UiObject("FoodCount")->AddComponent<Text>();
    }

    void BuildPlayer(glm::vec3 position) {
        player = GameObject::Create(vocab::ObjPlayer);
        player->tag = vocab::TagPlayer;
        player->transform().SetPosition(position);
        mover = player->AddComponent<CharacterController>();
        // Radius 0.4 and height 1.8 put the capsule's ends 0.9 from its centre, so the default
        // position at y = 1 leaves a gap of 0.1 m to the floor.
        mover->radius = 0.4f;
        mover->height = 1.8f;
        audio = player->AddComponent<AudioSource>();
        // Nothing plays by itself, so the source's clip and playing state show only what the
        // controller did.
        audio->playOnAwake = false;

        camera = GameObject::Create("FirstPersonCharacter", &player->transform());
        camera->tag = "MainCamera";
        // Eye height is 1.7 m when the centre is at y = 1.
        camera->transform().SetLocalPosition({0, 0.7f, 0});
        camera->AddComponent<Camera>();
        hand = GameObject::Create("HandPoint", &camera->transform());
        // Hangs on the camera and not on the body, so a carried item follows the pitch as well as
        // the yaw.
        hand->transform().SetLocalPosition({0.3f, -0.3f, 0.8f});

        GameObject* musicObject = GameObject::Create("Music", &player->transform());
        // The music has its own source, which keeps it from disturbing the clip that tests read
        // from the player's.
        musicObject->AddComponent<AudioSource>()->playOnAwake = false;
        music = musicObject->AddComponent<SoundContr>();

        // Added after the mover, source and camera. The fields below are filled before the first
        // frame, so they are in place when Start runs.
        fpc = player->AddComponent<FirstPersonController>();
        fpc->handPoint = &hand->transform();
        fpc->activationObject = GameObject::Create("ActivationObject");
        fpc->deactivationObject = GameObject::Create("DeactivationObject");
        fpc->finaleObject = GameObject::Create("FinaleObject");
        // The finale object alone begins hidden, so seeing it later shows that the finale has
        // started.
        fpc->finaleObject->SetActive(false);
        // Three separate clips, so a test can tell by comparing pointers which footstep was
        // played.
        for (float f : {300.0f, 340.0f, 380.0f})
            fpc->m_FootstepSounds.push_back(AudioClip::Tone(f, 0.1f, 0.5f, "step"));
        // Generated tones need no sound files, and each sound is a clip of its own that tests can
        // recognise.
        fpc->m_JumpSound = AudioClip::Tone(500.0f, 0.2f, 0.5f, "jump");
        fpc->m_LandSound = AudioClip::Tone(200.0f, 0.2f, 0.5f, "land");
        fpc->throwSound = AudioClip::Tone(600.0f, 0.2f, 0.5f, "throw");
        fpc->caughtSound = AudioClip::Tone(100.0f, 1.0f, 0.5f, "caught");
        fpc->eatSound = AudioClip::Tone(700.0f, 0.2f, 0.5f, "eat");
        fpc->doorSound = AudioClip::Tone(150.0f, 0.2f, 0.5f, "door");
        fpc->unlockSound = AudioClip::Tone(900.0f, 0.2f, 0.5f, "unlock");
    }
};

}  // namespace qm::test
