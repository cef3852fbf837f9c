// Numbered sound effects that take their pitches from the current chord or scale, so
// they stay in harmony with the music.
#pragma once
#include <cstdint>

// The presets; the numbers between them are free and play nothing.
enum SfxId : int32_t {
    kSfxRestartMusic = 0,  // no sound: the music clock starts again (startGame)
    kSfxChordNote = 6,     // a chord tone on the next beat
    kSfxChordBlip = 7,     // a short driven chord tone
    kSfxDrone = 8,         // a long driven chord tone over a square two octaves down
    kSfxGlide = 10,        // a tone gliding between two chord tones
    kSfxNoiseBurst = 11,
    kSfxBreath = 22,       // the "breath" sample
    kSfxChordRoot = 23,    // the current chord's root, twice
    kSfxSquareBlip = 24,   // a square at the scale degree, three octaves up
    kSfxExplosion = 25,    // the "vb_explode" sample and a long chord tone
    kSfxChordSample = 26,  // the "vb_chord" sample
};

// Plays preset id with the pitch of a scale degree (for the presets that use one), at a
// world position, on the music grid when quantise is set. Main thread (game input,
// update, beat); takes the audio lock itself. Ids without a preset play nothing.
void playSfx(int32_t id, int32_t degree, float x, float y, float z, bool quantise);
