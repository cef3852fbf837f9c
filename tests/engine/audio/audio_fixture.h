// Audio tests run the mixer headless: the engine and its audio state at their start
// values, the mixer running without a device, a fixed rng seed and no title music unless
// a test asks for it.
#pragma once
#include <vector>

#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/base/rng.h"
#include "tests/engine/engine_fixture.h"

class AudioFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rng.seed(12345);
        resetAudioState();
        audioHooks.idleMusicBeat = [](int) {};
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
    // A note with the tests' defaults (a 441 Hz square held 1000 frames, dry), changed in a
    // chain: TestNote().hold(100).volume(0.5f).
    struct TestNote {
        int32_t instrument_ = 9;
        bool quantise_ = false;
        float frequency_ = 441, volume_ = 1, echoSend_ = 0;
        bool nonPositional_ = true;
        float x_ = 0, y_ = 0, z_ = 0;
        uint32_t attack_ = 0, hold_ = 1000, release_ = 0, delay_ = 0;
        int8_t note_ = 0, octave_ = 1;
        TestNote& instrument(int32_t v) { instrument_ = v; return *this; }
        TestNote& frequency(float v) { frequency_ = v; return *this; }
        TestNote& volume(float v) { volume_ = v; return *this; }
        TestNote& echo(float v) { echoSend_ = v; return *this; }
        TestNote& hold(uint32_t v) { hold_ = v; return *this; }
        TestNote& attack(uint32_t v) { attack_ = v; return *this; }
        TestNote& release(uint32_t v) { release_ = v; return *this; }
        TestNote& pitch(int8_t note, int8_t octave) { note_ = note, octave_ = octave; return *this; }
        TestNote& delay(uint32_t v) { delay_ = v; return *this; }
        TestNote& at(float x, float y, float z) {
            nonPositional_ = false;
            x_ = x, y_ = y, z_ = z;
            return *this;
        }
    };
    static void play(const TestNote& n) {
        Note note;
        note.instrument = n.instrument_;
        note.quantise = n.quantise_;
        note.frequency = n.frequency_;
        note.volume = n.volume_;
        note.echoSend = n.echoSend_;
        note.nonPositional = n.nonPositional_;
        note.x = n.x_, note.y = n.y_, note.z = n.z_;
        note.attack = n.attack_, note.hold = n.hold_, note.release = n.release_;
        note.delay = n.delay_;
        note.note = n.note_, note.octave = n.octave_;
        ::playNote(note);
    }
    // Every delay-line level 0: the output is the dry sum.
    static void dryOnly() {
        for (float& l : mixLevels.level) l = 0;
    }
};
