#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/audio_device.h"

namespace {

std::atomic<int> firstRequest{0};

void recordRequest(void*, uint8_t* stream, int bytes) {
    int none = 0;
    firstRequest.compare_exchange_strong(none, bytes);
    for (int i = 0; i < bytes; ++i) stream[i] = 0;
}

// The device asks for 2048 stereo 16-bit frames at a time (46 ms at 44100 Hz): the latency
// the music's beat and the scope picture are tuned to.
TEST(AudioDevice, AsksForBlocksOf2048StereoFrames) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    firstRequest = 0;
    ASSERT_TRUE(openAudioDevice(recordRequest)) << "SDL_AUDIODRIVER=dummy gives a device without a sound card";
    resumeAudioDevice();
    // A busy machine may start the device's thread late: wait for its first request.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (firstRequest.load() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    closeAudioDevice();
    EXPECT_EQ(firstRequest.load(), 2048 * 2 * 2);
    // The mixer renders 44100 frames a second of signed 16-bit little-endian stereo and
    // never adapts: the device must be asked for exactly that.
    const AudioDeviceRequest asked = audioDeviceRequest();
    EXPECT_EQ(asked.rate, 44100);
    EXPECT_EQ(asked.format, 0x8010);  // SDL's AUDIO_S16LSB
    EXPECT_EQ(asked.channels, 2);
    EXPECT_EQ(asked.framesPerBuffer, 2048);
}

}  // namespace
