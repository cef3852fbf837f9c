#include "games/ferrite/ferrite_music.h"

#include "engine/base/rng.h"

const int32_t CHORD_PROGRESSION[kProgressionLength] = {
    7, 7, 10, 10, 11, 11, 12, 5, 7, 7, 10, 10, 11, 11, 12, 5,
    7, 7, 10, 10, 11, 11, 12, 5, 7, 7, 10, 10, 11, 11, 12, 5,
};

int32_t progressionChord(int32_t beatCount) {
    int32_t row = (beatCount / kBeatsPerChord) % kProgressionLength;
    if (row < 0) row += kProgressionLength;
    return CHORD_PROGRESSION[row];
}

FerriteNoteSink ferriteNoteSink = playNote;

void playFerriteNote(Note note) {
    note.quantise = true;
    note.nonPositional = true;
    ferriteNoteSink(note);
}

void ferriteMusicBeat(int32_t beat) {
    if (beat % 8 == 0) {
        Note bass;
        bass.instrument = kInstrumentBassSample;
        bass.volume = 0.1f;
        bass.echoSend = 0.1f;
        bass.note = static_cast<int8_t>(chordSemitone(0));
        bass.octave = 0;
        playFerriteNote(bass);
    }
    if (rng() % 8 == 0) return;
    rng();
    rng();
    const int32_t k = static_cast<int32_t>(rng() % 4);
    Note tone;
    tone.instrument = kInstrumentTone;
    tone.volume = 0.08f;
    tone.echoSend = 2.0f;
    tone.attack = 40000;
    tone.hold = 4000;
    tone.release = 400;
    tone.note = static_cast<int8_t>(chordSemitone(k));
    tone.octave = static_cast<int8_t>(chordOctave(k) + 1);
    playFerriteNote(tone);
}
