// Load time of every level as the game loads it: scene parse (and plan expansion), objects and
// their creation hooks, physics registration, and the navigation mesh from the shipped cache.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/world/LevelBuilder.h"

namespace {

const std::string kAssets = QUILLMOOR_SOURCE_DIR "/assets";

void BM_LevelLoad(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    qm::RuntimeOptions o;
    o.assetsDir = kAssets;
    qm::Runtime rt(o);
    qm::Assets::SetRoot(kAssets);
    qm::SceneLoader::RegisterAssetLoaders();
    RegisterGameVocabulary();
    RegisterLevelBuilder();
    rt.AddSystem(std::make_unique<qm::InputSystem>());
    rt.AddSystem(std::make_unique<qm::UISystem>());
    rt.AddSystem(std::make_unique<qm::PhysicsWorld>());
    auto& nav = rt.AddSystem(std::make_unique<qm::NavSystem>());
    ConfigureNavigation(nav, kAssets, "");
    rt.AddSystem(std::make_unique<qm::AnimSystem>());
    rt.AddSystem(std::make_unique<qm::AudioSystem>(std::make_unique<qm::SilentAudioBackend>()));
    rt.AddSystem<qm::Renderer>(qm::Renderer::Create(nullptr));
    rt.scenes().LoadBuildList(kAssets);
    // Warm the asset cache (prefabs, clips) as a second visit of a level would find it.
    if (!rt.scenes().LoadNow(level)) {
        state.SkipWithError(rt.scenes().lastError().c_str());
        return;
    }
    for (auto _ : state) {
        if (!rt.scenes().LoadNow(level)) state.SkipWithError(rt.scenes().lastError().c_str());
    }
    state.counters["mesh_from_cache"] = nav.lastBuild().fromCache ? 1 : 0;
    state.counters["nav_load_ms"] = nav.lastBuild().loadMs;
    state.counters["objects"] = static_cast<double>(rt.Objects().size());
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
