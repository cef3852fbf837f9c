// Local to the engine; games use engine/audio/audio.h.
// The mixer's side of the sound card: opening it at start-up, closing it at shutdown,
// and the callback that hands it the mixed frames.
#pragma once
#include <cstdint>

// initEngine: prepares the audio state and opens the device; without a device the
// program runs on silently (audioRunning() stays false and notes start nothing).
void initAudio();
// shutdownEngine, first: closes the device, then frees the voices, samples and buffers.
void shutdownAudio();

// The device callback, on the device's thread: fills byteLength / 4 frames as
// little-endian 16-bit stereo, then eases the mix levels once. Takes the audio lock.
void audioCallback(void* userdata, uint8_t* stream, int byteLength);
