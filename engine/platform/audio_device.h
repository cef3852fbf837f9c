// Local to the engine; games use engine/platform/keys.h and window.h.
// The sound card. The engine opens it once at start-up and closes it at shutdown, both
// on the main thread; while it runs, the device's own thread calls the callback for
// every buffer it needs.
#pragma once
#include <cstdint>

using AudioDeviceCallback = void (*)(void* userdata, uint8_t* stream, int byteLength);

// initAudio: starts the audio subsystem if nothing has, then opens the device for 44100
// Hz signed 16-bit little-endian stereo in 2048-frame buffers, paused. False when there
// is no device; the program then runs on silently.
bool openAudioDevice(AudioDeviceCallback callback);
// What openAudioDevice asks the device for: the rate, SDL's sample format, the channels
// and the frames per buffer.
struct AudioDeviceRequest {
    int rate;
    uint16_t format;
    int channels;
    int framesPerBuffer;
};
AudioDeviceRequest audioDeviceRequest();
// initAudio, once the mixer is ready for the first buffer: the callback starts.
void resumeAudioDevice();
// shutdownAudio: stops and closes the device and the subsystem this file started. Never
// under the audio lock: closing waits for the callback, which takes it.
void closeAudioDevice();
// Whether the device is open (its thread may be calling the callback).
bool audioDeviceOpen();
