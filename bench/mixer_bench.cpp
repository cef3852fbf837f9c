// Mixer throughput: 64 busy voice slots plus overflow voices, rendered in the device's
// 2048-frame buffers (46.4 ms of sound each). The realtime counter is seconds of sound per
// second of one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "album/album_settings.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/frame/engine_profile.h"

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
            const int16_t v = static_cast<int16_t>((i * 97) % 16000 - 8000);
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
            // A quarter of the voices in their attack, the rest holding, as in the title music.
            const uint32_t attack = index % 4 == 0 ? kLong / 2 : 500;
            // Nearly every sound of the games sends all of itself to the echo.
            const float echo = index % 4 == 3 ? 0.5f : 1.0f;
            Note n = Note::of(k.instrument, 0.05f)
                         .pitched(110.0f + 7 * index)
                         .sent(echo)
                         .shaped({attack, kLong, 1000})
                         .delayed(static_cast<uint32_t>(index * 37))
                         .tone(index % 12, 1 + index % 3);
            if (k.positional) n = n.at(x, 0, z);
            playNote(n);
        }
    }
}

void runMixer(benchmark::State& state, const std::vector<VoiceKind>& kinds) {
    installProfile(defaultProfile());
    installSettings(albumSettings());  // the album's sample bank
    audioHooks.idleMusicBeat = [](int) {};  // a steady set of voices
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
    int playing = static_cast<int>(overflowVoices.size());
    for (const Voice& v : voices) playing += v.active;
    state.counters["voices"] = playing;
    state.counters["realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBuffer / 44100.0, benchmark::Counter::kIsRate);
    resetAudioState();
}

// What the music and effects of the games start, at full stress: mostly tone-buffer notes
// (some driven, some placed in the world), samples, squares, one FM tone, one glide, one
// sine and one noise burst; 64 slots and 6 on the overflow list.
void BM_MixerMusicVoices(benchmark::State& state) {
    runMixer(state, {{2, false, 26}, {2, true, 6}, {3, false, 6}, {3, true, 2}, {14, false, 5},
                     {15, false, 5}, {53, false, 2}, {65, false, 2}, {22, true, 2}, {16, true, 2},
                     {9, false, 6}, {9, true, 2}, {7, false, 1}, {6, true, 1}, {1, false, 1},
                     {8, true, 1}});
}
BENCHMARK(BM_MixerMusicVoices)->Unit(benchmark::kMicrosecond);

// Every instrument, the computed ones (a sine or an rng draw per frame) far more often
// than the games play them.
void BM_MixerEveryInstrument(benchmark::State& state) {
    runMixer(state, {{2, false, 18}, {2, true, 6}, {3, false, 8}, {14, false, 4}, {15, true, 4},
                     {16, false, 4}, {22, true, 2}, {53, false, 4}, {65, false, 2}, {9, false, 6},
                     {9, true, 2}, {10, false, 1}, {1, false, 2}, {7, false, 2}, {6, false, 1},
                     {4, false, 1}, {5, false, 1}, {8, true, 2}});
}
BENCHMARK(BM_MixerEveryInstrument)->Unit(benchmark::kMicrosecond);

// The cheap end: 64 tone-buffer voices.
void BM_MixerToneVoices(benchmark::State& state) { runMixer(state, {{2, false, 64}}); }
BENCHMARK(BM_MixerToneVoices)->Unit(benchmark::kMicrosecond);

// The dear end: 64 voices in the world that compute a sine per frame.
void BM_MixerSineVoices(benchmark::State& state) { runMixer(state, {{1, true, 64}}); }
BENCHMARK(BM_MixerSineVoices)->Unit(benchmark::kMicrosecond);

// What every buffer costs whatever plays: the delay line, scope ring and listener.
void BM_MixerNoVoices(benchmark::State& state) { runMixer(state, {}); }
BENCHMARK(BM_MixerNoVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
