/*
 * Holds the current scale, chord and fixed tables. The lookups all return 0, and setScale and
 * playTitleMusic do nothing.
 */
#include "scales.h"

const int32_t menuScale[] = {0, 2, 4, 7, 9, -1};
std::vector<int32_t> currentScale{0, 2, 4, 7, 9};
int32_t currentChord = 0;
const Chord chordTable[21] = {};
const int32_t chordRootNotes[21] = {};

void setScale(const int32_t*) {}
int32_t scaleSemitone(int32_t) { return 0; }
int32_t scaleOctave(int32_t) { return 0; }
int32_t chordSemitone(int32_t) { return 0; }
int32_t chordOctave(int32_t) { return 0; }
void playTitleMusic(int32_t) {}
