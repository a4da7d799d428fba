// Cost of one device callback of the mixer (1024 frames, 48 kHz stereo, i.e. a 21.3 ms period)
// with 32 voices, and what share of the callback's period it takes on one core. Three loads:
// steady gains; gains and the occlusion filter gliding in every voice the whole time (the worst
// case: every voice on the ramped, filtered path); and the game's audio step that feeds it
// (32 world sources placed, panned and occlusion-tested through a physics world with a wall).
// pct_of_period: the mixing thread's CPU time per callback over the callback's period.
// And what opening the SDL device costs the main thread at start-up.

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"

using bench::allocations;

namespace {

constexpr int kVoices = 32;
constexpr int kBlock = 1024;
constexpr double kPeriodNs = 1e9 * kBlock / qm::AudioClip::kSampleRate;

std::shared_ptr<qm::AudioClip> Clip(int i) {
    // Mono and stereo, a few lengths, so voices wrap and end at different places.
    const int channels = i % 3 == 0 ? 2 : 1;
    const auto frames = static_cast<size_t>(qm::AudioClip::kSampleRate * (0.7 + 0.1 * (i % 5)));
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < s.size(); ++f) s[f] = 0.3f * std::sin(0.01f * static_cast<float>(f) * (1 + i % 7));
    return qm::AudioClip::FromSamples(std::move(s), channels);
}

std::vector<qm::VoiceCommand> StartAll(std::vector<std::shared_ptr<qm::AudioClip>>& clips) {
    std::vector<qm::VoiceCommand> c;
    for (int i = 0; i < kVoices; ++i) {
        clips.push_back(Clip(i));
        qm::VoiceCommand v;
        v.kind = qm::VoiceCommand::Kind::Start;
        v.id = static_cast<uint32_t>(i + 1);
        v.clip = clips.back();
        v.params = {0.03f, 0.02f, 1.0f, true};
        c.push_back(v);
    }
    return c;
}

// CPU time of this thread, in ns: the callback's own cost on its core, whatever else the
// machine runs.
double ThreadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void Report(benchmark::State& state, int64_t callbacks, int64_t allocationsBefore, double began) {
    const double ns = ThreadNs() - began;
    const double perCallback = ns / static_cast<double>(std::max<int64_t>(callbacks, 1));
    state.counters["per_callback_us"] = perCallback / 1e3;
    state.counters["pct_of_period"] = 100.0 * perCallback / kPeriodNs;
    state.counters["allocs_per_callback"] = static_cast<double>(allocations.load() - allocationsBefore) /
                                            static_cast<double>(std::max<int64_t>(callbacks, 1));
}

void BM_MixSteady(benchmark::State& state) {
    qm::MixingAudioBackend mixer;
    std::vector<std::shared_ptr<qm::AudioClip>> clips;
    mixer.Submit(StartAll(clips));
    std::vector<float> out(kBlock * 2);
    for (int i = 0; i < 4; ++i) mixer.Mix(out.data(), kBlock);  // past the fade-ins
    int64_t before = allocations.load(), callbacks = 0;
    const double began = ThreadNs();
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        ++callbacks;
    }
    Report(state, callbacks, before, began);
}
BENCHMARK(BM_MixSteady);

void BM_MixEveryVoiceGlidingAndFiltered(benchmark::State& state) {
    qm::MixingAudioBackend mixer;
    std::vector<std::shared_ptr<qm::AudioClip>> clips;
    mixer.Submit(StartAll(clips));
    std::vector<float> out(kBlock * 2);
    mixer.Mix(out.data(), kBlock);
    std::vector<qm::VoiceCommand> updates(kVoices);
    for (int i = 0; i < kVoices; ++i) updates[static_cast<size_t>(i)].id = static_cast<uint32_t>(i + 1);
    int64_t before = allocations.load(), callbacks = 0;
    const double began = ThreadNs();
    for (auto _ : state) {
        // Far apart each time, so no voice reaches its target within the block.
        const bool up = callbacks % 2 == 0;
        for (auto& u : updates) u.params = {up ? 0.05f : 0.0f, up ? 0.0f : 0.05f, up ? 0.1f : 0.9f, true};
        mixer.Submit(updates);
        mixer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        ++callbacks;
    }
    Report(state, callbacks, before, began);
}
BENCHMARK(BM_MixEveryVoiceGlidingAndFiltered);

// The main thread's side per frame: 32 playing world sources, panned, attenuated and
// occlusion-tested (rays every few frames through a world with a wall between).
void BM_AudioStepWith32WorldSources(benchmark::State& state) {
    qm::Runtime rt(qm::RuntimeOptions{});
    rt.AddSystem(std::make_unique<qm::PhysicsWorld>());
    auto& audio = rt.AddSystem(std::make_unique<qm::AudioSystem>(std::make_unique<qm::MixingAudioBackend>()));
    auto& mixer = static_cast<qm::MixingAudioBackend&>(audio.backend());
    qm::GameObject::Create("ear")->AddComponent<qm::AudioListener>();
    auto* wall = qm::GameObject::Create("wall")->AddComponent<qm::BoxCollider>();
    wall->transform().SetPosition({0, 1, 5});
    wall->size = {20, 4, 0.2f};
    wall->Refresh();
    std::vector<std::shared_ptr<qm::AudioClip>> clips;
    for (int i = 0; i < kVoices; ++i) {
        clips.push_back(Clip(i));
        auto* s = qm::GameObject::Create("source")->AddComponent<qm::AudioSource>();
        s->transform().SetPosition(
            {static_cast<float>(i % 8) - 4.0f, 1.0f, static_cast<float>(i / 8) * 3.0f + 1.0f});
        s->clip = clips.back();
        s->loop = true;
        s->spatialBlend = 1.0f;
        s->Play();
    }
    std::vector<float> out(kBlock * 2);
    rt.RunFrames(8);
    mixer.Mix(out.data(), kBlock);
    int64_t before = allocations.load(), frames = 0;
    for (auto _ : state) {
        audio.Advance(1.0f / 60.0f);
        if (frames % 4 == 0) mixer.Mix(out.data(), kBlock);  // keeps the command queue drained
        ++frames;
    }
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_AudioStepWith32WorldSources);

// What opening the sound device costs the main thread (the constructor; the opening itself, and
// on a machine without a sound card SDL's slow shutdown of the failed driver, run on the
// opening thread). The close is outside the timing.
void BM_SdlDeviceOpenOnTheMainThread(benchmark::State& state) {
    for (auto _ : state) {
        auto device = std::make_unique<qm::SdlAudioBackend>();
        state.PauseTiming();
        state.SetLabel("driver " + device->driverName());
        device.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SdlDeviceOpenOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
