// Cost of keeping audio sources in step with the backend at the end of each tick, against the
// floor of driving the headless backend directly with the same voices, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "support/run_times.h"

namespace {

using namespace platform;

constexpr int kSources = 200;
constexpr int kShots = 64;
constexpr float kTick = 1.0f / 60.0f;

// The floor: the backend told directly about every voice's new volume, then advanced.
void BM_BackendDirect(benchmark::State& state) {
    NullAudioBackend backend;
    const AudioClipRef clip = MakeAudioClip("loop", 10.0f);
    std::vector<Voice> voices(kSources);
    for (int i = 0; i < kSources; ++i) {
        voices[i].clip = clip;
        voices[i].loop = true;
        backend.Start(static_cast<VoiceId>(i + 1), voices[i]);
    }
    float v = 0.0f;
    for (auto _ : state) {
        v = v > 0.5f ? 0.0f : v + 0.01f;
        for (int i = 0; i < kSources; ++i) {
            voices[i].volume = v;
            backend.Update(static_cast<VoiceId>(i + 1), voices[i]);
        }
        backend.Advance(kTick);
    }
}
BENCHMARK(BM_BackendDirect)->Unit(benchmark::kMicrosecond);

struct Speakers {
    Engine engine;
    std::vector<AudioSource*> sources;
    explicit Speakers(bool playing) {
        AudioService::Of(engine);
        const AudioClipRef clip = MakeAudioClip("loop", 10.0f);
        for (int i = 0; i < kSources; ++i) {
            AudioSource& s = engine.GetScene().CreateObject("speaker").AddComponent<AudioSource>();
            s.clip = clip;
            s.loop = true;
            if (playing) s.Play();
            sources.push_back(&s);
        }
        engine.Tick();
    }
};

void Run(benchmark::State& state, bool playing) {
    Speakers speakers(playing);
    float v = 0.0f;
    for (auto _ : state) {
        v = v > 0.5f ? 0.0f : v + 0.01f;
        for (AudioSource* s : speakers.sources)
            s->volume = v;
        speakers.engine.Tick();
    }
}
// The same engine and sources with nothing playing: what a tick costs without audio work.
void BM_TickSilentSources(benchmark::State& state) {
    Run(state, false);
}
void BM_TickPlayingSources(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_TickSilentSources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPlayingSources)->Unit(benchmark::kMicrosecond);

// A burst of short one-shots every tick, each ending within three ticks.
void BM_TickOneShotBurst(benchmark::State& state) {
    Engine engine;
    AudioService::Of(engine);
    AudioSource& fx = engine.GetScene().CreateObject("fx").AddComponent<AudioSource>();
    const AudioClipRef blip = MakeAudioClip("blip", 0.04f);
    engine.Tick();
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i)
            fx.PlayOneShot(blip, 0.5f);
        engine.Tick();
    }
}
BENCHMARK(BM_TickOneShotBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;  // us
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    if (t.count("BM_BackendDirect") && t.count("BM_TickSilentSources") && t.count("BM_TickPlayingSources")) {
        const double sync = t.at("BM_TickPlayingSources") - t.at("BM_TickSilentSources");
        std::printf("source sync: %.1f ns per playing source per tick = %.1fx the backend alone (%.1f ns)\n",
                    sync * 1000.0 / kSources, sync / t.at("BM_BackendDirect"),
                    t.at("BM_BackendDirect") * 1000.0 / kSources);
    }
    if (t.count("BM_TickOneShotBurst") && t.count("BM_TickSilentSources")) {
        std::printf("one-shots: %.1f ns each, start to end, tick included\n",
                    t.at("BM_TickOneShotBurst") * 1000.0 / kShots);
    }
    benchmark::Shutdown();
    return 0;
}
