// Soak run: the main menu and every level loaded in turn, many times, in one headless process
// with the game's services, a few frames each. Prints the heap in use (mallinfo2) and the
// resident set size after the first load, after the first full round (every asset cached by
// then) and at the end, so growth with the number of loads shows plainly. Not a timed test.
//
//   bench_soak_scene_loads [--loads N] [--frames F] [--every K]
//     N loads in all (default 1000), F frames after each (default 5), a line every K loads.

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
    double heapMB;  // bytes handed out by malloc and not yet freed
    double rssMB;   // resident set size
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
    return {static_cast<double>(mi.uordblks) / 1e6,
            static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1e6};
}

void Print(const char* when, long loads, const Memory& m) {
    std::printf("%-22s loads %6ld  heap in use %9.3f MB  RSS %9.3f MB\n", when, loads, m.heapMB, m.rssMB);
    std::fflush(stdout);
}

long Arg(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long loads = Arg(argc, argv, "--loads", 1000);
    const long frames = Arg(argc, argv, "--frames", 5);
    const long every = Arg(argc, argv, "--every", 100);
    if (loads < 1 || frames < 1 || every < 1) {
        std::fprintf(stderr, "usage: %s [--loads N>=1] [--frames F>=1] [--every K>=1]\n", argv[0]);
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

        Memory first{}, warm{};
        for (long n = 1; n <= loads; ++n) {
            const std::string& name = round[static_cast<size_t>(n - 1) % round.size()];
            qm::SceneManager::LoadScene(name);
            rt.RunFrames(frames);  // the load takes effect at the end of the first
            if (rt.scenes().active().name != name) {
                std::fprintf(stderr, "scene \"%s\" did not load: %s\n", name.c_str(),
                             rt.scenes().lastError().c_str());
                code = 1;
                break;
            }
            if (n == 1) Print("after the first load", n, first = Measure());
            if (n == static_cast<long>(round.size())) Print("after the first round", n, warm = Measure());
            if (n % every == 0 || n == loads) {
                Memory now = Measure();
                Print(n == loads ? "at the end" : "", n, now);
                if (n == loads && n > static_cast<long>(round.size())) {
                    double perLoad = (now.heapMB - warm.heapMB) * 1e6 / static_cast<double>(n - round.size());
                    std::printf(
                        "growth since the first round: heap %+.3f MB, RSS %+.3f MB (%.0f bytes of heap per "
                        "load)\n",
                        now.heapMB - warm.heapMB, now.rssMB - warm.rssMB, perLoad);
                }
            }
        }
        qm::Settings::Use(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return code;
}
