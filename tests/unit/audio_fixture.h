// Audio tests run the mixer headless: the engine and its audio state at their start
// values, the mixer running without a device, a fixed rng seed and no title music unless
// a test asks for it.
#pragma once
#include <vector>

#include "engine_fixture.h"
#include "mixer.h"
#include "rng.h"
#include "samples.h"

class AudioFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rng.seed(12345);
        resetAudioState();
        profile.idleMusicBeat = [](int) {};
    }
    void TearDown() override {
        audio_internal::prepareAudioState();
        EngineTest::TearDown();
    }

    // n frames of output through the mixer.
    static std::vector<StereoFrame> render(int n) {
        std::vector<StereoFrame> out(n);
        renderAudio(out.data(), n);
        return out;
    }
    // Puts a sample of the given frames into the bank under id.
    static void putSample(int32_t id, const std::vector<StereoFrame>& frames) {
        Sample& s = sampleBank.at(id - kFirstSampleId);
        freeSample(s);
        s.frames = static_cast<uint32_t>(frames.size());
        s.data = new StereoFrame[frames.size()];
        std::copy(frames.begin(), frames.end(), s.data);
    }
    static int activeVoices() {
        int n = 0;
        for (const Voice& v : voices) n += v.active;
        return n + static_cast<int>(overflowVoices.size());
    }
    // A voice's start arguments, for playNote in tests.
    struct Note {
        int32_t instrument = 9;
        bool quantise = false;
        float frequency = 441, volume = 1, echoSend = 0;
        bool nonPositional = true;
        float x = 0, y = 0, z = 0;
        uint32_t attack = 0, hold = 1000, release = 0, delay = 0;
        int8_t note = 0, octave = 1;
    };
    static void play(const Note& n) {
        playNote(n.instrument, n.quantise, n.frequency, n.volume, n.echoSend, n.nonPositional, n.x,
                 n.y, n.z, n.attack, n.hold, n.release, n.delay, n.note, n.octave);
    }
    // Every delay-line level 0: the output is the dry sum.
    static void dryOnly() {
        for (float& l : mixLevels.level) l = 0;
    }
};
