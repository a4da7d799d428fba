// Soak run: the main menu and every level loaded in turn, many times, in one headless process
// with the game's services, a few frames each. Prints the heap in use (mallinfo2: malloc's
// heaps and its own mappings) and the resident set size after the first load, after the first
// full round (every asset cached by then) and every K loads, then the growth of the last load
// over the loads of the same scene in the first and second rounds. Not a timed test.
//
//   bench_soak_scene_loads [--loads N] [--frames F] [--every K] [--scene NAME]
//     N loads in all (default 1000), F frames after each (default 5), a line every K loads
//     (default 160); --scene loads only that scene, again and again.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
#include "engine/render/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/world/LevelBuilder.h"

namespace {

const std::string kAssets = QUILLMOOR_SOURCE_DIR "/assets";

struct Memory {
    double heapMB = 0;  // bytes handed out by malloc and not yet given back
    double rssMB = 0;   // resident set size
};

Memory Measure() {
    // Give back what freed memory malloc still holds at the top of its heaps, so RSS tells
    // what is in use rather than what was once used.
    malloc_trim(0);
    struct mallinfo2 mi = mallinfo2();
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return {static_cast<double>(mi.uordblks + mi.hblkhd) / 1e6,
            static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1e6};
}

void Print(const char* when, long loads, const Memory& m) {
    std::printf("%-22s loads %6ld  heap in use %9.3f MB  RSS %9.3f MB\n", when, loads, m.heapMB, m.rssMB);
    std::fflush(stdout);
}

const char* Arg(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

long Arg(int argc, char** argv, const char* name, long fallback) {
    const char* v = Arg(argc, argv, name);
    return v ? std::strtol(v, nullptr, 10) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long loads = Arg(argc, argv, "--loads", 1000);
    const long frames = Arg(argc, argv, "--frames", 5);
    const long every = Arg(argc, argv, "--every", 160);
    if (loads < 1 || frames < 1 || every < 1) {
        std::fprintf(stderr, "usage: %s [--loads N>=1] [--frames F>=1] [--every K>=1] [--scene NAME]\n",
                     argv[0]);
        return 2;
    }

    char dataTempl[] = "/tmp/qm-soak-XXXXXX";
    const std::string dataDir = mkdtemp(dataTempl) ? dataTempl : "/tmp";
    qm::RuntimeOptions o;
    o.assetsDir = kAssets;
    o.dataDir = dataDir;
    qm::UrlOpener::SetOpenerPath("");
    int code = 0;
    {
        qm::Runtime rt(o);
        qm::Assets::SetRoot(kAssets);
        RegisterGameVocabulary();
        RegisterLevelBuilder();
        qm::GameConfig::Use(qm::GameConfig::Load(kAssets, dataDir, ""));
        qm::SceneLoader::RegisterAssetLoaders();
        auto& settings = rt.AddSystem(std::make_unique<qm::SettingsStore>(dataDir));
        qm::Settings::Use(&settings);
        rt.AddSystem(std::make_unique<qm::InputSystem>());
        rt.AddSystem(std::make_unique<qm::UISystem>());
        rt.AddSystem(std::make_unique<qm::AdsSystem>(qm::GameConfig::Current().adSimulation, 1, true));
        rt.AddSystem(std::make_unique<qm::NetSystem>());
        rt.AddSystem(std::make_unique<qm::PhysicsWorld>());
        ConfigureNavigation(rt.AddSystem(std::make_unique<qm::NavSystem>()), kAssets, dataDir);
        rt.AddSystem(std::make_unique<qm::AnimSystem>());
        rt.AddSystem(std::make_unique<qm::AudioSystem>(std::make_unique<qm::SilentAudioBackend>()));
        rt.AddSystem<qm::Renderer>(qm::Renderer::Create(nullptr));
        rt.scenes().LoadBuildList(kAssets);

        std::vector<std::string> round = {"MainMenu"};
        for (int level = 1; level <= 15; ++level) round.push_back(std::to_string(level));
        if (const char* only = Arg(argc, argv, "--scene")) round = {only};
        const auto roundLength = static_cast<long>(round.size());

        std::vector<Memory> early;  // after each load of the first two rounds
        for (long n = 1; n <= loads; ++n) {
            const std::string& name = round[static_cast<size_t>((n - 1) % roundLength)];
            qm::SceneManager::LoadScene(name);
            rt.RunFrames(frames);  // the load takes effect at the end of the first
            if (rt.scenes().active().name != name) {
                std::fprintf(stderr, "scene \"%s\" did not load: %s\n", name.c_str(),
                             rt.scenes().lastError().c_str());
                code = 1;
                break;
            }
            if (n <= 2 * roundLength) early.push_back(Measure());
            if (n == 1) Print("after the first load", n, early.back());
            if (n == roundLength) Print("after the first round", n, early.back());
            if (n % every != 0 && n != loads) continue;
            Memory now = Measure();
            Print(n == loads ? "at the end" : "", n, now);
            if (n != loads) continue;
            // Against the same scene's load in the first round (every asset cached by then) and
            // in the second (every pool and table at its size for the scene too).
            for (long r = 0; r < 2; ++r) {
                const long then = (n - 1) % roundLength + 1 + r * roundLength;
                if (then >= n) break;
                const Memory& m = early[static_cast<size_t>(then - 1)];
                std::printf(
                    "\"%s\", load %ld against load %ld: heap %+.3f MB, RSS %+.3f MB (%+.0f bytes of heap per "
                    "load)\n",
                    name.c_str(), n, then, now.heapMB - m.heapMB, now.rssMB - m.rssMB,
                    (now.heapMB - m.heapMB) * 1e6 / static_cast<double>(n - then));
            }
        }
        qm::Settings::Use(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return code;
}
