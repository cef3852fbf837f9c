// The mixer on its own thread, as the device runs it, while the main thread does what
// games do: start notes and effects, change the scale, the samples, the mix and the camera.
// Run under ThreadSanitizer this shows the audio lock covers every shared change.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/audio_lock.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/scales.h"
#include "engine/audio/sfx.h"
#include "engine/frame/game_state.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class AudioThreadsTest : public AudioFixture {};

TEST_F(AudioThreadsTest, MixerThreadAndMainThreadShareTheAudioState) {
    audioHooks.idleMusicBeat = nullptr;  // the title music: rng, chord and notes on the mixer thread
    audioHooks.loadSample = [](const std::string& name) {
        Sample s;
        s.frames = 500 + static_cast<uint32_t>(name.size()) * 100;
        s.data = new StereoFrame[s.frames];
        for (uint32_t i = 0; i < s.frames; ++i) s.data[i] = {int16_t(i * 13), int16_t(i * 7)};
        return s;
    };
    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread mixer([&] {
        std::vector<uint8_t> stream(8192);
        while (!stop.load()) {
            audioCallback(nullptr, stream.data(), static_cast<int>(stream.size()));
            ++buffers;
        }
    });

    const int32_t skerryScale[] = {8, 10, 11, 13, 15, 16, 19, -1};
    const int32_t drums[] = {14, 15, 16, 77};
    const int32_t keys[] = {53, 54, 65, 22, 23, 24, 77};
    for (int i = 0; i < 600; ++i) {
        Note n;
        n.instrument = 1 + i % 13;
        n.quantise = i % 2;
        n.frequency = 200.0f + i;
        n.volume = 0.1f;
        n.echoSend = 0.5f;
        n.nonPositional = i % 3 == 0;
        n.x = float(i % 20), n.y = 0, n.z = 2;
        n.attack = 100, n.hold = 300 + i % 500, n.release = 200, n.delay = i % 700;
        n.note = int8_t(i % 12), n.octave = int8_t(1 + i % 3);
        playNote(n);
        playSfx(i % 28, i % 5, float(i % 9), 1, 0, i % 2);
        if (i % 50 == 0) setScale(i % 100 ? IdList(skerryScale) : IdList(menuScale));
        if (i % 40 == 0) useSamples(i % 80 ? IdList(drums) : IdList(keys));
        if (i % 30 == 0) {
            AudioLock lock;
            mixTarget = i % 60 ? &menuMixPreset : nullptr;
            sharedCamera.position = Vec3{float(i % 7), 0.0f, 0.0f};
            setAppMode(i % 90 == 0 ? 1 : 0);
        }
        if (i % 100 == 0) std::this_thread::yield();
    }
    // Let the mixer overlap with at least a few of the changes above.
    for (int wait = 0; wait < 1000 && buffers.load() < 5; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop = true;
    mixer.join();
    EXPECT_GE(buffers.load(), 5);
}

}  // namespace
