/*
 * Sends scorchpile's notes and music. playNote marks a note quantised and non-positional before it
 * goes to noteSink, and every note played here goes through it. The two music steps pick chords
 * from rng and size their tones from musicBeat. chordDegree reads the current chord under
 * AudioLock.
 */
#include "games/scorchpile/scorchpile_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/base/rng.h"

namespace scorchpile {


const MixPreset scorchpileMixPreset{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

void playNote(Note note) {
    note.quantise = true;
    note.nonPositional = true;
    noteSink(note);
}

float squarePitch(int32_t n) {
    // For n = 9 this is noteFrequencies[2] x 2^(1 - 2), half that entry; for n = 3 it is a quarter
    // of noteFrequencies[3].
    return std::ldexp(noteFrequencies[n % 7], n / 7 - 2);
}

uint32_t musicBeat() { return musicBeatFrames(); }

int32_t chordDegree(uint32_t k) {
    AudioLock lock;
    return chordTable[currentChord].degrees[k & 3];
}

namespace {

// A tone-buffer note of one beat's attack, two beats' hold and one beat's release.
void playLongTone(int32_t n) {
    const uint32_t beat = musicBeat();
    scorchpile::playNote(Note::of(kInstrumentTone, 0.1f).sent(1).shaped({beat, 2 * beat, beat}).tone(n, 1));
}

}  // namespace

void scorchpileMusicBeat(int32_t b) {
    // currentChord becomes an index from 0 to 20.
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if (b % 8 == 0) {
        const int32_t d = chordDegree(rng() & 3);
        // d % 7 keeps the key sample's tone between 0 and 6.
        scorchpile::playNote(Note::of(kKeySampleInstrument, 0.05f).sent(0.1f).tone(d % 7, 0));
    }
    if ((rng() & 3) == 0) playLongTone(static_cast<int32_t>(rng() & 3));
}

void playTitleMusic(int32_t b) {
    if (b % 32 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if ((rng() & 3) == 0) {
        const uint32_t first = rng() & 3;
        const uint32_t second = rng() & 3;
        // The smaller of two draws leans low: 0 with chance 7/16, 1 with 5/16, 2 with 3/16, 3 with
        // 1/16.
        playLongTone(static_cast<int32_t>(std::min(first, second)));
    }
}

}  // namespace scorchpile
