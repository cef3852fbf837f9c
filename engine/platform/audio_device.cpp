// The sound card side of the mixer: opening and closing the SDL device, and the callback
// that hands it the mixer's frames.
#include <SDL/SDL.h>

#include <algorithm>

#include "engine/audio/audio_lock.h"
#include "engine/audio/mixer.h"

namespace {
bool deviceOpen = false;
bool subsystemStarted = false;
}  // namespace

void audioCallback(void*, uint8_t* stream, int byteLength) {
    if (!stream || byteLength <= 0) return;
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
    std::fill(at, stream + byteLength, uint8_t{0});
    easeMixLevels();
}

void initAudio() {
    audio_internal::prepareAudioState();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = 2048;
    wanted.callback = audioCallback;
    wanted.userdata = nullptr;
    // No obtained format: SDL converts to whatever the card takes, and the mixer always
    // produces 44100 Hz 16-bit stereo.
    deviceOpen = SDL_OpenAudio(&wanted, nullptr) == 0;
    if (deviceOpen) {
        audio_internal::setRunning(true);
        SDL_PauseAudio(0);
    }
    AudioLock lock;
    musicClock = 0;
}

void shutdownAudio() {
    // Not under the audio lock: closing waits for the callback, which takes it.
    if (deviceOpen) {
        SDL_PauseAudio(1);
        SDL_CloseAudio();
        deviceOpen = false;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
    audio_internal::releaseAudioState();
}
