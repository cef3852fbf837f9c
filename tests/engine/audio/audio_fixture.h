// Audio tests run the mixer headless: the engine and its audio state at their start
// values, the mixer running without a device, a fixed rng seed and no title music unless
// a test asks for it.
#pragma once
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/samples.h"
#include "engine/core/rng.h"
#include "tests/engine/engine_fixture.h"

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
    // A voice's start arguments for playNote, set by name: Note().hold(100).volume(0.5f).
    struct Note {
        int32_t instrument_ = 9;
        bool quantise_ = false;
        float frequency_ = 441, volume_ = 1, echoSend_ = 0;
        bool nonPositional_ = true;
        float x_ = 0, y_ = 0, z_ = 0;
        uint32_t attack_ = 0, hold_ = 1000, release_ = 0, delay_ = 0;
        int8_t note_ = 0, octave_ = 1;
        Note& instrument(int32_t v) { instrument_ = v; return *this; }
        Note& frequency(float v) { frequency_ = v; return *this; }
        Note& volume(float v) { volume_ = v; return *this; }
        Note& echo(float v) { echoSend_ = v; return *this; }
        Note& hold(uint32_t v) { hold_ = v; return *this; }
        Note& attack(uint32_t v) { attack_ = v; return *this; }
        Note& release(uint32_t v) { release_ = v; return *this; }
        Note& pitch(int8_t note, int8_t octave) { note_ = note, octave_ = octave; return *this; }
        Note& delay(uint32_t v) { delay_ = v; return *this; }
        Note& at(float x, float y, float z) {
            nonPositional_ = false;
            x_ = x, y_ = y, z_ = z;
            return *this;
        }
    };
    static void play(const Note& n) {
        playNote(n.instrument_, n.quantise_, n.frequency_, n.volume_, n.echoSend_, n.nonPositional_,
                 n.x_, n.y_, n.z_, n.attack_, n.hold_, n.release_, n.delay_, n.note_, n.octave_);
    }
    // Every delay-line level 0: the output is the dry sum.
    static void dryOnly() {
        for (float& l : mixLevels.level) l = 0;
    }
};
