// The current scale and chord that all generated music picks its notes from.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/id_list.h"

// The frequency of each pitch class: 0..11 from 220 Hz up in the album's engine, fewer in
// a program with a shorter pitch table (the rest 0). Set when the mixer is prepared.
extern float noteFrequencies[12];
// Fills noteFrequencies from the profile's list (initAudio); returns how many are in use,
// which noteCount() then tells.
int32_t buildNoteFrequencies();
int32_t noteCount();

// The pitch k semitones from 440 Hz, in float, by each formula the engine states use:
// 440 x 2^(k / 12) (the album, lanterndrone, ferrite, scorchpile); 440 x r^k with the
// float r = 2^(1 / 12) raised as a power (skerry); the same r multiplied |k| times, a
// negative k as 1 / r^|k| (vexillon). The results differ in their last bits.
float pitchByPowerOfTwo(int32_t k);
// The pitch classes of 440 x 2^((k - 12) / 12), k = 0..11: 220 Hz up to 415.30 Hz; the
// pitches of a profile that names none.
std::vector<float> albumNoteFrequencies();
float pitchByRatioPower(int32_t k);
float pitchByRepeatedRatio(int32_t k);

// Four scale degrees.
struct Chord {
    int32_t degrees[4];
};

// The major pentatonic: the scale of the menu and the title music.
inline constexpr int32_t menuScale[] = {0, 2, 4, 7, 9};
// Semitone offsets above pitch class 0; twelfths count as octaves. Changed under the
// audio lock (setScale); read by the music on the audio thread.
extern std::vector<int32_t> currentScale;
// Row of chordTable in use; the music steps change it on the audio thread.
extern int32_t currentChord;
extern const Chord chordTable[21];
// The tone-buffer pitch class of each chord row's root.
extern const int32_t chordRootNotes[21];

// currentScale = the steps of the list, up to its end or its first negative entry (an
// older list's end marker). Main thread; takes the audio lock.
void setScale(IdList steps);
// Pitch class and octave of a scale degree; of chord tone k (0..3) of the current chord.
// Either thread; the main thread reads under the audio lock, since the music changes them.
int32_t scaleSemitone(int32_t degree);
int32_t scaleOctave(int32_t degree);
int32_t chordSemitone(int32_t k);
int32_t chordOctave(int32_t k);

// menuScale and chord row 0, as at start (when the mixer is prepared).
void resetScales();
