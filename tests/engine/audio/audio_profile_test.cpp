// The audio of the older engine states, switched by profile in one process: sample tables
// and instrument mappings, preload, audio off, note-frequency lists, the runtime tempo,
// the voice-end hook and the output gain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/scales.h"
#include "engine/audio/title_music.h"
#include "engine/audio/tone_buffers.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/program_profiles.h"
#include "engine/audio/mixer.h"

namespace {

class AudioProfile : public AudioFixture {
protected:
    // The profile's settings, the mixer prepared for them.
    void use(const EngineSettings& settings) {
        installSettings(settings);
        resetAudioState();
    }
    // A sample of the given frames under id in the profile's table.
    static void putSampleAt(int32_t id, const std::vector<StereoFrame>& frames) {
        Sample& s = sampleBank.at(static_cast<size_t>(id - firstSampleId()));
        freeSample(s);
        s.frames = static_cast<uint32_t>(frames.size());
        s.data = frames.empty() ? nullptr : new StereoFrame[frames.size()];
        std::copy(frames.begin(), frames.end(), s.data);
    }
    static Note sampleNote(int32_t instrument, int note = 0) {
        Note n;
        n.instrument = instrument;
        n.note = static_cast<int8_t>(note);
        n.echoSend = 0;
        return n;
    }
};

// Runs initAudio on SDL's dummy driver and puts the driver choice back afterwards.
class DummyDevice {
public:
    DummyDevice() {
        const char* was = std::getenv("SDL_AUDIODRIVER");
        had = was != nullptr;
        if (was) saved = was;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyDevice() {
        if (had) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool had = false;
    std::string saved;
};

TEST_F(AudioProfile, SampleTablesAndInstrumentMappings) {
    struct Case {
        const char* program;
        EngineSettings settings;
        int32_t instrument, note, plays;
    } cases[] = {
        {"album key", albumSettings(), 12, 5, 53},
        {"album bass", albumSettings(), 13, 5, 70},
        {"album sample", albumSettings(), 14, 0, 14},
        {"lanterndrone key", test_profiles::lanterndrone(), 12, 5, 20},
        {"lanterndrone key below", test_profiles::lanterndrone(), 12, 0, 27},
        {"lanterndrone bass", test_profiles::lanterndrone(), 13, 5, 37},
        {"lanterndrone mono clip", test_profiles::lanterndrone(), 320, 0, 320},
        {"scorchpile key 0", test_profiles::scorchpile(), 12, 0, 13},
        {"scorchpile key 6", test_profiles::scorchpile(), 12, 6, 19},
        {"scorchpile sample 0", test_profiles::scorchpile(), 13, 4, 13},
        {"skerry drum", test_profiles::skerry(), 12, 3, 12},
        {"skerry bass", test_profiles::skerry(), 24, 0, 24},
        {"vexillon hi-hat", test_profiles::vexillon(), 14, 0, 14},
    };
    for (const Case& c : cases) {
        use(c.settings);
        // Every entry its own length, so the bank entry a voice plays can be told.
        for (size_t i = 0; i < sampleBank.size(); ++i) {
            putSampleAt(firstSampleId() + static_cast<int32_t>(i),
                        std::vector<StereoFrame>(10 + i, StereoFrame{int16_t(i + 1), 0}));
        }
        playNote(sampleNote(c.instrument, c.note));
        ASSERT_TRUE(voices[0].active) << c.program;
        EXPECT_EQ(voices[0].instrument, c.plays) << c.program;
        const uint32_t entry = static_cast<uint32_t>(c.plays - firstSampleId());
        EXPECT_EQ(voices[0].hold, 10 + entry) << c.program;
        dryOnly();
        EXPECT_EQ(render(1)[0].left, static_cast<int16_t>(entry + 1)) << c.program;
    }
}

TEST_F(AudioProfile, InstrumentsBelowTheFirstSampleAreSynthesized) {
    use(test_profiles::skerry());
    EXPECT_FALSE(isSampleInstrument(11));
    EXPECT_TRUE(isSampleInstrument(12));
    use(albumSettings());
    EXPECT_FALSE(isSampleInstrument(13));  // mapped to a sample when it starts, not one itself
    EXPECT_EQ(sampleName(12), std::string(""));
    use(test_profiles::scorchpile());
    EXPECT_EQ(sampleName(13), std::string("key0"));
    EXPECT_EQ(sampleName(19), std::string("key6"));
    EXPECT_EQ(sampleName(20), std::string(""));
    EXPECT_EQ(bankSample(12), nullptr);
}

// The whole table is decoded in id order before the device starts, in the start scale, and
// no working set changes it afterwards.
TEST_F(AudioProfile, PreloadLoadsTheWholeTableBeforeTheDeviceStarts) {
    EngineSettings s = test_profiles::lanterndrone();
    s.audio.sampleNames = {"r_bd01", "key0", "mono000"};
    s.audio.voiceEndHookFrom = INT32_MAX;
    installSettings(s);
    struct Load {
        std::string name;
        bool deviceRunning;
        std::vector<int32_t> scale;
    };
    std::vector<Load> loads;
    audioHooks.loadSample = [&](const std::string& name) {
        loads.push_back({name, audioRunning(), currentScale});
        Sample sample;
        sample.frames = 50;
        sample.data = new StereoFrame[50]();
        return sample;
    };
    {
        DummyDevice device;
        initAudio();
    }
    ASSERT_EQ(loads.size(), 3u);
    const std::vector<int32_t> scale{8, 10, 11, 13, 15, 16, 19};
    for (size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].name, s.audio.sampleNames[i]);
        EXPECT_FALSE(loads[i].deviceRunning) << loads[i].name;
        EXPECT_EQ(loads[i].scale, scale) << loads[i].name;
    }
    EXPECT_TRUE(audioRunning());
    useSamples({});  // no working set: everything stays
    for (int32_t id = 14; id < 17; ++id) EXPECT_EQ(bankSample(id)->frames, 50u) << id;
    EXPECT_EQ(loads.size(), 3u);
    shutdownAudio();
    resetAudioState();
}

TEST_F(AudioProfile, AudioOffOpensNothingAndStartsNothing) {
    shutdownAudio();
    EngineSettings s = test_profiles::vorn();
    s.audio.sampleNames = {"a", "b"};
    s.audio.preloadSamples = true;
    installSettings(s);
    int loads = 0;
    audioHooks.loadSample = [&](const std::string&) {
        ++loads;
        return Sample{};
    };
    audio_internal::releaseAudioState();
    {
        DummyDevice device;
        initAudio();
    }
    EXPECT_FALSE(audioRunning());
    playNote(sampleNote(1));
    EXPECT_EQ(activeVoices(), 0);
    useSamples({14, 15});
    EXPECT_EQ(loads, 0);
    // The silent program's tick runner still follows its tempo.
    EXPECT_EQ(beatLength, 14700u);
    shutdownAudio();
}

TEST_F(AudioProfile, NoteFrequencyFormulasOfTheEngineStates) {
    struct Case {
        const char* program;
        EngineSettings settings;
        std::vector<double> hz;
    } cases[] = {
        {"album", albumSettings(), {220, 233.08, 246.94, 261.63, 277.18, 293.66, 311.13, 329.63, 349.23, 369.99, 392.0, 415.30}},
        {"skerry", test_profiles::skerry(), {246.94, 277.18, 293.66, 329.63, 369.99, 392.00, 466.16}},
        {"vexillon", test_profiles::vexillon(), {329.63, 369.99, 415.30, 440.00, 493.88, 554.37, 587.33}},
        {"scorchpile", test_profiles::scorchpile(), {329.63, 369.99, 415.30, 440, 493.88, 554.37, 587.33}},
    };
    for (const Case& c : cases) {
        use(c.settings);
        ASSERT_EQ(noteCount(), static_cast<int32_t>(c.hz.size())) << c.program;
        ASSERT_EQ(toneBuffers.size(), c.hz.size()) << c.program;
        for (size_t k = 0; k < 12; ++k) {
            if (k >= c.hz.size()) {
                EXPECT_EQ(noteFrequencies[k], 0.0f) << c.program << " " << k;
                continue;
            }
            EXPECT_NEAR(noteFrequencies[k], c.hz[k], 0.01) << c.program << " " << k;
            // The tone buffer is a sine at that pitch: two sign changes a period.
            int changes = 0;
            const StereoFrame* b = toneBuffer(static_cast<int32_t>(k));
            for (uint32_t i = 1; i < 44100; ++i) changes += (b[i - 1].left < 0) != (b[i].left < 0);
            EXPECT_NEAR(changes, 2 * c.hz[k], 2) << c.program << " " << k;
        }
    }
}

// Each program's scale degrees to the last bit, by the formula of its engine state:
// skerry's float ratio raised to k, vexillon's ratio multiplied up k times, scorchpile's
// 2^(k/12).
TEST_F(AudioProfile, EachProgramsPitchesComeFromItsOwnFormula) {
    struct Case {
        const char* program;
        EngineSettings settings;
        float (*formula)(int32_t);
        std::vector<int32_t> degrees;
    } cases[] = {
        {"skerry", test_profiles::skerry(), pitchByRatioPower, {-10, -8, -7, -5, -3, -2, 1}},
        {"vexillon", test_profiles::vexillon(), pitchByRepeatedRatio, {-5, -3, -1, 0, 2, 4, 5}},
        {"scorchpile", test_profiles::scorchpile(), pitchByPowerOfTwo, {-5, -3, -1, 0, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        const std::vector<float>& got = c.settings.audio.noteFrequencies;
        ASSERT_EQ(got.size(), c.degrees.size()) << c.program;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.formula(c.degrees[i])) << c.program << " " << i;
    }
}

// The three formulas give the same pitches to a hundredth of a hertz but not the same
// float bits, which is why each program names its own.
TEST_F(AudioProfile, PitchFormulasDifferInTheirLastBits) {
    int differs = 0;
    for (int32_t k = -12; k <= 12; ++k) {
        const float a = pitchByPowerOfTwo(k), b = pitchByRatioPower(k), c = pitchByRepeatedRatio(k);
        EXPECT_NEAR(a, b, 0.01) << k;
        EXPECT_NEAR(a, c, 0.01) << k;
        differs += (a != b) + (b != c) + (a != c);
    }
    EXPECT_GT(differs, 0);
    EXPECT_EQ(pitchByPowerOfTwo(0), 440.0f);
    EXPECT_EQ(pitchByRepeatedRatio(0), 440.0f);
    EXPECT_EQ(pitchByPowerOfTwo(-12), 220.0f);
    // The repeated product of vexillon: r x r x r in float, not r^3.
    const float r = std::pow(2.0f, 1.0f / 12.0f);
    EXPECT_EQ(pitchByRepeatedRatio(3), 440.0f * ((1.0f * r) * r * r));
    EXPECT_EQ(pitchByRepeatedRatio(-2), 440.0f * (1.0f / ((1.0f * r) * r)));
}

TEST_F(AudioProfile, ToneBuffersFollowTheProfilesTwoPi) {
    EngineSettings s = test_profiles::skerry();
    s.audio.toneTwoPi = 6.283185307179586;
    use(s);
    const std::vector<StereoFrame> exact(toneBuffers[6].begin(), toneBuffers[6].end());
    use(test_profiles::skerry());
    int differing = 0, most = 0;
    for (uint32_t i = 0; i < kToneBufferLength; ++i) {
        const int d = std::abs(toneBuffers[6][i].left - exact[i].left);
        differing += d != 0;
        most = std::max(most, d);
    }
    // The float 2 pi is 2.8e-8 too large: the phases drift apart by up to 3.7e-4 rad, and
    // rounded to float (steps of 0.001 rad at the buffer's end) they can land a step
    // apart: up to about 22 of the 16383 amplitude.
    EXPECT_GT(differing, 0);
    EXPECT_LE(most, 24);
}

TEST_F(AudioProfile, TempoSetsBeatGridAndRunnerTogether) {
    struct Case {
        int32_t bpm;
        uint32_t beat, grid;
    } cases[] = {{420, 6300, 3150}, {200, 13230, 6615}, {180, 14700, 7350}, {2646000, 2, 1}, {5000000, 2, 1}};
    for (const Case& c : cases) {
        setTempo(c.bpm);
        EXPECT_EQ(currentTempo(), c.bpm);
        EXPECT_EQ(musicBeatFrames(), c.beat) << c.bpm;
        EXPECT_EQ(quantiseFrames(), c.grid) << c.bpm;
        EXPECT_EQ(beatLength, c.beat) << c.bpm;
    }
    setTempo(0);
    setTempo(-5);
    EXPECT_EQ(musicBeatFrames(), 2u);  // unchanged
    use(albumSettings());
    EXPECT_EQ(currentTempo(), 0);
    EXPECT_EQ(musicBeatFrames(), 11025u);
    EXPECT_EQ(quantiseFrames(), 5512u);
    use(test_profiles::lanterndrone());
    EXPECT_EQ(currentTempo(), 420);
    EXPECT_EQ(musicBeatFrames(), 6300u);
}

TEST_F(AudioProfile, QuantisedStartsFollowTheHalfBeatGrid) {
    use(test_profiles::lanterndrone());
    struct Case {
        uint32_t clock, delay;
        float volume;
    } cases[] = {
        {1, 3149, 0.75f},      // one frame past a grid point: an off-beat step
        {12599, 1, 1.0f},      // lands on step 4
        {3150, 0, 1.0f},       // on the grid at an odd step: at once, full volume
        {6301, 3149, 0.75f},
    };
    for (const Case& c : cases) {
        voices[0] = Voice{};
        musicClock = c.clock;
        Note n;
        n.instrument = kInstrumentTone;
        n.quantise = true;
        n.hold = 10;
        playNote(n);
        EXPECT_EQ(voices[0].delay, c.delay) << c.clock;
        EXPECT_FLOAT_EQ(voices[0].volume, c.volume) << c.clock;
    }
}

// A tempo changed in the middle of a run moves the next beats at once: beats fall where
// the clock is a multiple of the new beat.
TEST_F(AudioProfile, MusicBeatsFollowATempoChangedMidRun) {
    use(test_profiles::ferrite());
    std::vector<uint32_t> beatClocks;
    std::vector<int> beats;
    audioHooks.idleMusicBeat = [&](int beat) {
        beats.push_back(beat);
        beatClocks.push_back(musicClock.load());
    };
    render(14700 * 2 + 1);
    EXPECT_EQ(beatClocks, (std::vector<uint32_t>{0, 14700, 29400}));
    setTempo(200);  // ferrite's game starts
    render(40000);
    EXPECT_EQ(beatClocks, (std::vector<uint32_t>{0, 14700, 29400, 39690, 52920, 66150}));
    EXPECT_EQ(beats, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(AudioProfile, TitleMusicEnvelopeFollowsTheTempo) {
    struct Case {
        int32_t bpm;
        uint32_t attack, hold;
    } cases[] = {{0, 5512, 11025}, {200, 6615, 13230}, {420, 3150, 6300}};
    for (const Case& c : cases) {
        use(albumSettings());
        if (c.bpm) setTempo(c.bpm);
        for (int beat = 0; activeVoices() == 0 && beat < 64; ++beat) playTitleMusic(beat);
        ASSERT_EQ(activeVoices(), 1) << c.bpm;
        EXPECT_EQ(voices[0].attack, c.attack) << c.bpm;
        EXPECT_EQ(voices[0].hold, c.hold) << c.bpm;
        EXPECT_EQ(voices[0].release, c.attack) << c.bpm;
    }
}

// lanterndrone's clip chain in small: clips of many lengths (some empty) whose ends start
// the next, beside held notes, in four slots so that clips also run on the overflow list.
class AudioVoiceEndHook : public AudioProfile {
protected:
    struct Ended {
        uint32_t clock;
        int32_t instrument;
        uint32_t sounded;
        bool operator==(const Ended& o) const {
            return clock == o.clock && instrument == o.instrument && sounded == o.sounded;
        }
    };
    std::vector<Ended> ended;
    bool quantise = true;

    void prepare() {
        EngineSettings s = test_profiles::lanterndrone();
        s.audio.voiceSlots = 4;
        s.audio.preloadSamples = false;
        s.audio.sampleNames = test_profiles::numbered("clip", 8);
        s.audio.voiceEndHookFrom = 16;
        use(s);
        dryOnly();
        rng.seed(77);
        ended.clear();
        const uint32_t lengths[] = {900, 4000, 0, 1, 2, 3150, 6301, 0};
        for (int32_t i = 0; i < 8; ++i) {
            std::vector<StereoFrame> f(lengths[i]);
            for (uint32_t j = 0; j < lengths[i]; ++j) f[j] = {int16_t(j * 3 + i), int16_t(i * 1000 - j)};
            putSampleAt(14 + i, f);
        }
        audioHooks.voiceEnded = [this](const EndedVoice& v) {
            ended.push_back({musicClock.load(), v.instrument, v.soundedFrames});
            startClip();
        };
        for (int i = 0; i < 3; ++i) {
            Note held;
            held.instrument = i == 0 ? 14 : kInstrumentSquare;  // an unhooked sample, squares
            held.frequency = 300.0f + 50 * i;
            held.volume = 0.2f;
            held.hold = 5000 + 7000 * i;
            held.echoSend = 0;
            playNote(held);
        }
        startClip();
    }
    void startClip() {
        Note clip;
        clip.instrument = 16 + static_cast<int32_t>(rng() % 6);
        clip.quantise = quantise;
        clip.volume = 0.3f;
        clip.echoSend = 0;
        playNote(clip);
    }
};

// The frame-by-frame way the hook is defined by: every voice renders its frame and the
// clock moves on; then the hooks of the hooked voices that ended run, before those voices
// are freed.
std::vector<StereoFrame> renderFrameByFrame(int frames) {
    std::vector<StereoFrame> out;
    for (int f = 0; f < frames; ++f) {
        StereoFrame o{};
        std::vector<Voice*> endedFixed;
        std::vector<std::list<Voice>::iterator> endedOverflow;
        auto over = [](const Voice& v) { return float(v.delay + v.attack + v.hold + v.release) <= v.time; };
        auto hooked = [](const Voice& v) { return v.instrument >= audioSettings.voiceEndHookFrom; };
        for (Voice& v : voices) {
            if (!v.active) continue;
            o = addFrames(o, renderVoice(v));
            if (!over(v)) continue;
            if (hooked(v)) endedFixed.push_back(&v);
            else v.active = false;
        }
        for (auto it = overflowVoices.begin(); it != overflowVoices.end();) {
            o = addFrames(o, renderVoice(*it));
            if (!over(*it)) ++it;
            else if (hooked(*it)) endedOverflow.push_back(it++);
            else it = overflowVoices.erase(it);
        }
        musicClock.fetch_add(1);
        auto sounded = [](const Voice& v) { return v.hold; };
        for (Voice* v : endedFixed) {
            audioHooks.voiceEnded(EndedVoice{v->instrument, sounded(*v)});
            v->active = false;
        }
        for (auto it : endedOverflow) {
            audioHooks.voiceEnded(EndedVoice{it->instrument, sounded(*it)});
            overflowVoices.erase(it);
        }
        out.push_back(o);
    }
    return out;
}

TEST_F(AudioVoiceEndHook, BlockMixerMatchesFrameByFrameRendering) {
    for (bool q : {true, false}) {
        quantise = q;
        prepare();
        std::vector<StereoFrame> block;
        for (int buffer = 0; buffer < 30; ++buffer) {
            const auto part = render(2048);
            block.insert(block.end(), part.begin(), part.end());
        }
        const std::vector<Ended> blockEnds = ended;

        prepare();
        const std::vector<StereoFrame> frames = renderFrameByFrame(30 * 2048);
        ASSERT_GT(blockEnds.size(), 20u) << q;
        EXPECT_TRUE(blockEnds == ended) << q;
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_EQ(block[i].left, frames[i].left) << "frame " << i << " quantised " << q;
            ASSERT_EQ(block[i].right, frames[i].right) << "frame " << i << " quantised " << q;
        }
    }
}

TEST_F(AudioVoiceEndHook, HookSeesItsEndFrameAndRunsBeforeTheVoiceIsFreed) {
    prepare();
    for (Voice& v : voices) v = Voice{};
    overflowVoices.clear();
    ended.clear();
    musicClock = 0;
    audioHooks.voiceEnded = [this](const EndedVoice& v) {
        ended.push_back({musicClock.load(), v.instrument, v.soundedFrames});
        // The ended voice still holds its slot: this note goes to the next free one.
        Note n;
        n.instrument = kInstrumentSquare;
        n.hold = 10;
        playNote(n);
        EXPECT_TRUE(voices[0].active);
        EXPECT_TRUE(voices[1].active);
    };
    Note clip;
    clip.instrument = 19;  // 3150 frames
    clip.delay = 100;
    playNote(clip);
    render(4096);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].clock, 3250u);  // frames 100 to 3249, then the clock of the next
    EXPECT_EQ(ended[0].sounded, 3150u);
    EXPECT_FALSE(voices[0].active);
}

// Empty clips end as soon as their start comes: a chain of them moves on one clip a frame
// at most, however long the buffer, and never spins inside one.
TEST_F(AudioVoiceEndHook, EmptyClipChainIsBounded) {
    for (bool q : {false, true}) {
        quantise = q;
        prepare();
        for (Voice& v : voices) v = Voice{};
        overflowVoices.clear();
        for (int32_t i = 0; i < 8; ++i) putSampleAt(14 + i, {});
        ended.clear();
        startClip();
        render(4096);
        if (q) {
            // Each empty clip waits for the next half-beat grid point (3150 frames), where
            // it sounds its one frame of nothing: two at most a grid step.
            EXPECT_LE(ended.size(), 4u);
            EXPECT_GE(ended.size(), 2u);
        } else {
            EXPECT_EQ(ended.size(), 4096u);
        }
        for (const Ended& e : ended) EXPECT_EQ(e.sounded, 0u);
    }
}

TEST_F(AudioProfile, OutputGainScalesTheMixAfterTheDelayLine) {
    auto run = [&](float gain) {
        resetAudioState();
        setOutputGain(gain);
        Note n;
        n.instrument = kInstrumentSquare;
        n.frequency = 441;
        n.volume = 0.9f;
        n.hold = 30000;
        playNote(n);
        n.frequency = 300;
        playNote(n);  // loud enough to wrap around
        return render(60000);
    };
    const auto full = run(1.0f);
    const auto half = run(0.5f);
    const auto none = run(0.0f);
    int echoes = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(half[i].left, truncWrap(full[i].left * 0.5f)) << i;
        ASSERT_EQ(half[i].right, truncWrap(full[i].right * 0.5f)) << i;
        ASSERT_EQ(none[i].left, 0) << i;
        echoes += i >= 30000 && full[i].left != 0;
    }
    EXPECT_GT(echoes, 0);  // the delay line sounds after the notes, and is scaled too
    EXPECT_EQ(scopeRing[scopeIndex].left, 0);  // the ring holds what was heard
    setOutputGain(1.0f);
}

}  // namespace
