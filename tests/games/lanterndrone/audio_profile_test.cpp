// lanterndrone's audio on its profile: its key and bass samples, the whole table decoded
// before the device starts, and the mono clips whose ends start the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "games/lanterndrone/lanterndrone_profile.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

std::vector<std::string> numberedNames(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

TEST_F(AudioProfile, SampleTableAndInstrumentMapping) {
    const SampleCase cases[] = {
        {"lanterndrone key", lanterndrone::droneProfile().settings, 12, 5, 20},
        {"lanterndrone key below", lanterndrone::droneProfile().settings, 12, 0, 27},
        {"lanterndrone bass", lanterndrone::droneProfile().settings, 13, 5, 37},
        {"lanterndrone mono clip", lanterndrone::droneProfile().settings, 320, 0, 320},
    };
    for (const auto& c : cases) expectSamplePlayed(c);
}

// The whole table is decoded in id order before the device starts, in the start scale, and
// no working set changes it afterwards.
TEST_F(AudioProfile, PreloadLoadsTheWholeTableBeforeTheDeviceStarts) {
    EngineSettings s = lanterndrone::droneProfile().settings;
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
        EngineSettings s = lanterndrone::droneProfile().settings;
        s.audio.voiceSlots = 4;
        s.audio.preloadSamples = false;
        s.audio.sampleNames = numberedNames("clip", 8);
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
            ::playNote(held);
        }
        startClip();
    }
    void startClip() {
        Note clip;
        clip.instrument = 16 + static_cast<int32_t>(rng() % 6);
        clip.quantise = quantise;
        clip.volume = 0.3f;
        clip.echoSend = 0;
        ::playNote(clip);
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
        ::playNote(n);
        EXPECT_TRUE(voices[0].active);
        EXPECT_TRUE(voices[1].active);
    };
    Note clip;
    clip.instrument = 19;  // 3150 frames
    clip.delay = 100;
    ::playNote(clip);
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

}  // namespace
