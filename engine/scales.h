// Placeholder interface until scales land: the current scale and chord.
#pragma once
#include <cstdint>
#include <vector>

struct Chord {
    int32_t degrees[4];
};

extern const int32_t menuScale[];
extern std::vector<int32_t> currentScale;
extern int32_t currentChord;
extern const Chord chordTable[21];
extern const int32_t chordRootNotes[21];

void setScale(const int32_t* list);
int32_t scaleSemitone(int32_t degree);
int32_t scaleOctave(int32_t degree);
int32_t chordSemitone(int32_t k);
int32_t chordOctave(int32_t k);
void playTitleMusic(int32_t beat);
