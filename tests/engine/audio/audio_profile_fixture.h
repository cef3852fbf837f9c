// The mixer prepared for a profile's audio settings, and the checks each program's tests
// run on its own profile's rows: which bank entry an instrument and note play, and the
// pitches and tone buffers of the profile's notes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/audio/title_music.h"
#include "engine/audio/tone_buffers.h"
#include "tests/engine/audio/audio_fixture.h"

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

    // The bank entry an instrument and note play under a program's sample table and
    // instrument mapping.
    struct SampleCase {
        const char* program;
        EngineSettings settings;
        int32_t instrument, note, plays;
    };
    void expectSamplePlayed(const SampleCase& c) {
        use(c.settings);
        // Every entry its own length, so the bank entry a voice plays can be told.
        for (size_t i = 0; i < sampleBank.size(); ++i) {
            putSampleAt(firstSampleId() + static_cast<int32_t>(i),
                        std::vector<StereoFrame>(10 + i, StereoFrame{int16_t(i + 1), 0}));
        }
        ::playNote(sampleNote(c.instrument, c.note));
        ASSERT_TRUE(voices[0].active) << c.program;
        EXPECT_EQ(voices[0].instrument, c.plays) << c.program;
        const uint32_t entry = static_cast<uint32_t>(c.plays - firstSampleId());
        EXPECT_EQ(voices[0].hold, 10 + entry) << c.program;
        dryOnly();
        EXPECT_EQ(render(1)[0].left, static_cast<int16_t>(entry + 1)) << c.program;
    }

    // A program's note pitches, each with its tone buffer.
    struct FrequencyCase {
        const char* program;
        EngineSettings settings;
        std::vector<double> hz;
    };
    void expectNoteFrequencies(const FrequencyCase& c) {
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

    // A program's scale degrees to the last bit, by the formula of its engine state.
    struct PitchFormulaCase {
        const char* program;
        EngineSettings settings;
        float (*formula)(int32_t);
        std::vector<int32_t> degrees;
    };
    static void expectPitchFormula(const PitchFormulaCase& c) {
        const std::vector<float>& got = c.settings.audio.noteFrequencies;
        ASSERT_EQ(got.size(), c.degrees.size()) << c.program;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.formula(c.degrees[i])) << c.program << " " << i;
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
