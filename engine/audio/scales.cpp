/*
 * Keeps the scale and chord that music and effects draw from, and turns a scale degree or chord
 * tone into a pitch class and an octave. setScale and resetScales replace currentScale under the
 * audio lock, but the degree and chord lookups take no lock themselves. buildNoteFrequencies fills
 * noteFrequencies from the profile's list or the computed default; until it runs, noteCount
 * reports 0.
 */
#include "engine/audio/scales.h"

#include <algorithm>
#include <cmath>

#include "engine/base/audio_lock.h"
#include "engine/audio/audio_profile.h"

std::vector<int32_t> currentScale{0, 2, 4, 7, 9};
int32_t currentChord = 0;

// Rows 0-6 add the next degree to a triad with the octave, 7-13 are triads with the
// octave, 14-20 seventh chords; each group climbs the scale one degree per row.
float noteFrequencies[12] = {};

namespace {
int32_t notesInUse = 0;
}  // namespace

int32_t buildNoteFrequencies() {
    // Computed once, on the first call. A profile list longer than 12 is cut to 12, and a shorter
    // one leaves the rest at 0: 7 pitches fill entries 0..6, zero entries 7..11 and return 7.
    static const std::vector<float> twelve = albumNoteFrequencies();
    const std::vector<float>& named = audioSettings.noteFrequencies;
    const std::vector<float>& pitches = named.empty() ? twelve : named;
    notesInUse = static_cast<int32_t>(std::min<size_t>(pitches.size(), 12));
    for (int32_t k = 0; k < 12; ++k) noteFrequencies[k] = k < notesInUse ? pitches[k] : 0.0f;
    return notesInUse;
}

float pitchByPowerOfTwo(int32_t k) {
    return 440.0f * std::pow(2.0f, static_cast<float>(k) / 12.0f);
}

float pitchByRatioPower(int32_t k) {
    // r is rounded to float before it is raised, so the result can differ in its last bits from
    // pitchByPowerOfTwo.
    const float r = std::pow(2.0f, 1.0f / 12.0f);
    return 440.0f * std::pow(r, static_cast<float>(k));
}

float pitchByRepeatedRatio(int32_t k) {
    const float r = std::pow(2.0f, 1.0f / 12.0f);
    float power = 1.0f;
    // Multiplies |k| times, so k = -12 gives 440 / r^12, about 220 Hz.
    for (int32_t i = 0; i < (k < 0 ? -k : k); ++i) power *= r;
    if (k < 0) power = 1.0f / power;
    return 440.0f * power;
}

std::vector<float> albumNoteFrequencies() {
    std::vector<float> pitches;
    for (int32_t k = 0; k < 12; ++k) pitches.push_back(pitchByPowerOfTwo(k - 12));
    return pitches;
}

int32_t noteCount() { return notesInUse; }

const Chord chordTable[21] = {
    {{0, 1, 4, 7}}, {{1, 2, 5, 8}}, {{2, 3, 6, 9}}, {{3, 4, 7, 10}},
    {{4, 5, 8, 11}}, {{5, 6, 9, 12}}, {{6, 7, 10, 13}},
    {{0, 2, 4, 7}}, {{1, 3, 5, 8}}, {{2, 4, 6, 9}}, {{3, 5, 7, 10}},
    {{4, 6, 8, 11}}, {{5, 7, 9, 12}}, {{6, 8, 10, 13}},
    {{0, 2, 4, 6}}, {{1, 3, 5, 7}}, {{2, 4, 6, 8}}, {{3, 5, 7, 9}},
    {{4, 6, 8, 10}}, {{5, 7, 9, 11}}, {{6, 8, 10, 12}},
};

const int32_t chordRootNotes[21] = {7, 8, 9, 7, 8, 5, 6, 7, 8, 9, 7,
                                    8, 5, 6, 6, 7, 8, 9, 6, 7, 8};

void setScale(IdList steps) {
    std::vector<int32_t> scale;
    for (const int32_t step : steps) {
        if (step < 0) break;
        scale.push_back(step);
    }
    // The new scale is built outside the lock. The old one, swapped into scale, is freed only
    // after the lock is released.
    AudioLock lock;
    currentScale.swap(scale);
}

namespace {

// No caller passes a negative degree or sets an empty scale; both stay in bounds: degrees
// count down through lower octaves, and an empty scale plays pitch class 0.
struct Pitch {
    int32_t semitone, octave;
};
Pitch pitchOfDegree(int32_t degree) {
    const int32_t length = static_cast<int32_t>(currentScale.size());
    if (length == 0) return {0, 0};
    // Division truncates toward zero, so a negative degree is wrapped here: with five steps,
    // degree -1 gives index 4 in octave -1.
    int32_t index = degree % length, octave = degree / length;
    if (index < 0) {
        index += length;
        octave -= 1;
    }
    const int32_t offset = currentScale[index];
    // An offset of 14 gives semitone 2, one octave up.
    return {offset % 12, octave + offset / 12};
}

int32_t chordDegree(int32_t k) {
    // Wraps any currentChord into 0..20, so -1 becomes 20.
    const int32_t row = ((currentChord % 21) + 21) % 21;
    return chordTable[row].degrees[k & 3];
}

}  // namespace

int32_t scaleSemitone(int32_t degree) { return pitchOfDegree(degree).semitone; }
int32_t scaleOctave(int32_t degree) { return pitchOfDegree(degree).octave; }
int32_t chordSemitone(int32_t k) { return scaleSemitone(chordDegree(k)); }
int32_t chordOctave(int32_t k) { return scaleOctave(chordDegree(k)); }

void resetScales() {
    setScale(audioSettings.startScale);
    AudioLock lock;
    currentChord = 0;
}
