// A note as games start it, through playNote or the album's sound port: one voice's
// instrument, timing, level and place, each field named and given a default so that a
// call writes down only what it changes. The fields keep playNote's argument names.
#pragma once
#include <cstdint>

// Note::instrument: a synthesized instrument, or from the profile's first sample id on
// (kFirstSampleInstrument in the album) the id of a bank sample.
enum Instrument : int32_t {
    kInstrumentSine = 1,
    kInstrumentTone = 2,        // the note's tone buffer at `octave` times its pitch
    kInstrumentDrivenTone = 3,  // the tone buffer scaled by `frequency` and clipped
    kInstrumentRisingSine = 4,
    kInstrumentFallingSine = 5,
    kInstrumentGlidingTone = 6,  // from the note's pitch to `frequency` over the hold
    kInstrumentFmSine = 7,
    kInstrumentNoise = 8,
    kInstrumentSquare = 9,
    kInstrumentFallingSquare = 10,
    kInstrumentTriangle = 11,
    // In the album: key sample 53 + (note + 7) mod 12, bass sample 65 + note mod 12 (the
    // profile's instrument mapping).
    kInstrumentKeySample = 12,
    kInstrumentBassSample = 13,
    kFirstSampleInstrument = 14,  // the album's first sample id
};

// A note's rise, hold at full level and fall, in frames.
struct Envelope {
    uint32_t attack = 0, hold = 0, release = 0;
};

// Built as Note::of(instrument, volume) followed by what else the note changes, each step
// returning the changed copy, so a note is written in one expression and a field left out
// keeps its default: Note::of(kInstrumentTone, 0.1f).shaped({500, 500, 800}).tone(3, 2).
struct Note {
    int32_t instrument = 0;  // an Instrument, or a sample id
    // Start on the next step of the music grid; off-grid steps sound at 0.75 volume.
    bool quantise = false;
    float frequency = 0;  // Hz; the drive of the driven tone; unused by tones and samples
    float volume = 1;
    float echoSend = 1;  // share sent to the effect delay line
    // Heard the same from everywhere; a positional note is panned and fades with its
    // distance from the listener at (x, y, z).
    bool nonPositional = true;
    float x = 0, y = 0, z = 0;
    // Envelope in frames: a rise over `attack`, `hold` at full level, a fall over
    // `release`, all after `delay`. Samples play whole and ignore all but `delay`.
    uint32_t attack = 0, hold = 0, release = 0, delay = 0;
    int8_t note = 0;    // pitch class 0..11 of the tone instruments
    int8_t octave = 0;  // multiplier of the tone buffer's pitch: 1 as is, 2 an octave up

    static constexpr Note of(int32_t instrument, float volume) {
        Note n;
        n.instrument = instrument;
        n.volume = volume;
        return n;
    }
    constexpr Note onGrid(bool on = true) const {
        Note n = *this;
        n.quantise = on;
        return n;
    }
    constexpr Note pitched(float hz) const {
        Note n = *this;
        n.frequency = hz;
        return n;
    }
    constexpr Note sent(float share) const {
        Note n = *this;
        n.echoSend = share;
        return n;
    }
    constexpr Note at(float px, float py, float pz) const {
        Note n = *this;
        n.nonPositional = false;
        n.x = px;
        n.y = py;
        n.z = pz;
        return n;
    }
    constexpr Note shaped(Envelope e) const {
        Note n = *this;
        n.attack = e.attack;
        n.hold = e.hold;
        n.release = e.release;
        return n;
    }
    constexpr Note delayed(uint32_t frames) const {
        Note n = *this;
        n.delay = frames;
        return n;
    }
    constexpr Note tone(int32_t pitchClass, int32_t multiplier) const {
        Note n = *this;
        n.note = static_cast<int8_t>(pitchClass);
        n.octave = static_cast<int8_t>(multiplier);
        return n;
    }
};
