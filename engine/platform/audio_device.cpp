/*
 * Wraps SDL's single audio device. Two flags record whether the device is open and whether this
 * file started the audio subsystem, so closing undoes only what opening did, and resuming does
 * nothing without a device.
 */
#include "engine/platform/audio_device.h"

#include <SDL/SDL.h>

namespace {
bool deviceOpen = false;
// Set only when this file's own SDL_InitSubSystem call succeeded; only then does closing quit the
// subsystem.
bool subsystemStarted = false;
}  // namespace

AudioDeviceRequest audioDeviceRequest() { return {44100, AUDIO_S16LSB, 2, 2048}; }

bool openAudioDevice(AudioDeviceCallback callback) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const AudioDeviceRequest request = audioDeviceRequest();
    SDL_AudioSpec wanted{};
    wanted.freq = request.rate;
    wanted.format = request.format;
    wanted.channels = static_cast<Uint8>(request.channels);
    wanted.samples = static_cast<Uint16>(request.framesPerBuffer);
    wanted.callback = callback;
    wanted.userdata = nullptr;
    // No obtained format: SDL converts to whatever the card takes, and the mixer always
    // produces 44100 Hz 16-bit stereo.
    deviceOpen = SDL_OpenAudio(&wanted, nullptr) == 0;
    return deviceOpen;
}

bool audioDeviceOpen() { return deviceOpen; }

void resumeAudioDevice() {
    if (deviceOpen) SDL_PauseAudio(0);
}

void closeAudioDevice() {
    if (deviceOpen) {
        SDL_PauseAudio(1);
        SDL_CloseAudio();
        deviceOpen = false;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}
