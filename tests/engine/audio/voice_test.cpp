#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/audio/listener.h"
#include "engine/audio/scales.h"
#include "engine/audio/tone_buffers.h"
#include "engine/audio/voice.h"
#include "engine/audio/voice_block.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class VoiceTest : public AudioFixture {
protected:
    static Voice started(int32_t instrument, float frequency, int8_t note, int8_t octave,
                         uint32_t attack = 0, uint32_t hold = 100000, uint32_t release = 0,
                         uint32_t delay = 0) {
        Voice v;
        startVoice(v, instrument, false, frequency, 1.0f, 0, true, 0, 0, 0, attack, hold, release,
                   delay, note, octave);
        return v;
    }
    static std::vector<int16_t> lefts(Voice& v, int n) {
        std::vector<int16_t> out;
        for (int i = 0; i < n; ++i) out.push_back(renderVoice(v).left);
        return out;
    }
    static int signChanges(const std::vector<int16_t>& s) {
        int changes = 0;
        for (size_t i = 1; i < s.size(); ++i) changes += (s[i - 1] < 0) != (s[i] < 0);
        return changes;
    }
};

TEST_F(VoiceTest, NoteFrequenciesRunFrom220HzBySemitones) {
    EXPECT_FLOAT_EQ(noteFrequencies[0], 220.0f);
    EXPECT_NEAR(noteFrequencies[11], 415.30f, 0.01f);
    EXPECT_NEAR(noteFrequencies[7] / noteFrequencies[0], std::pow(2.0f, 7.0f / 12), 1e-5);
    ASSERT_EQ(toneBuffers.size(), 12u);
    EXPECT_EQ(toneBuffers[0].size(), 200000u);  // about 4.5 s
    // Both channels hold the sine; a quarter period of 220 Hz in is its peak.
    const StereoFrame peak = toneBuffers[0][50];  // 44100 / 220 / 4 = 50.1
    EXPECT_EQ(peak.left, peak.right);
    EXPECT_GT(peak.left, 16370);
}

// Each tone buffer holds trunc(16383 sin(f 2 pi i / 44100)) of its note's pitch, the phase
// rounded to float: sampled from the first frames to the last, so a pitch off by a few
// cents, which drifts the phase by whole radians over a second, shows.
TEST_F(VoiceTest, ToneBuffersHoldTheSineOfTheirNote) {
    const double twoPi = 6.283185307179586;
    ASSERT_EQ(toneBuffers.size(), 12u);
    const int notes[] = {0, 5, 11};
    const uint32_t frames[] = {1, 17, 50, 1000, 12345, 44100, 100000, 199999};
    for (int k : notes) {
        const float hertz = static_cast<float>(440 * std::pow(2.0, (k - 12) / 12.0));
        for (uint32_t i : frames) {
            const float phase = static_cast<float>(hertz * twoPi * i / 44100);
            const double want = std::trunc(16383 * std::sin(phase));
            const StereoFrame got = toneBuffers[k][i];
            // The phase's last float bit may round either way: a few units at most.
            EXPECT_NEAR(got.left, want, 24) << "note " << k << " frame " << i;
            EXPECT_EQ(got.right, got.left) << "note " << k << " frame " << i;
        }
    }
}

// Noise: every frame a fresh draw r of rng gives ((r & 1023) - 512) / 512 of full scale,
// -16383 up to just below +16383.
TEST_F(VoiceTest, NoiseIsAFreshDrawOfRngEveryFrame) {
    rng.seed(99);
    std::mt19937 reference(99);
    Voice noise = started(8, 0, 0, 0, 0, 3000, 0);
    int lowest = 0, highest = 0;
    for (int n = 0; n < 3000; ++n) {
        const int32_t r = static_cast<int32_t>(reference() & 1023);
        const int32_t want = static_cast<int32_t>(std::trunc((r - 512) / 512.0 * 16383));
        const int16_t got = renderVoice(noise).left;
        ASSERT_EQ(got, want) << "frame " << n;
        lowest = std::min<int>(lowest, got);
        highest = std::max<int>(highest, got);
    }
    EXPECT_LT(lowest, -15000);
    EXPECT_GT(highest, 15000);
}

TEST_F(VoiceTest, SquareAt441HzHasAHundredFramePeriod) {
    Voice v = started(9, 441, 0, 0);
    const auto s = lefts(v, 200);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(s[i], i % 100 < 50 ? -16383 : 16383) << "frame " << i;
    }
}

TEST_F(VoiceTest, TonePitchIsTheOctaveTimesTheNote) {
    struct Case {
        int32_t instrument;
        int8_t note, octave;
        float hertz;
    } cases[] = {
        {2, 0, 3, 660},   // three times 220 Hz, not an octave
        {2, 0, 1, 220},
        {2, 7, 2, 2 * 329.63f},
        {3, 0, 2, 440},   // the driven tone (drive 1.5, below) keeps the pitch
        {1, 0, 0, 500},   // a sine at its frequency (500 Hz given below)
        {7, 0, 0, 500},
    };
    for (const Case& c : cases) {
        Voice v = started(c.instrument, c.instrument == 3 ? 1.5f : 500.0f, c.note, c.octave);
        const int crossings = signChanges(lefts(v, 44100));
        EXPECT_NEAR(crossings, 2 * c.hertz, 4) << "instrument " << c.instrument;
    }
}

TEST_F(VoiceTest, DrivenToneClipsAt8191AndOctaveZeroIsSilent) {
    // Drive 4 overflows 16 bits before the clip: the wrapped peaks are part of its sound.
    Voice driven = started(3, 4.0f, 0, 1);
    int16_t top = 0;
    for (int16_t s : lefts(driven, 1000)) top = std::max<int16_t>(top, s);
    EXPECT_EQ(top, 8191);
    Voice still = started(3, 4.0f, 0, 0);  // always reads frame 0, the value 0
    for (int16_t s : lefts(still, 500)) ASSERT_EQ(s, 0);
}

TEST_F(VoiceTest, KeyAndBassInstrumentsBecomeSamples) {
    struct Case {
        int32_t instrument;
        int8_t note;
        int32_t sample;
    } cases[] = {
        {12, 5, 53},  // "key0": (5 + 7) mod 12 = 0
        {12, 0, 60},  // "key7"
        {13, 5, 70},  // "bass5"
        {13, 11, 76},
        {12, -10, 50},  // the remainder keeps the sign: 53 - 3
        {13, -1, 64},
    };
    putSample(53, std::vector<StereoFrame>(321));
    for (const Case& c : cases) {
        Voice v = started(c.instrument, 0, c.note, 1, 9, 9, 9);
        EXPECT_EQ(v.instrument, c.sample) << "instrument " << c.instrument << " note " << int(c.note);
        // A sample voice takes its length from the bank, whatever it was given.
        EXPECT_EQ(v.attack, 0u);
        EXPECT_EQ(v.release, 0u);
        EXPECT_EQ(v.hold, c.sample == 53 ? 321u : 0u);
    }
}

// A note on a sample that is not there, a bank entry never loaded or a number past the
// bank, is silent and gives its slot back as soon as its delay has passed.
TEST_F(VoiceTest, VoiceOnAMissingSampleEndsAfterItsDelay) {
    const int32_t pastTheBank = kFirstSampleId + static_cast<int32_t>(sampleBank.size()) + 3;
    for (int32_t id : {kFirstSampleId + 1, pastTheBank}) {
        SCOPED_TRACE(id);
        Voice v = started(id, 0, 0, 1, 9, 9, 9);
        EXPECT_EQ(v.hold, 0u);

        play(TestNote().instrument(id).delay(20).hold(5000));
        ASSERT_EQ(activeVoices(), 1);
        for (const StereoFrame& f : render(21)) ASSERT_EQ(f.left, 0);
        EXPECT_EQ(activeVoices(), 0);
    }
}

TEST_F(VoiceTest, QuantisedStartsMoveToTheGrid) {
    struct Case {
        uint32_t clock, delay, movedDelay;
        float volume;
    } cases[] = {
        {22049, 0, 5511, 0.75f},   // 5512 x 4 + 1: on to step 5, an off-beat step
        {1, 0, 5511, 0.75f},
        {22047, 0, 1, 1.0f},       // lands on step 4
        {0, 22048, 22048, 1.0f},   // already on the grid
        {5512, 0, 0, 1.0f},        // on the grid, even at an odd step
        {100, 5000, 5412, 0.75f},
        {5513, 0, 5511, 0.75f},    // step 2: even, still off the every-fourth-step beat
        {44095, 0, 1, 1.0f},       // step 8
    };
    for (const Case& c : cases) {
        musicClock = c.clock;
        Voice v;
        startVoice(v, 2, true, 0, 1.0f, 0, true, 0, 0, 0, 0, 10, 0, c.delay, 0, 1);
        EXPECT_EQ(v.delay, c.movedDelay) << "clock " << c.clock;
        EXPECT_FLOAT_EQ(v.volume, c.volume) << "clock " << c.clock;
    }
}

TEST_F(VoiceTest, EnvelopeRisesHoldsAndFalls) {
    Voice v = started(1, 100, 0, 0, 20, 30, 40, 10);
    struct Case {
        float time, level;
    } cases[] = {{0, 0}, {9, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {59, 1},
                 {60, 1}, {80, 0.5f}, {99, 1.0f / 40}, {100, 0}, {5000, 0}};
    for (const Case& c : cases) {
        v.time = c.time;
        EXPECT_NEAR(voiceEnvelope(v), c.level, 1e-6) << "time " << c.time;
    }
    Voice noStages = started(1, 100, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(voiceEnvelope(noStages), 0.0f);
}

TEST_F(VoiceTest, DistanceGainFallsToZeroAt25Units) {
    struct Case {
        float x, gain;
    } cases[] = {{0, 1}, {10, 0.6f}, {12.5f, 0.5f}, {24, 0.04f}, {25, 0}, {30, 0}};
    for (const Case& c : cases) {
        Voice v;
        startVoice(v, 1, false, 100, 1, 0, false, c.x, 0, 0, 0, 10, 0, 0, 0, 0);
        EXPECT_NEAR(voiceDistanceGain(v), c.gain, 1e-3) << "at " << c.x;
        v.nonPositional = true;
        EXPECT_EQ(voiceDistanceGain(v), 1.0f);
    }
}

TEST_F(VoiceTest, SampleVoiceIsScaledByVolumeAndDistanceWithoutEnvelope) {
    putSample(14, {{10000, -10000}, {20000, 4000}});
    Voice v;
    startVoice(v, 14, false, 0, 0.5f, 0, false, 10, 0, 0, 5000, 5000, 5000, 3, 0, 0);
    EXPECT_EQ(v.hold, 2u);
    std::vector<StereoFrame> out;
    for (int i = 0; i < 6; ++i) out.push_back(renderVoice(v));
    for (int i : {0, 1, 2, 5}) EXPECT_EQ(out[i].left, 0) << i;
    EXPECT_NEAR(out[3].left, 3000, 1);
    EXPECT_NEAR(out[3].right, -3000, 1);
    EXPECT_NEAR(out[4].left, 6000, 1);
    EXPECT_NEAR(out[4].right, 1200, 1);
}

TEST_F(VoiceTest, PanFollowsTheDirectionToTheListener) {
    auto pan = [](float x, float z) {
        Voice v;
        startVoice(v, 1, false, 100, 1, 0, false, x, 0, z, 0, 10, 0, 0, 0, 0);
        return voicePanAngle(v);
    };
    // Listener at the origin looking along x with y up: its right is +z.
    EXPECT_FLOAT_EQ(pan(5, 0), 0.0f);
    EXPECT_NEAR(pan(5, 5), std::atan(1.0f), 1e-6);
    // Behind: the ratio, not atan2, so it pans like the point mirrored through the listener.
    EXPECT_FLOAT_EQ(pan(-5, 3), pan(5, -3));
    EXPECT_LT(pan(-5, 3), 0.0f);
}

// A voice that moves from straight ahead to 45 degrees right as it starts: the pan takes
// the new angle at frame 0 and glides to it over the first 2048 frames, then holds it.
// The pan is read back from the two channels: right / left = (1 + 0.75 p) / (1 - 0.75 p).
TEST_F(VoiceTest, PanGlidesToANewAngleOverBlocksOf2048Frames) {
    Voice v;
    startVoice(v, 9, false, 441, 1, 0, false, 5, 0, 0, 0, 6000, 0, 0, 0, 0);
    const float side = 5 / std::sqrt(2.0f);
    v.position = {side, 0, side};  // the same distance, now at pan angle pi / 4
    const float quarter = std::atan(1.0f);
    struct Case { uint32_t frame; float pan; } cases[] = {
        {256, quarter * 256 / 2048}, {512, quarter / 4}, {1024, quarter / 2},
        {1536, quarter * 3 / 4}, {2100, quarter}, {3072, quarter}, {4500, quarter},
    };
    std::vector<StereoFrame> out;
    for (uint32_t n = 0; n <= 4500; ++n) out.push_back(renderVoice(v));
    for (const Case& c : cases) {
        const float r = std::fabs(static_cast<float>(out[c.frame].right)) /
                        std::fabs(static_cast<float>(out[c.frame].left));
        EXPECT_NEAR((r - 1) / (0.75f * (r + 1)), c.pan, 2e-3f) << "frame " << c.frame;
    }
}

TEST_F(VoiceTest, FrameArithmeticWrapsAround) {
    StereoFrame loud{20000, 20000};
    StereoFrame panned = loud;
    panFrame(panned, 1.0f);  // 1.75 x 20000 does not fit
    EXPECT_EQ(panned.right, static_cast<int16_t>(35000 - 65536));
    EXPECT_EQ(panned.left, 5000);
    StereoFrame centre = loud;
    panFrame(centre, 0);
    EXPECT_EQ(centre.left, 20000);
    StereoFrame far = loud;
    panFrame(far, -7.0f);  // clamped to -1
    EXPECT_EQ(far.left, static_cast<int16_t>(35000 - 65536));

    EXPECT_EQ(addFrames({30000, -30000}, {30000, -30000}).left, -5536);
    EXPECT_EQ(addFrames({30000, -30000}, {30000, -30000}).right, 5536);
    EXPECT_EQ(scaleFrame({20000, -3}, 2.0f).left, -25536);
    EXPECT_EQ(scaleFrame({20000, -3}, 0.5f).right, -1);  // truncation toward zero
    EXPECT_EQ(scaleFrame({100, 100}, std::nanf("")).left, 0);
    struct Clip {
        int16_t in, out;
    } clips[] = {{-9000, -8191}, {-8191, -8191}, {0, 0}, {8191, 8191}, {12000, 8191}};
    for (const Clip& c : clips) EXPECT_EQ(clipFrame({c.in, c.in}).left, c.out);
}

TEST_F(VoiceTest, VoiceAtTheListenerIsSilent) {
    Voice v;
    startVoice(v, 9, false, 441, 1, 0, false, 0, 0, 0, 0, 5000, 0, 0, 0, 0);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(renderVoice(v).left, 0) << i;
}

// With nothing to pan by (on the listener, or on its up axis) skerry's engine sounds the
// voice in the centre; the album's stays silent.
TEST_F(VoiceTest, UnpannableVoicesAreCentredWhereTheProfileSaysSo) {
    const Vec3 places[] = {{0, 0, 0}, {0, 3, 0}, {0, -0.5f, 0}};
    for (bool centre : {false, true}) {
        audioSettings.centreUnpannable = centre;
        for (const Vec3& p : places) {
            Voice v;
            startVoice(v, 9, false, 441, 0.5f, 0, false, p.x, p.y, p.z, 0, 5000, 0, 0, 0, 0);
            int loud = 0;
            for (int i = 0; i < 3000; ++i) {
                const StereoFrame f = renderVoice(v);
                ASSERT_EQ(f.left, f.right) << i;
                if (f.left != 0) ++loud;
            }
            EXPECT_EQ(loud > 1000, centre) << p.y;
            if (!centre) {
                EXPECT_EQ(loud, 0) << p.y;
            }
        }
    }
    // A voice off to the side still pans.
    audioSettings.centreUnpannable = true;
    Voice side;
    startVoice(side, 9, false, 441, 0.5f, 0, false, 3, 0, 3, 0, 5000, 0, 0, 0, 0);
    EXPECT_NEAR(voicePanAngle(side), std::atan(1.0f), 1e-6);
}

TEST_F(VoiceTest, UnassignedInstrumentsAreSilent) {
    for (int32_t instrument : {0, -4, 12 /* a key sample not loaded */, 99}) {
        Voice v = started(instrument, 440, 0, 1, 10, 10, 10, 10);
        for (int i = 0; i < 40; ++i) ASSERT_EQ(renderVoice(v).left, 0) << instrument;
    }
}

TEST_F(VoiceTest, TriangleOfInstrument11) {
    Voice v = started(11, 441, 0, 0);
    const auto s = lefts(v, 100);
    EXPECT_EQ(s[0], 0);
    EXPECT_NEAR(s[25], 16383, 2);   // a quarter period
    EXPECT_NEAR(s[50], 0, 700);
    EXPECT_NEAR(s[75], -16383, 2);
}

// The waves whose pitch moves, frame by frame against their formulas written out here:
// the FM sine (index pi / 8, modulator at f / 64), the rising sine whose phase is scaled by
// the attack's progress, and the falling sine and square whose pitch runs from f through 0
// at half the release to -f at its end.
TEST_F(VoiceTest, MovingPitchWavesFollowTheirFormulas) {
    const double twoPi = 6.283185307179586;
    // Sine of a phase rounded to float first, at full scale.
    auto sine = [](double phase) { return 16383.0 * std::sin(static_cast<double>(static_cast<float>(phase))); };
    // The enveloped frame: a linear rise over the attack, the hold at full level, then a
    // linear fall over the release.
    auto enveloped = [](double value, uint32_t n, uint32_t attack, uint32_t hold, uint32_t release) {
        const float level = n < attack          ? static_cast<float>(n) / static_cast<float>(attack)
                            : n < attack + hold ? 1.0f
                                                : 1.0f - static_cast<float>(n - attack - hold) / static_cast<float>(release);
        return std::trunc(std::trunc(value) * level);
    };
    struct Case {
        int32_t instrument;
        float f;
        uint32_t attack, hold, release;
        double tolerance;
        std::function<double(uint32_t n)> wave;
    } cases[] = {
        {7, 640, 0, 44100, 0, 2, [&](uint32_t n) {
             const double inner = std::sin(static_cast<float>(twoPi * (640.0 / 64) * n / 44100));
             return sine(twoPi * 640 * n / 44100 + (3.141592653589793 / 8) * inner);
         }},
        {4, 441, 4410, 4410, 0, 2, [&](uint32_t n) {
             const double progress = n < 4410 ? static_cast<float>(n) / 4410.0f : 1.0;
             return sine(twoPi * 441 * progress * n / 44100);
         }},
        {5, 1000, 0, 2000, 20000, 2, [&](uint32_t n) {
             if (n < 2000) return sine(twoPi * 1000 * n / 44100);
             const double x = n - 2000.0;
             return sine(twoPi * 1000 * (2000 + x - x * x / 20000) / 44100);
         }},
        {10, 441, 0, 1000, 10000, 1, [](uint32_t n) {
             int64_t p;
             if (n < 1000) {
                 p = (441LL * n) % 44100;
             } else {
                 const double x = n - 1000.0;
                 p = static_cast<int64_t>(441 * (1000 + x - x * x / 10000)) % 44100;
             }
             return p < 22050 ? -16383.0 : 16383.0;
         }},
    };
    for (const Case& c : cases) {
        Voice v = started(c.instrument, c.f, 0, 0, c.attack, c.hold, c.release);
        int off = 0;
        const uint32_t frames = c.attack + c.hold + c.release;
        for (uint32_t n = 0; n < frames; ++n) {
            const double want = enveloped(c.wave(n), n, c.attack, c.hold, c.release);
            const int16_t got = renderVoice(v).left;
            if (std::fabs(got - want) > c.tolerance) {
                if (++off <= 3) ADD_FAILURE() << "instrument " << c.instrument << " frame " << n << ": " << got << ", not " << want;
            }
        }
        // A square may round the other way right at a period's edge, nowhere else.
        EXPECT_LE(off, c.instrument == 10 ? 4 : 0) << "instrument " << c.instrument;
    }
    // The falling sine's pitch seen from its zero crossings: a quarter into the release it
    // runs at half of f (the slope of x - x^2 / R is 1 - 2x / R), at half the release it
    // stands still before turning negative.
    // 1001 Hz turns at a sine's crest (250.25 periods in), not on a crossing.
    Voice falling = started(5, 1001, 0, 0, 0, 0, 44100);
    const auto s = lefts(falling, 44100);
    auto crossingsAround = [&](int centre, int half) {
        return signChanges(std::vector<int16_t>(s.begin() + centre - half, s.begin() + centre + half));
    };
    EXPECT_NEAR(crossingsAround(11025, 2205), 2 * 500.5 * 0.1, 6);  // half of 1001 Hz over 0.1 s
    EXPECT_LE(crossingsAround(22050, 441), 2);
}

// The mixer renders voices a block at a time; it must give exactly what rendering them a
// frame at a time gives, whatever the instrument, stage, position or listener motion.
TEST_F(VoiceTest, BlockRenderingMatchesFrameByFrame) {
    putSample(20, [] {
        std::vector<StereoFrame> f(3000);
        for (size_t i = 0; i < f.size(); ++i) f[i] = {int16_t(i * 37), int16_t(-int(i) * 11)};
        return f;
    }());
    std::mt19937 pick(7);
    auto draw = [&](uint32_t n) { return pick() % n; };
    for (int trial = 0; trial < 300; ++trial) {
        // A listener that is either settled or still easing toward the camera.
        resetListener();
        if (draw(2)) sharedCamera.position = Vec3{float(draw(40)) - 20, 3.0f, 1.0f};
        if (draw(2)) sharedCamera.direction = Vec3{0.0f, 0.0f, 1.0f};
        const int32_t instruments[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 20};
        const int32_t instrument = instruments[draw(16)];
        const bool positional = draw(3) != 0;
        Voice a;
        startVoice(a, instrument, draw(2), 50 + draw(3000) + 0.25f, 0.1f + draw(100) / 50.0f,
                   draw(4) / 2.0f, !positional, float(draw(30)) - 15, float(draw(3)), float(draw(30)) - 15,
                   draw(3) ? draw(3000) : 0, draw(4000), draw(3) ? draw(3000) : 0, draw(2) ? draw(2500) : 0,
                   int8_t(int(draw(14)) - 1), int8_t(int(draw(6)) - 1));
        Voice b = a;
        MixBus block{}, frames{};
        block.clear(kMaxSegment);
        frames.clear(kMaxSegment);
        bool blockEnded = false, framesEnded = false;
        int offset = 0;
        for (int segment = 0; segment < 8 && !blockEnded; ++segment) {
            const int n = 1 + static_cast<int>(draw(kMaxSegment));
            ListenerTrack track;
            advanceListener(track, n);
            block.clear(kMaxSegment);
            frames.clear(kMaxSegment);
            rng.seed(trial * 100 + segment);
            blockEnded = mixVoiceBlock(a, track, n, block);
            rng.seed(trial * 100 + segment);
            int rendered = 0;
            framesEnded = false;
            for (int i = 0; i < n && !framesEnded; ++i, ++rendered) {
                const StereoFrame out = renderVoiceFor(b, track.at(i));
                frames.dryLeft[i] = out.left;
                frames.dryRight[i] = out.right;
                frames.sendLeft[i] = truncWrap(out.left * b.echoSend);
                frames.sendRight[i] = truncWrap(out.right * b.echoSend);
                framesEnded = float(b.delay + b.attack + b.hold + b.release) <= b.time;
            }
            ASSERT_EQ(blockEnded, framesEnded) << "trial " << trial << " instrument " << instrument;
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(block.dry(i).left, frames.dry(i).left)
                    << "trial " << trial << " instrument " << instrument << " frame " << offset + i;
                ASSERT_EQ(block.dry(i).right, frames.dry(i).right) << "trial " << trial;
                ASSERT_EQ(block.send(i).left, frames.send(i).left) << "trial " << trial;
                ASSERT_EQ(block.send(i).right, frames.send(i).right) << "trial " << trial;
            }
            ASSERT_EQ(a.renderedFrames, b.renderedFrames);
            ASSERT_EQ(a.time, b.time);
            ASSERT_EQ(a.panTo, b.panTo) << "trial " << trial;
            offset += n;
        }
    }
}

}  // namespace
