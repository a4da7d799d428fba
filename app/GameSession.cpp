#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/ads/AdsSystem.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/bot/ScriptedPlayer.h"
#include "game/world/LevelBuilder.h"

using namespace qm;

GameSession::GameSession(const CommandLine& c) : cmd(c) {
    RuntimeOptions o;
    o.headless = cmd.headless;
    o.seed = cmd.seed;
    o.trace = cmd.trace;
    o.dataDir = cmd.dataDir;
    o.assetsDir = Assets::Discover();
    if (const char* env = std::getenv("QUILLMOOR_ASSETS"); env && *env) o.assetsDir = env;
    Log::SetTracing(cmd.trace);
    // Headless runs (tests, scripted players) never start a browser when a store link is pressed.
    if (cmd.headless) UrlOpener::SetOpenerPath("");
    if (!cmd.headless) {
        WindowOptions wo;
        wo.width = cmd.width;
        wo.height = cmd.height;
        wo.fullscreen = cmd.fullscreen;
        window = std::make_unique<Window>(wo);
    }
    runtime = std::make_unique<Runtime>(o);
    Assets::SetRoot(o.assetsDir);
    RegisterGameVocabulary();
    RegisterLevelBuilder();  // level files may be compact floor plans
    GameConfig::Use(GameConfig::Load(o.assetsDir, cmd.dataDir, cmd.config));
    SceneLoader::RegisterAssetLoaders();
    AddSystems();
}

GameSession::~GameSession() {
    runtime.reset();  // flushes settings, closes devices
    window.reset();
}

// Services in frame order: within a stage the runtime calls them in the order added.
void GameSession::AddSystems() {
    Runtime& rt = *runtime;
    // The store makes the data folder; one it cannot make leaves the game on in-memory settings.
    settings = &rt.AddSystem(std::make_unique<SettingsStore>(cmd.dataDir));
    Settings::Use(settings);
    rt.AddSystem(std::make_unique<InputSystem>(window.get()));
    rt.AddSystem(std::make_unique<UISystem>());
    if (!cmd.bot.empty()) {
        std::string error;
        auto bot = MakeScriptedPlayer(cmd.bot, error);
        if (!bot) throw std::runtime_error("scripted player: " + error);
        rt.AddSystem(std::move(bot));
    }
    rt.AddSystem(std::make_unique<AdsSystem>(GameConfig::Current().adSimulation, cmd.seed, cmd.headless));
    rt.AddSystem(std::make_unique<NetSystem>());
    rt.AddSystem(std::make_unique<PhysicsWorld>());
    ConfigureNavigation(rt.AddSystem(std::make_unique<NavSystem>()), rt.options().assetsDir, cmd.dataDir);
    rt.AddSystem(std::make_unique<AnimSystem>());
    // No sound device at all is no reason to stop the game: the silent backend keeps time.
    rt.AddSystem(std::make_unique<AudioSystem>(CreateAudioBackend(cmd.headless)));
    renderer = &rt.AddSystem<Renderer>(Renderer::Create(window.get()));
    renderer->SetRenderScale(cmd.renderScale);
    if (window) rt.AddSystem(std::make_unique<WindowSystem>(*window));
}

int GameSession::Run() {
    int code = 0;
    if (!Start(code)) return code;
    while (Step()) {
    }
    return Finish();
}

bool GameSession::Start(int& exitCode) {
    Runtime& rt = *runtime;
    rt.scenes().LoadBuildList(rt.options().assetsDir);
    std::string first = cmd.scene.empty() ? rt.scenes().buildList().front().name : cmd.scene;
    if (cmd.sceneFile.empty() && rt.scenes().BuildIndexOf(first) < 0) {
        Log::Error("quillmoor: unknown scene \"" + first + "\"");
        exitCode = 2;
        return false;
    }
    bool started =
        cmd.sceneFile.empty() ? rt.scenes().LoadNow(first) : rt.scenes().LoadFileNow(cmd.sceneFile);
    if (!started) {
        Log::Error("quillmoor: cannot start: " + rt.scenes().lastError());
        exitCode = 1;
        return false;
    }
    if (cmd.frames) maxFrames = *cmd.frames;
    if (cmd.seconds) maxFrames = static_cast<int64_t>(*cmd.seconds / rt.options().fixedFrameTime + 0.5);
    lastFrameStart = std::chrono::steady_clock::now();
    // Only a window has frame times worth adapting to; headless frames are fixed steps.
    if (!cmd.headless && cmd.dynamicResolution) {
        DynamicResolution::Limits limits;
        limits.maxScale = cmd.renderScale;
        limits.minScale = std::min(limits.minScale, cmd.renderScale);
        resolution.emplace(limits);
    }
    return true;
}

bool GameSession::Step() {
    Runtime& rt = *runtime;
    if ((maxFrames >= 0 && frame >= maxFrames) || rt.quitRequestedFlag()) return false;
    // The screenshot is of the run's last frame.
    if (!cmd.screenshot.empty() && frame == maxFrames - 1) {
        renderer->RequestScreenshot(cmd.screenshot);
        pictureAsked = true;
    }
    float dt = rt.options().fixedFrameTime;
    if (!cmd.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - lastFrameStart).count();
        lastFrameStart = now;
        dt = std::min(std::max(dt, 1.0f / 1000.0f), 0.1f);  // a stall must not become a huge step
    }
    const float drawnAt = renderer->renderScale();
    const auto frameStart = std::chrono::steady_clock::now();
    rt.Frame(dt);
    const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - frameStart).count();
    if (cmd.frameStats) frameStats.Add(took, drawnAt);
    if (resolution) renderer->SetRenderScale(resolution->AddFrame(took));
    ++frame;
    return true;
}

int GameSession::Finish() {
    if (cmd.frameStats) std::printf("%s\n", frameStats.Report().c_str());
    int code = Outcome();
    Settings::Use(nullptr);
    return code;
}

void GameSession::FlushSettings() {
    if (settings) settings->Flush();
}

int GameSession::Outcome() {
    Runtime& rt = *runtime;
    const float headlessStep = rt.options().fixedFrameTime;
    if (!cmd.screenshot.empty() && !pictureAsked) {
        // The run ended before its last frame (quit, or the scripted player finished): take the
        // picture of the scene as it stands now.
        renderer->RequestScreenshot(cmd.screenshot);
        rt.Frame(headlessStep);
    }
    if (ScriptedPlayer* bot = rt.GetSystem<ScriptedPlayer>()) {
        if (!bot->finished()) {
            Log::Error("scripted player: ran out of frames at step " +
                       std::to_string(bot->currentStep() + 1));
            return 1;
        }
        if (bot->exitCode() != 0) return bot->exitCode();
    }
    if (!cmd.screenshot.empty() && !renderer->lastScreenshotOk()) {
        Log::Error("quillmoor: screenshot " + cmd.screenshot + " was not written");
        return 1;
    }
    return 0;
}
