// Local to the audio engine: pre-rendered sines, one per pitch class, that the tone
// instruments read instead of computing a sine per frame.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/voice.h"

// About 4.5 s; not a whole number of periods, so a long note clicks where it wraps.
constexpr uint32_t kToneBufferLength = 200000;

// One buffer per entry of noteFrequencies in use; empty until built.
extern std::vector<std::vector<StereoFrame>> toneBuffers;

// Renders one buffer per note in use (kept when the notes have not changed).
void buildToneBuffers();
void freeToneBuffers();
// The buffer of a note, or null when the note has none.
const StereoFrame* toneBuffer(int32_t note);
