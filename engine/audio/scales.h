// The current scale and chord that all generated music picks its notes from.
#pragma once
#include <cstdint>
#include <vector>

// Four scale degrees.
struct Chord {
    int32_t degrees[4];
};

// The major pentatonic, ended by -1.
extern const int32_t menuScale[];
// Semitone offsets above pitch class 0; twelfths count as octaves. Changed under the
// audio lock (setScale); read by the music on the audio thread.
extern std::vector<int32_t> currentScale;
// Row of chordTable in use; the music steps change it on the audio thread.
extern int32_t currentChord;
extern const Chord chordTable[21];
// The tone-buffer pitch class of each chord row's root.
extern const int32_t chordRootNotes[21];

// currentScale = the entries of list before its first negative one.
void setScale(const int32_t* list);
// Pitch class and octave of a scale degree; of chord tone k (0..3) of the current chord.
int32_t scaleSemitone(int32_t degree);
int32_t scaleOctave(int32_t degree);
int32_t chordSemitone(int32_t k);
int32_t chordOctave(int32_t k);

// menuScale and chord row 0, as at start.
void resetScales();
