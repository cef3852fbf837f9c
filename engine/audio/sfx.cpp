/*
 * Turns a numbered effect into one or two notes, with pitches taken from the current chord, the
 * scale and noteFrequencies. playSfx holds the audio lock for its whole switch, so the chord,
 * scale and music clock it reads cannot change midway. Each note it builds goes through note to
 * playNote while that lock is held. Beat delays are measured from musicClock.
 */
#include "engine/audio/sfx.h"

#include <algorithm>
#include <cmath>

#include "engine/base/audio_lock.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/audio/voice.h"
#include "engine/audio/audio_profile.h"
#include "engine/base/rng.h"

namespace {

struct Place {
    float x, y, z;
};

// A note started from a preset: echo send 1, the caller's position.
void note(int32_t instrument, bool quantise, float frequency, float volume, bool positional,
          Place at, uint32_t attack, uint32_t hold, uint32_t release, uint32_t delay,
          int32_t pitchClass, int32_t octave) {
    Note n = Note::of(instrument, volume)
                 .onGrid(quantise)
                 .pitched(frequency)
                 .sent(1.0f)
                 .shaped({attack, hold, release})
                 .delayed(delay)
                 .tone(pitchClass, octave)
                 .at(at.x, at.y, at.z);
    // Every preset note carries the caller's place; the preset says whether it is heard
    // from there.
    n.nonPositional = !positional;
    playNote(n);
}

float frequencyOf(int32_t pitchClass) {
    // Outside 0..11 gives 0, as do entries past the profile's pitch count.
    return pitchClass >= 0 && pitchClass < 12 ? noteFrequencies[pitchClass] : 0.0f;
}

// Frames to the next music beat; a full beat when the clock is on one.
uint32_t toNextBeat() {
    // At least 1, so the modulo never divides by zero.
    const uint32_t beat = std::max<uint32_t>(1, musicBeatFrames());
    // With a beat of 100 frames, clock 250 gives 50 and clock 300 gives a full 100.
    return beat - musicClock.load() % beat;
}

}  // namespace

void playSfx(int32_t id, int32_t degree, float x, float y, float z, bool quantise) {
    AudioLock lock;
    // Two chord-tone indices in 0..3, drawn on every call whether or not the preset uses them.
    const int32_t k1 = static_cast<int32_t>(rng() & 3);
    const int32_t k2 = static_cast<int32_t>(rng() & 3);
    const Place at{x, y, z};
    const Place origin{0, 0, 0};
    switch (id) {
        case kSfxRestartMusic:
            musicClock = 0;
            break;
        case kSfxChordNote:
            note(kInstrumentTone, quantise, 0, 0.25f, true, at, 500, 5000, 5000, toNextBeat(),
                 chordSemitone(k1), chordOctave(k1) + 1);
            break;
        case kSfxChordBlip: {
            // Taking the larger of two draws favours the upper chord tones: 3 comes up 7 times in
            // 16.
            const int32_t k = std::max(k1, static_cast<int32_t>(rng() & 3));
            note(kInstrumentDrivenTone, quantise, 4.0f, 0.03f, true, at, 1500, 0, 500, 0,
                 chordSemitone(k), chordOctave(k) + 1);
            break;
        }
        case kSfxDrone: {
            const int32_t s = chordSemitone(k1), o = chordOctave(k1);
            note(kInstrumentDrivenTone, quantise, 3.0f, 0.2f, true, at, 75000, 0, 7500, 0, s, o);
            // ldexp scales by 2^(o - 3), so a pitch class of 220 Hz at octave 1 gives 55 Hz.
            note(kInstrumentSquare, quantise, std::ldexp(frequencyOf(s), o - 3), 0.5f, true, at,
                 75000, 0, 7500, 0, 0, 0);
            break;
        }
        case kSfxGlide: {
            // Taking the smaller of two draws favours the lower chord tones.
            const int32_t k = std::min(static_cast<int32_t>(rng() & 3), k2);
            // The frequency is chord tone k at its octave, and the tone is chord tone k1; the two
            // are the same when the draws agree.
            note(kInstrumentGlidingTone, quantise,
                 std::ldexp(frequencyOf(chordSemitone(k)), chordOctave(k)), 0.05f, true, at, 1000,
                 1000, 1000, toNextBeat(), chordSemitone(k1), chordOctave(k1));
            break;
        }
        case kSfxNoiseBurst:
            note(kInstrumentNoise, quantise, 0, 0.1f, true, at, 500, 0, 6000, 0, 0, 0);
            break;
        case kSfxBreath:
            note(22, quantise, 0, 0.04f, true, at, 0, 0, 0, 0, 0, 0);  // "breath"
            break;
        case kSfxChordRoot: {
            // Wrapped as in chordDegree, so a negative chord still finds a row.
            const int32_t root = chordRootNotes[((currentChord % 21) + 21) % 21];
            note(kInstrumentTone, quantise, 0, 0.025f, false, at, 1000, 3000, 0, 0, root, 2);
            // The second note is an octave lower and starts 6000 frames later.
            note(kInstrumentTone, quantise, 0, 0.035f, false, at, 1000, 3000, 1000, 6000, root, 1);
            break;
        }
        case kSfxSquareBlip:
            // Eight times the frequency is three octaves up. The note sits at the origin and is
            // heard non-positionally.
            note(kInstrumentSquare, quantise, 8 * frequencyOf(scaleSemitone(degree)), 0.05f, false,
                 origin, 689, 4134, 689, 0, 0, 0);
            break;
        case kSfxExplosion:
            note(23, quantise, 0, 0.15f, false, at, 0, 0, 0, 0, 0, 0);  // "vb_explode"
            // Always on the grid, whatever the caller passes as quantise.
            note(kInstrumentTone, true, 0, 0.1f, false, origin, 22050, 22050, 88200, 0,
                 chordSemitone(k1), chordOctave(k1) + 1);
            break;
        case kSfxChordSample:
            note(24, quantise, 0, 0.2f, false, at, 0, 0, 0, 0, 0, 0);  // "vb_chord"
            break;
        default:
            // 1-5, 9 and 12-21 are free numbers; nothing plays them.
            break;
    }
}
