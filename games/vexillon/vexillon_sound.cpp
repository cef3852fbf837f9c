/*
 * Composes the music one beat at a time and plays the one sound event. musicBeat picks a chord
 * every 16 beats, may add a bass note, then hands the beat to the pattern of the current phase.
 * Every note is built with the Note builder and pushed to noteSink, and every random choice comes
 * from the shared rng. playSfx runs on the main thread and takes the audio lock because it shares
 * the chord, the clock and rng with the audio thread. fadeGain and applyFade turn the ending's
 * countdown into the output gain.
 */
#include "games/vexillon/vexillon_sound.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {


namespace {

// 2^e exactly, as a float.
float powerOfTwo(int32_t e) {
    // Repeated doubling or halving stays exact, for example e = -3 gives 1 / 2 / 2 / 2 = 0.125.
    float p = 1;
    for (int32_t i = 0; i < e; ++i) p *= 2;
    for (int32_t i = 0; i > e; --i) p /= 2;
    return p;
}

// The smaller of two draws of 0 to 3, drawn in order.
int32_t lowerOfTwo() {
    // The minimum leans low: 0 comes out 7 times in 16, 3 only once in 16.
    const int32_t a = static_cast<int32_t>(rng() & 3);
    const int32_t b = static_cast<int32_t>(rng() & 3);
    return std::min(a, b);
}

// Callers pass i from 0 to 3, the chord's first four tones.
int32_t chordTone(int32_t i) { return chordTable[currentChord].degrees[i]; }

Note sample(int32_t instrument, float volume, uint32_t delay = 0) {
    // A sample's envelope comes from the sample itself; these only fill the fields.
    return Note::of(instrument, volume).sent(0.1f).shaped({500, 5000, 50000}).delayed(delay);
}

Note tone(int32_t instrument, float volume, float send, uint32_t attack, uint32_t hold, uint32_t release) {
    return Note::of(instrument, volume).sent(send).shaped({attack, hold, release});
}

// A tone-buffer note of chord tone d: note d mod 7, octave d / 7 + 1.
Note chordToneNote(int32_t instrument, int32_t d, float volume, float send, uint32_t attack, uint32_t hold,
                   uint32_t release) {
    // For example d = 9 plays note 2 in octave 2.
    return tone(instrument, volume, send, attack, hold, release).tone(d % 7, d / 7 + 1);
}

void typingPattern(int32_t beat) {
    // Bass drum on even beats, snare on odd ones.
    noteSink(sample(beat % 2 == 0 ? kBassDrum : kSnareDrum, 0.1f));
    // Four quick notes among the first four degrees, two octaves up, a sixteenth apart.
    const float volumes[4] = {0.06f, 0.03f, 0.04f, 0.03f};
    for (int32_t i = 0; i < 4; ++i) {
        const Note n = tone(kInstrumentTone, volumes[i], 1.0f, 1000, 1000, 100);
        // 3675 frames is a quarter of the 14700-frame beat, so the four notes fall on the beat's
        // sixteenths.
        noteSink(n.tone(lowerOfTwo(), 2).delayed(static_cast<uint32_t>(i) * 3675));
    }
    if (beat % 4 == 0) {
        const int32_t d = chordTone(lowerOfTwo());
        // Every fourth beat a square note, three octaves down and held 29400 frames, two whole
        // beats.
        noteSink(tone(kInstrumentSquare, 0.04f, 1.0f, 0, 29400, 0).pitched(degreeFrequency(d, -3)));
    }
    // A long chord tone on about one beat in eight.
    if ((rng() & 7) == 0) {
        noteSink(chordToneNote(kInstrumentTone, chordTone(lowerOfTwo()), 0.12f, 2.0f, 40000, 4000, 400));
    }
}

void sinkingPattern() {
    noteSink(sample(kBassDrum, 0.1f));
    // The hi-hat falls on the off-beat, half a beat after the bass drum.
    noteSink(sample(kHiHat, 0.05f, kHalfBeatFrames));
    const int32_t d = chordTone(static_cast<int32_t>(rng() & 3));
    noteSink(tone(kInstrumentFallingSine, 0.15f, 3.0f, 14700, 14700, 14700).pitched(degreeFrequency(d, 1)));
    const Note driven = chordToneNote(kInstrumentDrivenTone, chordTone(static_cast<int32_t>(rng() & 3)), 0.05f,
                                      1.5f, 14700, 0, 14700);
    noteSink(driven.pitched(6.0f));  // the drive
}

void monsterPattern(int32_t beat) {
    // Bass drum on beat 0 of each four, snare on beat 2, hi-hat on beats 1 and 3.
    if (beat % 4 == 0) noteSink(sample(kBassDrum, 0.1f));
    else if (beat % 4 == 2) noteSink(sample(kSnareDrum, 0.08f));
    else noteSink(sample(kHiHat, 0.04f));
    noteSink(sample(kHiHat, 0.02f, kHalfBeatFrames));
}

void endingPattern() {
    // The second draw is made only when the first is even: bass drum half the time, snare 3 times
    // in 8, no drum 1 time in 8.
    if (rng() & 1) noteSink(sample(kBassDrum, 0.1f));
    else if ((rng() & 3) != 0) noteSink(sample(kSnareDrum, 0.08f));
    noteSink(chordToneNote(kInstrumentTone, chordTone(static_cast<int32_t>(rng() & 3)), 0.12f, 2.0f, 40000, 4000,
                           400));
}

}  // namespace

float degreeFrequency(int32_t degree, int32_t octaveShift) {
    // For example degree 9 with shift -2 gives noteFrequencies[2] x 2^(1 - 2), half that pitch.
    return noteFrequencies[degree % 7] * powerOfTwo(degree / 7 + octaveShift);
}

// Degree 7 keeps bass7 rather than wrapping, while 8 maps to bass1 and 14 to bass0.
int32_t bassSampleFor(int32_t degree) { return kFirstBass + (degree <= 7 ? degree : degree % 7); }

void musicBeat(int32_t beat) {
    // A new chord, index 0 to 20, on every 16th beat.
    if (beat % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    const int32_t phase = gamePhase.load();

    // While the monsters attack the bass comes on a coin toss each beat; in every other phase on
    // every fourth beat.
    const bool bass = phase == kMonsters ? (rng() & 1) != 0 : beat % 4 == 0;
    if (bass) {
        Note n = sample(bassSampleFor(chordTone(lowerOfTwo())), 0.09f);
        noteSink(n);
    }

    switch (phase) {
        case kTyping: typingPattern(beat); break;
        case kSinking: sinkingPattern(); break;
        case kMonsters: monsterPattern(beat); break;
        case kEnding: endingPattern(); break;
        default: break;
    }
}

void playSfx(int32_t event, float x, float y, float z) {
    AudioLock lock;  // the chord and the clock move on the audio thread
    const int32_t r = static_cast<int32_t>(rng() & 3);
    if (event != kSfxHit) return;
    // m is how far the clock is into the current half beat.
    const uint32_t m = musicClock.load() % kHalfBeatFrames;
    const int32_t d = chordTone(r);
    Note n = tone(kInstrumentSquare, 0.15f, 1.0f, 500, 5000, 40000)
                 .pitched(degreeFrequency(d, -2))
                 .at(x, y, z)
                 .delayed(m < 1837 ? 0 : kHalfBeatFrames - m);
    // The hit carries its place but sounds the same everywhere, as vexillon's always has.
    n.nonPositional = true;
    noteSink(n);
}

float fadeGain(int32_t phase, int32_t phaseTimer) {
    if (phase != kEnding) return 1.0f;
    // For example 150 ticks left gives 0.5; a timer pushed below 0 by Escape gives 0.
    return static_cast<float>(std::clamp(phaseTimer, 0, 300)) / 300.0f;
}

void applyFade() { setOutputGain(fadeGain(gamePhase.load(), phaseTimer)); }

}  // namespace vexillon
