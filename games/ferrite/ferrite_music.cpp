/*
 * Plays ferrite's generative music: each beat may send a bass note and a chord tone through
 * playFerriteNote, which forces quantised, non-positional playback before handing the note to
 * noteSink.
 */
#include "games/ferrite/ferrite_music.h"

#include "engine/base/rng.h"

const int32_t CHORD_PROGRESSION[kProgressionLength] = {
    7, 7, 10, 10, 11, 11, 12, 5, 7, 7, 10, 10, 11, 11, 12, 5,
    7, 7, 10, 10, 11, 11, 12, 5, 7, 7, 10, 10, 11, 11, 12, 5,
};

int32_t progressionChord(int32_t beatCount) {
    // Beat count 40 gives 40 / 16 = 2, so row 2 and chord 10; a negative count such as -17 gives
    // -1, which wraps to row 31.
    int32_t row = (beatCount / kBeatsPerChord) % kProgressionLength;
    if (row < 0) row += kProgressionLength;
    return CHORD_PROGRESSION[row];
}


void playFerriteNote(Note note) {
    note.quantise = true;
    note.nonPositional = true;
    noteSink(note);
}

void ferriteMusicBeat(int32_t beat) {
    if (beat % 8 == 0) {
        playFerriteNote(Note::of(kInstrumentBassSample, 0.1f).sent(0.1f).tone(chordSemitone(0), 0));
    }
    if (rng() % 8 == 0) return;
    rng();
    rng();
    const int32_t k = static_cast<int32_t>(rng() % 4);
    playFerriteNote(
        Note::of(kInstrumentTone, 0.08f).sent(2.0f).shaped({40000, 4000, 400}).tone(chordSemitone(k), chordOctave(k) + 1));
}
