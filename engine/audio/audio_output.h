// The mixer's side of the sound card: opening it at start-up, closing it at shutdown,
// and the callback that hands it the mixed frames. initEngine and shutdownEngine call the
// first two; a program that composes its own frame loop (skerry, vexillon) calls them
// itself, through engine/frame/main_loop.h.
#pragma once
#include <cstdint>

// Start-up, main thread: the tempo and start scale, the voices, tone buffers and delay
// line, the sample table (every sample, in the programs that preload), then the device,
// which starts at once. Without a device the program runs on silently (audioRunning()
// stays false and notes start nothing); with the profile's audio off nothing is prepared
// or opened at all, only the tempo is set.
void initAudio();
// Shutdown, first, main thread: closes the device, then frees the voices, samples and
// buffers. Nothing with the audio off.
void shutdownAudio();

// The device callback, on the device's thread: fills byteLength / 4 frames as
// little-endian 16-bit stereo, then eases the mix levels once. Takes the audio lock.
void audioCallback(void* userdata, uint8_t* stream, int byteLength);
