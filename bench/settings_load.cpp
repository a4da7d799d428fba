// Start-up read of a settings file by its number of keys, and the flush that rewrites it: both
// must grow in step with the file (100,000 keys well under a second), not with its square.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A data folder holding a settings file of `keys` ints and as many floats.
class Folder {
public:
    explicit Folder(int64_t keys) {
        char templ[] = "/tmp/qm-bench-settings-XXXXXX";
        path = mkdtemp(templ) ? templ : "";
        std::ofstream out(path + "/settings.json");
        out << "{\"version\": 1, \"ints\": {";
        for (int64_t i = 0; i < keys; ++i) out << (i ? ", " : "") << "\"LevelStat" << i << "\": " << i;
        out << "}, \"floats\": {";
        for (int64_t i = 0; i < keys; ++i) out << (i ? ", " : "") << "\"Gain" << i << "\": " << i * 0.25;
        out << "}}\n";
        bytes = static_cast<double>(fs::file_size(path + "/settings.json"));
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
    double bytes = 0;
};

void BM_SettingsLoad(benchmark::State& state) {
    Folder folder(state.range(0) / 2);
    for (auto _ : state) {
        qm::SettingsStore store(folder.path);
        benchmark::DoNotOptimize(store.GetInt("LevelStat0"));
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
    state.counters["file_MB"] = folder.bytes / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(folder.bytes) * state.iterations());
}
// Up to 500,000 keys (12 MB): larger files are set aside unread.
BENCHMARK(BM_SettingsLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

void BM_SettingsFlush(benchmark::State& state) {
    Folder folder(state.range(0) / 2);
    qm::SettingsStore store(folder.path);
    int32_t n = 0;
    for (auto _ : state) {
        store.SetInt("LevelStat0", ++n);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SettingsFlush)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
