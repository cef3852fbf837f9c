#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/audio_lock.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/listener.h"
#include "engine/audio/scales.h"
#include "engine/audio/sfx.h"
#include "tests/engine/audio/audio_fixture.h"
#include "engine/audio/mixer.h"

namespace {

class MixerTest : public AudioFixture {};

TEST_F(MixerTest, SixtyFifthVoiceOverflowsAndIsDeletedWhenItEnds) {
    for (int i = 0; i < 64; ++i) play(TestNote().hold(10000));
    EXPECT_TRUE(overflowVoices.empty());
    play(TestNote().hold(100));
    ASSERT_EQ(overflowVoices.size(), 1u);
    render(99);
    EXPECT_EQ(overflowVoices.size(), 1u);
    render(1);  // its hundredth frame ends it
    EXPECT_TRUE(overflowVoices.empty());
    EXPECT_EQ(activeVoices(), 64);
}

TEST_F(MixerTest, FreedSlotIsReusedBeforeTheOverflowList) {
    for (int i = 0; i < 64; ++i) play(TestNote().hold(i == 3 ? 10u : 10000u));
    render(10);
    EXPECT_FALSE(voices[3].active);
    play(TestNote().frequency(123).hold(50));
    EXPECT_TRUE(voices[3].active);
    EXPECT_EQ(voices[3].frequency, 123.0f);
    EXPECT_TRUE(overflowVoices.empty());
}

TEST_F(MixerTest, OverflowVoicesAreMixedToo) {
    dryOnly();
    for (int i = 0; i < 64; ++i) play(TestNote().volume(0));
    play(TestNote().frequency(441).volume(0.5f));
    const auto out = render(1);
    EXPECT_EQ(out[0].left, truncWrap(-16383 * 0.5f));
}

TEST_F(MixerTest, WithoutARunningMixerNoVoiceStarts) {
    audio_internal::prepareAudioState();
    EXPECT_FALSE(audioRunning());
    for (int i = 0; i < 100; ++i) play(TestNote());
    EXPECT_EQ(activeVoices(), 0);
}

TEST_F(MixerTest, DryOutputIsTheWrappedSumOfTheVoices) {
    // Delay-line levels all 0: the line may hold anything and stays inaudible.
    for (StereoFrame& f : delayLine) f = {1234, -999};
    dryOnly();
    play(TestNote().frequency(441).volume(1).echo(1));
    play(TestNote().frequency(441).volume(1).echo(1));
    const auto out = render(100);
    EXPECT_EQ(out[0].left, static_cast<int16_t>(-2 * 16383 + 65536));  // wraps, no clip
    EXPECT_EQ(out[60].right, static_cast<int16_t>(2 * 16383 - 65536));
}

// One frame of 16000 sent into the line; each tap alone shows where its echoes come back.
TEST_F(MixerTest, DelayLineTapsEchoWhereTheyRead) {
    struct Echo {
        int frame, left;
    };
    struct Case {
        const char* tap;
        std::vector<std::pair<int, float>> levels;
        std::vector<Echo> echoes;
    } cases[] = {
        // Two seconds later, and again at half through the feedback.
        {"forward", {{0, 1}, {1, 0.5f}, {2, 0.5f}}, {{88200, 8000}, {176400, 4000}}},
        // Written half the line ahead of a reader moving two cells a frame: 0.5 s.
        {"double-speed", {{3, 1}, {4, 0.5f}}, {{22050, 8000}}},
        // The forward tap replaces every cell it passes, so the reverse echo only survives
        // where the forward feedback keeps the line; the reverse tap's cell keeps its value.
        {"reverse", {{6, 1}, {7, 0.5f}, {2, 1}}, {{88200, 8000}, {176400, 8000}}},
        // Its feedback grows the cell it reads by half again on each pass: 8000, then 12000.
        {"reverse feedback", {{6, 1}, {7, 0.5f}, {8, 0.5f}, {2, 1}}, {{88200, 8000}, {176400, 12000}}},
    };
    for (const Case& c : cases) {
        resetAudioState();
        putSample(14, {{16000, -16000}});
        dryOnly();
        for (auto [index, level] : c.levels) mixLevels.level[index] = level;
        play(TestNote().instrument(14).echo(1));
        std::vector<StereoFrame> out(180000);
        mixFrames(out.data(), static_cast<int>(out.size()));
        EXPECT_EQ(out[0].left, 16000) << c.tap;  // the dry frame
        std::vector<std::pair<int, int>> heard, expected;
        for (size_t i = 1; i < out.size(); ++i) {
            if (out[i].left != 0) heard.push_back({static_cast<int>(i), out[i].left});
            if (out[i].left != -out[i].right) ADD_FAILURE() << c.tap << " frame " << i;
        }
        for (const Echo& e : c.echoes) expected.push_back({e.frame, e.left});
        EXPECT_EQ(heard, expected) << c.tap;
    }
}

TEST_F(MixerTest, ReverseTapStartsAtCellZeroThenRunsDown) {
    EXPECT_EQ(reverseTap, 0);
    render(1);
    EXPECT_EQ(reverseTap, 88199);
    render(2);
    EXPECT_EQ(reverseTap, 88197);
    EXPECT_EQ(forwardTap, 3);
    EXPECT_EQ(doubleTap, 6);
}

TEST_F(MixerTest, MusicHookRunsOnEveryBeatBeforeTheVoices) {
    std::vector<int> state, idle;
    audioHooks.stateMusicBeat = [&](int beat) {
        state.push_back(beat);
        play(TestNote().frequency(441).volume(1).hold(100000));  // heard in this very frame
    };
    audioHooks.idleMusicBeat = [&](int beat) { idle.push_back(beat); };
    dryOnly();
    setAppMode(1);
    const auto out = render(11025 * 2 + 1);
    EXPECT_EQ(state, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out[0].left, -16383);
    EXPECT_EQ(out[11025].left, wrapAdd(-16383, -16383));
    setAppMode(0);
    render(11025);
    EXPECT_EQ(idle, (std::vector<int>{3}));
}

TEST_F(MixerTest, ResetClockFiresBeatZeroNextFrame) {
    std::vector<int> beats;
    audioHooks.idleMusicBeat = [&](int beat) { beats.push_back(beat); };
    render(5000);
    playSfx(0, 0, 0, 0, 0, false);
    EXPECT_EQ(musicClock.load(), 0u);
    render(1);
    EXPECT_EQ(beats, (std::vector<int>{0, 0}));
}

TEST_F(MixerTest, TitleMusicPlaysWhileNoStateRunsAndNoHookIsSet) {
    audioHooks.idleMusicBeat = nullptr;
    rng.seed(3);
    render(11025 * 20);
    int audible = 0;
    for (const StereoFrame& f : scopeRing) audible += f.left != 0;
    EXPECT_GT(audible, 0);
}

TEST_F(MixerTest, MixLevelsEaseOncePerBufferTowardTheTarget) {
    const MixPreset start = mixLevels;
    render(2048);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mixLevels.level[i], start.level[i]);
    EXPECT_FLOAT_EQ(start.level[0], 0.2f);
    EXPECT_FLOAT_EQ(start.level[4], 0.5f);
    // Every level a fresh start gives, not just the two above.
    const float startLevels[9] = {0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(start.level[i], startLevels[i]) << "level " << i;
    {
        AudioLock lock;
        mixTarget = &menuMixPreset;
    }
    render(2048);
    EXPECT_FLOAT_EQ(mixLevels.level[0], 0.2f + (0.1f - 0.2f) * 0.02f);
    for (int i = 0; i < 49; ++i) render(16);
    // 50 buffers: about 64% of the way.
    EXPECT_NEAR((0.2f - mixLevels.level[0]) / 0.1f, 1 - std::pow(0.98f, 50.0f), 1e-4);

    audioSettings.easeMix = false;  // a program with fixed levels
    const MixPreset fixed = mixLevels;
    render(2048);
    EXPECT_EQ(mixLevels.level[0], fixed.level[0]);
}

// Left long enough, the nine levels settle on the menu's: output 0.1, send 0.15,
// feedback 0.15 for each of the three taps.
TEST_F(MixerTest, MixLevelsSettleOnTheMenuPreset) {
    {
        AudioLock lock;
        mixTarget = &menuMixPreset;
    }
    for (int i = 0; i < 1500; ++i) render(16);  // 0.98^1500: nothing of the start is left
    const float menu[9] = {0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(mixLevels.level[i], menu[i], 1e-4) << "level " << i;
}

TEST_F(MixerTest, ScopeRingHoldsTheLastFramesAcrossCalls) {
    play(TestNote().frequency(441).hold(100000));
    std::vector<StereoFrame> out;
    for (int i = 0; i < 3; ++i) {
        auto part = render(2048);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(scopeIndex, 6144 % 5000);  // a ring of 5000 frames
    for (int back = 0; back < kScopeLength; ++back) {
        const int ring = (scopeIndex - back + kScopeLength) % kScopeLength;
        ASSERT_EQ(scopeRing[ring].left, out[out.size() - 1 - back].left) << back;
    }
}

TEST_F(MixerTest, CallbackWritesLittleEndianFramesOfTheByteLength) {
    // A note off to one side as well, so the two channels differ and a swap shows.
    auto notes = [] {
        play(TestNote().frequency(441).volume(0.5f).hold(100000));
        play(TestNote().frequency(300).volume(0.5f).hold(100000).at(5, 0, 1));
    };
    notes();
    std::vector<uint8_t> stream(8192 + 3, 0xAA);
    audioCallback(nullptr, stream.data(), static_cast<int>(stream.size()));
    EXPECT_EQ(musicClock.load(), 2048u);
    resetAudioState();
    audioHooks.idleMusicBeat = [](int) {};
    notes();
    const auto expected = render(2048);
    int apart = 0;
    for (int i = 0; i < 2048; ++i) apart += expected[i].left != expected[i].right;
    EXPECT_GT(apart, 1000);
    for (int i = 0; i < 2048; ++i) {
        const int16_t l = static_cast<int16_t>(stream[4 * i] | stream[4 * i + 1] << 8);
        const int16_t r = static_cast<int16_t>(stream[4 * i + 2] | stream[4 * i + 3] << 8);
        ASSERT_EQ(l, expected[i].left) << i;
        ASSERT_EQ(r, expected[i].right) << i;
    }
    // The bytes past the last whole frame are zeroed.
    EXPECT_EQ(stream[8192], 0);
    EXPECT_EQ(stream[8194], 0);
}

TEST_F(MixerTest, ListenerEasesTowardTheCamera) {
    {
        AudioLock lock;
        sharedCamera.position = Vec3{100.0f, 0.0f, 0.0f};
        sharedCamera.direction = Vec3{0.0f, 0.0f, 1.0f};
    }
    render(10000);
    EXPECT_NEAR(listener.position.x, 100 * (1 - std::pow(0.9999, 10000)), 0.5);
    EXPECT_NEAR(listenerRight.x * listenerRight.x + listenerRight.y * listenerRight.y +
                    listenerRight.z * listenerRight.z,
                1.0f, 1e-3);
    render(200000);
    EXPECT_NEAR(listener.position.x, 100, 0.1);
    EXPECT_NEAR(listener.direction.z, 1, 1e-3);
    EXPECT_NEAR(listenerRight.x, -1, 1e-3);  // direction z x up y
}

// The mix as the device's callback is described: for each frame the beat, every voice in
// pool order, the delay line, the scope, the listener and the clock, then the end hooks of
// the hooked voices that ended on that frame before they are freed; the levels eased
// after each buffer. The mixer renders a segment voice by voice instead and must give
// the same bits.
std::vector<StereoFrame> mixFrameByFrame(int frames, int bufferFrames) {
    AudioLock lock;
    std::vector<StereoFrame> out;
    const uint32_t beatLength = audioSettings.musicBeatLength;
    const int32_t length = static_cast<int32_t>(delayLine.size());
    const float* m = mixLevels.level;
    auto ended = [](const Voice& v) {
        return static_cast<float>(v.delay + v.attack + v.hold + v.release) <= v.time;
    };
    auto hooked = [](const Voice& v) {
        return audioHooks.voiceEnded && v.instrument >= audioSettings.voiceEndHookFrom;
    };
    auto endHook = [](const Voice& v) {
        const uint32_t sounded = isSampleInstrument(v.instrument) ? v.hold : v.attack + v.hold + v.release;
        audioHooks.voiceEnded(EndedVoice{v.instrument, sounded});
    };
    for (int f = 0; f < frames; ++f) {
        std::vector<Voice*> endedFixed;
        std::vector<std::list<Voice>::iterator> endedOverflow;
        if (musicClock % beatLength == 0) audioHooks.stateMusicBeat(static_cast<int>(musicClock / beatLength));
        StereoFrame o{}, send{};
        auto mix = [&](Voice& v) {
            const StereoFrame x = renderVoice(v);
            o = addFrames(o, x);
            send = addFrames(send, scaleFrame(x, v.echoSend));
            return ended(v);
        };
        for (Voice& v : voices) {
            if (!v.active || !mix(v)) continue;
            if (hooked(v)) endedFixed.push_back(&v);
            else v.active = false;
        }
        for (auto it = overflowVoices.begin(); it != overflowVoices.end();) {
            if (!mix(*it)) ++it;
            else if (hooked(*it)) endedOverflow.push_back(it++);
            else it = overflowVoices.erase(it);
        }
        const StereoFrame x = delayLine[forwardTap];
        delayLine[forwardTap] = addFrames(scaleFrame(x, m[2]), scaleFrame(send, m[1]));
        forwardTap = (forwardTap + 1) % length;
        const StereoFrame y = delayLine[doubleTap];
        const StereoFrame echo = addFrames(scaleFrame(y, m[5]), scaleFrame(send, m[4]));
        for (int32_t cell : {(doubleTap + length / 2) % length, (doubleTap + length / 2 + 1) % length}) {
            delayLine[cell] = addFrames(delayLine[cell], echo);
        }
        doubleTap = (doubleTap + 2) % length;
        const StereoFrame z = delayLine[reverseTap];
        delayLine[reverseTap] = addFrames(z, addFrames(scaleFrame(z, m[8]), scaleFrame(send, m[7])));
        reverseTap = reverseTap == 0 ? length - 1 : reverseTap - 1;
        o = addFrames(o, addFrames(addFrames(scaleFrame(x, m[0]), scaleFrame(y, m[3])), scaleFrame(z, m[6])));
        scopeIndex = (scopeIndex + 1) % kScopeLength;
        scopeRing[scopeIndex] = o;
        listener = easeListener(listener, 0.0001f);
        listenerRight = cross(listener.direction, listener.up);
        musicClock += 1;
        for (Voice* v : endedFixed) {
            endHook(*v);
            v->active = false;
        }
        for (auto it : endedOverflow) {
            endHook(*it);
            overflowVoices.erase(it);
        }
        out.push_back(o);
        if ((f + 1) % bufferFrames == 0) easeMixLevels();
    }
    return out;
}

// Notes the end hook of the scene below has started; it stops after a dozen.
int endHookNotes = 0;

// Everything at once: three noise voices, which draw from rng on every frame they sound
// (two of them overlapping), voices in the world heard from a listener on its way to a
// moved camera, a sample, tones, the overflow list, eased mix levels, and a music hook
// that starts notes chosen by rng on every beat, some of them noise. Then the same with
// an end hook on the noise voices and everything above them, which starts another noise
// voice, chosen by rng, when a noise voice ends: the mixer cuts its stretches where the
// hooked voices end, while it renders the noise voices frame by frame.
TEST_F(MixerTest, MixIsTheFrameByFrameMixToTheBit) {
    for (const bool endHooks : {false, true}) {
        auto scene = [endHooks] {
            rng.seed(2024);
            audioSettings.voiceSlots = 5;  // so the hook's notes reach the overflow list
            audioSettings.musicBeatLength = 3000;
            audioSettings.voiceEndHookFrom = endHooks ? int32_t{kInstrumentNoise} : INT32_MAX;
            audioHooks.voiceEnded = nullptr;
            endHookNotes = 0;
            if (endHooks) {
                audioHooks.voiceEnded = [](const EndedVoice& v) {
                    if (v.instrument != kInstrumentNoise || endHookNotes >= 12) return;
                    ++endHookNotes;
                    const uint32_t r = rng();
                    play(TestNote().instrument(8).hold(100 + r % 700).volume(0.2f).echo(0.3f).at(float(r % 5), 0, 1));
                };
            }
            resetAudioState();
            std::vector<StereoFrame> ramp(2500);
            for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = {int16_t(i * 11), int16_t(-int(i) * 5)};
            putSample(14, ramp);
            {
                AudioLock lock;
                setAppMode(kStateMode);
                mixTarget = &menuMixPreset;
                sharedCamera.position = Vec3{6, 1, -3};
                sharedCamera.direction = Vec3{0, 0, 1};
            }
            audioHooks.stateMusicBeat = [](int beat) {
                const uint32_t r = rng();
                play(TestNote().instrument(8).hold(300 + r % 900).attack(50).release(200).volume(0.3f)
                         .echo(0.5f).at(float(r % 7), 0, 2));
                play(TestNote().instrument(1 + int32_t(rng() % 11)).frequency(float(200 + rng() % 400))
                         .hold(1200).release(300).pitch(int8_t(beat % 12), 2).at(-2, 1, float(rng() % 5)));
                if (beat % 2) play(TestNote().instrument(14).volume(0.7f).echo(1).at(2, 0, -1));
            };
            play(TestNote().instrument(8).hold(5000).volume(0.4f).echo(0.25f));
            play(TestNote().instrument(8).hold(3000).delay(700).attack(400).release(900).at(3, 0, 4).echo(1));
            play(TestNote().instrument(1).frequency(330).hold(9000).at(-4, 0, 2));
            play(TestNote().instrument(2).pitch(4, 2).hold(7000).volume(0.5f).echo(0.6f));
            play(TestNote().instrument(3).frequency(3).pitch(9, 1).hold(4000).at(1, 2, 3));
        };
        constexpr int kFrames = 24000, kBuffer = 2048;

        scene();
        std::vector<StereoFrame> mixed;
        for (int done = 0; done < kFrames; done += kBuffer) {
            const auto part = render(std::min(kBuffer, kFrames - done));
            mixed.insert(mixed.end(), part.begin(), part.end());
        }
        const uint32_t nextDraw = rng();
        const Camera heardFrom = listener;

        const int hookNotes = endHookNotes;

        scene();
        const auto reference = mixFrameByFrame(kFrames, kBuffer);
        EXPECT_EQ(rng(), nextDraw) << endHooks;
        EXPECT_EQ(listener.position.x, heardFrom.position.x) << endHooks;
        EXPECT_EQ(endHookNotes, hookNotes) << endHooks;
        if (endHooks) {
            EXPECT_EQ(hookNotes, 12);
        }
        ASSERT_EQ(mixed.size(), reference.size());
        int differ = 0, first = -1;
        for (size_t i = 0; i < mixed.size(); ++i) {
            if (mixed[i].left != reference[i].left || mixed[i].right != reference[i].right) {
                if (first < 0) first = static_cast<int>(i);
                ++differ;
            }
        }
        EXPECT_EQ(differ, 0) << "from frame " << first << (endHooks ? " with end hooks" : "");
    }
}

// The music clock counts from the opening of the device: the music hears beat 0 first
// (once more, should the device have mixed before start-up set the clock back), then the
// beats follow one by one.
TEST_F(MixerTest, TheMusicStartsAtBeatZeroWhenTheDeviceOpens) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<int> beats;  // the audio thread's, under the audio lock
    audioHooks.idleMusicBeat = [&beats](int beat) { beats.push_back(beat); };
    stateMusicRuns = false;
    initAudio();
    EXPECT_TRUE(audioRunning());
    std::vector<int> heard;
    // Three beats are three quarters of a second of sound; a busy machine may take longer.
    for (int i = 0; i < 6000 && heard.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioLock lock;
        heard = beats;
    }
    shutdownAudio();
    audioHooks.idleMusicBeat = nullptr;
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_GE(heard.size(), 3u);
    size_t from = 0;  // the last beat 0
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i] == 0) from = i;
    }
    EXPECT_EQ(heard[from], 0) << "no beat 0 was heard";
    for (size_t i = from; i < heard.size(); ++i) EXPECT_EQ(heard[i], static_cast<int>(i - from)) << "beat " << i;
}

// The SDL device in front of the mixer: the dummy driver runs the callback in real time;
// a driver that does not exist leaves the program silent.
TEST_F(MixerTest, DeviceRunsTheMixerOrLeavesItSilent) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    musicClock = 12345;
    initAudio();
    EXPECT_FALSE(audioRunning());
    // Opening the device, even in vain, starts the music at its first beat.
    EXPECT_EQ(musicClock.load(), 0u);
    play(TestNote());
    EXPECT_EQ(activeVoices(), 0);
    shutdownAudio();

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    initAudio();
    EXPECT_TRUE(audioRunning());
    for (int i = 0; i < 200 && musicClock.load() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(musicClock.load(), 0u);
    {
        AudioLock lock;  // the device's thread is mixing
        play(TestNote().hold(100000));
        EXPECT_GE(activeVoices(), 1);
    }
    shutdownAudio();
    EXPECT_FALSE(audioRunning());
    EXPECT_TRUE(voices.empty());
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    resetAudioState();
}

}  // namespace
