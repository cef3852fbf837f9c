#include "games/scorchpile/scorchpile_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/base/rng.h"

namespace scorchpile {

NotePort notePort = ::playNote;

const MixPreset scorchpileMixPreset{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

void playNote(Note note) {
    note.quantise = true;
    note.nonPositional = true;
    notePort(note);
}

float squarePitch(int32_t n) {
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
    Note note;
    note.instrument = kInstrumentTone;
    note.volume = 0.1f;
    note.echoSend = 1;
    note.attack = beat;
    note.hold = 2 * beat;
    note.release = beat;
    note.octave = 1;
    note.note = static_cast<int8_t>(n);
    scorchpile::playNote(note);
}

}  // namespace

void scorchpileMusicBeat(int32_t b) {
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if (b % 8 == 0) {
        const int32_t d = chordDegree(rng() & 3);
        Note key;
        key.instrument = kKeySampleInstrument;
        key.volume = 0.05f;
        key.echoSend = 0.1f;
        key.note = static_cast<int8_t>(d % 7);
        scorchpile::playNote(key);
    }
    if ((rng() & 3) == 0) playLongTone(static_cast<int32_t>(rng() & 3));
}

void playTitleMusic(int32_t b) {
    if (b % 32 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if ((rng() & 3) == 0) {
        const uint32_t first = rng() & 3;
        const uint32_t second = rng() & 3;
        playLongTone(static_cast<int32_t>(std::min(first, second)));
    }
}

}  // namespace scorchpile
