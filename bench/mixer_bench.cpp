// Mixer throughput: 64 busy voice slots plus overflow voices, rendered in the device's
// 2048-frame buffers (46.4 ms of sound each). The realtime counter is seconds of sound per
// second of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "mixer.h"
#include "profile.h"
#include "samples.h"

namespace {

constexpr int kBuffer = 2048;
// Voices are restarted every kRestart buffers (4.6 s), before any ends.
constexpr int kRestart = 100;
constexpr uint32_t kLong = 10 * 44100;

void loadFakeSamples() {
    for (int32_t id : {14, 15, 16, 22, 23, 53, 65}) {
        Sample& s = sampleBank[id - kFirstSampleId];
        s.frames = kLong + 10000;
        s.data = new StereoFrame[s.frames];
        for (uint32_t i = 0; i < s.frames; ++i) {
            const int16_t v = static_cast<int16_t>(8000 * std::sin(i * 0.05));
            s.data[i] = {v, static_cast<int16_t>(-v)};
        }
    }
}

struct VoiceKind {
    int32_t instrument;
    bool positional;
    int count;
};

void startVoices(const std::vector<VoiceKind>& kinds) {
    for (Voice& v : voices) v.active = false;
    overflowVoices.clear();
    int index = 0;
    for (const VoiceKind& k : kinds) {
        for (int i = 0; i < k.count; ++i, ++index) {
            const float x = k.positional ? 3.0f + index % 7 : 0;
            const float z = k.positional ? -2.0f + index % 5 : 0;
            // A mix of envelope stages: some voices still in their attack, some holding.
            const uint32_t attack = index % 3 == 0 ? kLong / 2 : 500;
            playNote(k.instrument, false, 110.0f + 7 * index, 0.05f, 0.5f, !k.positional, x, 0, z,
                     attack, kLong, 1000, static_cast<uint32_t>(index * 37), int8_t(index % 12),
                     int8_t(1 + index % 3));
        }
    }
}

void runMixer(benchmark::State& state, const std::vector<VoiceKind>& kinds) {
    profile = defaultProfile();
    profile.idleMusicBeat = [](int) {};  // a steady set of voices
    resetAudioState();
    loadFakeSamples();
    startVoices(kinds);
    std::vector<StereoFrame> out(kBuffer);
    int rendered = 0;
    for (auto _ : state) {
        if (rendered++ % kRestart == 0) {
            state.PauseTiming();
            startVoices(kinds);
            for (int i = 0; i < 4; ++i) renderAudio(out.data(), kBuffer);  // past the delays
            state.ResumeTiming();
        }
        renderAudio(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBuffer);
    state.counters["voices"] = static_cast<double>(voices.size() + overflowVoices.size());
    state.counters["realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBuffer / 44100.0, benchmark::Counter::kIsRate);
    resetAudioState();
}

// Roughly what the games play: mostly tone-buffer notes and samples, some squares and
// computed sines, a few noise voices; 64 slots and 8 on the overflow list.
void BM_MixerMixedVoices(benchmark::State& state) {
    runMixer(state, {{2, false, 18}, {2, true, 6}, {3, false, 8}, {14, false, 4}, {15, true, 4},
                     {16, false, 4}, {22, true, 2}, {53, false, 4}, {65, false, 2}, {9, false, 6},
                     {9, true, 2}, {10, false, 1}, {1, false, 2}, {7, false, 2}, {6, false, 1},
                     {4, false, 1}, {5, false, 1}, {8, true, 2}});
}
BENCHMARK(BM_MixerMixedVoices)->Unit(benchmark::kMicrosecond);

// The cheap end: 64 tone-buffer voices.
void BM_MixerToneVoices(benchmark::State& state) { runMixer(state, {{2, false, 64}}); }
BENCHMARK(BM_MixerToneVoices)->Unit(benchmark::kMicrosecond);

// The dear end: 64 voices that compute a sine per frame.
void BM_MixerSineVoices(benchmark::State& state) { runMixer(state, {{1, true, 64}}); }
BENCHMARK(BM_MixerSineVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
