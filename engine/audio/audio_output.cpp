/*
 * Feeds the sound device. The callback mixes under the audio lock in chunks of up to 1024 frames
 * and packs them as little-endian 16-bit stereo. initAudio prepares state before opening the
 * device, and shutdownAudio closes it before freeing that state.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

#include "engine/base/audio_lock.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/audio/audio_profile.h"
#include "engine/platform/audio_device.h"

void audioCallback(void*, uint8_t* stream, int byteLength) {
    if (!stream || byteLength <= 0) return;
    // Four bytes a frame, for two 16-bit channels; 4099 bytes give 1024 frames.
    const int frames = byteLength / 4;
    StereoFrame chunk[1024];
    AudioLock lock;
    uint8_t* at = stream;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, 1024);
        mixFrames(chunk, n);
        for (int i = 0; i < n; ++i) {
            const uint16_t l = static_cast<uint16_t>(chunk[i].left);
            const uint16_t r = static_cast<uint16_t>(chunk[i].right);
            *at++ = static_cast<uint8_t>(l & 0xff);
            *at++ = static_cast<uint8_t>(l >> 8);
            *at++ = static_cast<uint8_t>(r & 0xff);
            *at++ = static_cast<uint8_t>(r >> 8);
        }
        done += n;
    }
    // Zeroes bytes past the last whole frame, for example the 3 left over from 4099.
    std::fill(at, stream + byteLength, uint8_t{0});
    easeMixLevels();
}

void initAudio() {
    if (!audioSettings.enabled) {
        // The tempo still paces the tick runner of a silent program.
        audio_internal::applyProfileTiming();
        return;
    }
    audio_internal::prepareAudioState();
    if (audioSettings.preloadSamples) preloadSampleTable();
    if (openAudioDevice(audioCallback)) {
        audio_internal::setRunning(true);
        resumeAudioDevice();
    }
    // Taken because the device may already be calling back.
    AudioLock lock;
    musicClock = 0;
}

void shutdownAudio() {
    if (!audioSettings.enabled) return;
    closeAudioDevice();
    audio_internal::releaseAudioState();
}
