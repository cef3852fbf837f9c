/*
 * Turns game events and music beats into notes queued through noteSink. The main thread calls
 * playSoundEvent under the audio lock; the audio thread calls musicBeat once per beat. Both draw
 * from the shared rng. The chord currentChord, picked every 16 beats, supplies the four scale
 * degrees that most notes use. The only cross-thread signal is drumHitPending: the main thread
 * raises it and drums() takes and clears it on the next beat. A fixed order of draws within each
 * call keeps the random sequence the same from run to run.
 */
#include "games/skerry/skerry_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/engine_profile.h"
#include "games/skerry/skerry_game.h"

namespace skerry {

// Atomic because it is set on the main thread and read and cleared on the audio thread.
std::atomic<bool> drumHitPending{false};

namespace {

// Instruments: the synthesized ones this program plays, then its samples.
constexpr int32_t kTone = kInstrumentTone, kDriven = kInstrumentDrivenTone, kGlide = kInstrumentGlidingTone,
                  kFm = kInstrumentFmSine, kNoise = kInstrumentNoise, kSquare = kInstrumentSquare;
// Sample instruments start at the profile's firstSampleId of 12. The drums occupy 12 to 17 and the
// basses 18 to 24.
constexpr int32_t kDrum1 = 12, kDrum2 = 13, kDrum3 = 14, kDrum4 = 15, kAccent = 17, kBass0 = 18;

// A note of this program's: no quantise grid; callers pass their delay to the beat.
Note note(int32_t instrument, float volume, float send, Envelope e) {
    return Note::of(instrument, volume).sent(send).shaped(e);
}

Note at(Note n, Vec3 p) { return n.at(p.x, p.y, p.z); }

// A tone of degree d: the note of its degree, `octave` times its pitch.
Note degreeTone(Note n, int32_t d, int32_t octave) { return n.tone(d % 7, octave); }

Note pitched(Note n, float frequency) { return n.pitched(frequency); }

// Each chord holds four degrees; the index wraps, so any draw is valid. currentChord is changed
// only by musicBeat.
int32_t chordDegree(uint32_t index) { return chordTable[currentChord].degrees[index % 4]; }
uint32_t draw4() { return rng() % 4; }
bool odd() { return (rng() & 1) == 1; }
// Chord tones from the lower or the higher of two draws, taken in that order.
int32_t lowerOfTwo() {
    // Both draws are taken before comparing, so the rng always advances twice. The minimum of two
    // uniform draws over 0..3 is 0 with probability 7/16, which favours the chord's first degrees.
    const uint32_t a = draw4(), b = draw4();
    return chordDegree(std::min(a, b));
}
int32_t higherOfTwo() {
    const uint32_t a = draw4(), b = draw4();
    return chordDegree(std::max(a, b));
}

void bass(int32_t scene, int32_t b) {
    // The bass sample is chosen by degree: degree 9 plays kBass0 + 2, which is instrument 20.
    auto play = [](int32_t d, float volume, float send) { noteSink(note(kBass0 + d % 7, volume, send, {})); };
    switch (scene) {
        case kCut:
            if (draw4() == 0) play(chordDegree(0), 0.1f, 0.1f);
            break;
        case kRings:
            // Only on even beats, and then half the time.
            if (b % 2 == 0 && (rng() & 1) == 0) play(chordDegree(draw4()), 0.1f, 0.2f);
            break;
        case kMarks:
            play(chordDegree(draw4()), 0.05f, 0.1f);
            break;
        case kCatch:
            break;
        default:
            if (b % 8 == 0) play(chordDegree(0), 0.1f, 0.1f);
            break;
    }
}

// A short tone of a random degree in one of the two octaves above the base.
void scaleTone(float volume) {
    // Octave 1 or 2 and degree 0 to 6; the octave is drawn first, which fixes the rng order.
    const int32_t octave = static_cast<int32_t>(rng() % 2) + 1;
    const int32_t d = static_cast<int32_t>(rng() % 7);
    noteSink(degreeTone(note(kTone, volume, 1.0f, {0, 1837, 1837}), d, octave));
}

void chordTone(int32_t d, int32_t up, float volume, float send, Envelope e) {
    // The octave rises with the degree past 7: d = 9 and up = 1 give degree 2 at octave 2.
    noteSink(degreeTone(note(kTone, volume, send, e), d, d / 7 + up));
}

void voices(int32_t scene) {
    constexpr Envelope kShort{1000, 1000, 100}, kLong{40000, 4000, 400};
    switch (scene) {
        case kTitle:
            if (rng() % 8 != 0) chordTone(lowerOfTwo(), 1, 0.05f, 1.0f, kShort);
            if (rng() % 32 != 0) chordTone(lowerOfTwo(), 1, 0.08f, 2.0f, kLong);
            break;
        case kOpen:
            chordTone(lowerOfTwo(), 1, 0.05f, 1.0f, kShort);
            if (rng() % 8 != 0) chordTone(lowerOfTwo(), 1, 0.08f, 2.0f, kLong);
            break;
        case kCut: {
            const int32_t d = chordDegree(draw4());
            // d = 5 gives 5 / 2 - 4 = -2 octaves, so the square plays degree 5's frequency divided
            // by 4.
            noteSink(pitched(note(kSquare, 0.12f, 2.0f, {500, 500, 500}), degreePitch(d, d / 2 - 4)));
            break;
        }
        case kRings: {
            const int32_t d = lowerOfTwo();
            noteSink(pitched(degreeTone(note(kDriven, 0.06f, 1.0f, {0, kBeatSamples, 0}), d, d / 7), 5.0f));
            // A coin picks between two octave formulas. For d = 4 this gives -1 or -3 octaves.
            const float f = odd() ? degreePitch(d, d / 2 - 3) : degreePitch(d, d / 7 - 3);
            noteSink(pitched(note(kSquare, 0.09f, 1.0f, {0, kBeatSamples, 0}), f));
            break;
        }
        case kGraph:
            if (odd()) chordTone(lowerOfTwo(), 1, 0.05f, 2.0f, kLong);
            break;
        case kMarks:
            if (rng() % 8 != 0) {
                const int32_t d = higherOfTwo();
                noteSink(pitched(note(kFm, 0.2f, 1.5f, {5000, 2000, 4000}), degreePitch(d, d / 7 - 1)));
            }
            break;
        case kCatch:
            if (odd()) scaleTone(0.3f);
            break;
        case kFinale:
            // Three beats in four play a chord tone. Of the rest, five in six play a quiet scale
            // tone, and the remaining one is silent.
            if (draw4() != 0) {
                chordTone(chordDegree(draw4()), 0, 0.3f, 1.0f, {6000, 4000, 6000});
            } else if (rng() % 6 != 0) {
                scaleTone(0.08f);
            }
            break;
        default:
            break;
    }
}

void drum(int32_t instrument, float volume, float send) { noteSink(note(instrument, volume, send, {})); }

void drums(int32_t scene, int32_t b) {
    const bool downbeat = b % 4 == 0;
    // Taken and cleared in one step: a hit asked for meanwhile waits for the next beat.
    if (drumHitPending.exchange(false)) {
        // The return means the accent replaces this beat's scene drum instead of adding to it.
        drum(kAccent, downbeat ? 0.6f : 0.5f, 0.5f);
        return;
    }
    switch (scene) {
        case kOpen:
        case kCut:
            // kDrum1 plus 0 to 4 reaches instruments 12 to 16.
            if (odd()) drum(kDrum1 + static_cast<int32_t>(rng() % 5), downbeat ? 0.6f : 0.5f, 0.5f);
            break;
        case kRings:
            drum(odd() ? kDrum2 : kDrum4, downbeat ? 0.5f : 0.3f, 0.6f);
            break;
        case kMarks:
            // On this scene the downbeat is the quieter hit: 0.1 against 0.4.
            if (rng() % 3 != 0) drum(kDrum3, downbeat ? 0.1f : 0.4f, 0.5f);
            break;
        case kCatch:
            if (odd()) drum(odd() ? kDrum2 : kDrum4, downbeat ? 0.5f : 0.3f, 0.6f);
            break;
        case kFinale:
            drum(kDrum1 + static_cast<int32_t>(rng() % 5), b % 8 == 0 ? 0.7f : 0.6f, 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace

// With the 7350-frame beat, clock 100 gives 7250, and clock 7350, which stands on a beat, gives a
// whole 7350.
uint32_t framesToNextBeat(uint32_t clock) { return kBeatSamples * (clock / kBeatSamples + 1) - clock; }

// ldexp scales by 2^octaves exactly. A degree from 7 to 13 reuses degrees 0 to 6, so the octave
// must come from the caller.
float degreePitch(int32_t d, int32_t octaves) { return std::ldexp(noteFrequencies[d % 7], octaves); }

void playSoundEvent(SoundEvent event, Vec3 p) {
    // With sound off there is nothing to play, and nothing is drawn either: the game's
    // random numbers then run differently from a game with sound.
    if (!audioSettings.enabled) return;
    // Held for the whole call so the queued notes do not interleave with a beat the audio thread
    // is playing.
    AudioLock lock;
    // Drawn before the switch for every event, even those that never use them, so each event
    // consumes at least two numbers.
    const uint32_t r1 = draw4(), r2 = draw4();
    // Read once so that every delayed note in this call aims at the same next beat.
    const uint32_t clock = musicClock.load();
    switch (event) {
        case SoundEvent::DrumHit:
            drumHitPending = true;
            break;
        case SoundEvent::MusicRestart:
            musicClock = 0;
            break;
        case SoundEvent::BeatNote: {
            const int32_t d = chordDegree(r1);
            const Note n = degreeTone(at(note(kTone, 0.25f, 1.0f, {500, 5000, 5000}), p), d, d / 7 + 1);
            noteSink(n.delayed(framesToNextBeat(clock)));
            break;
        }
        case SoundEvent::DrivenBlip: {
            // A fresh draw is paired with r1, and the higher one is kept.
            const int32_t d = chordDegree(std::max(r1, draw4()));
            noteSink(pitched(degreeTone(at(note(kDriven, 0.03f, 1.0f, {1500, 0, 500}), p), d, d / 7 + 1), 4.0f));
            break;
        }
        case SoundEvent::Swell: {
            const int32_t d = chordDegree(r1);
            constexpr Envelope kSwell{75000, 0, 7500};
            noteSink(pitched(degreeTone(at(note(kDriven, 0.2f, 1.0f, kSwell), p), d, d / 7), 3.0f));
            noteSink(pitched(at(note(kSquare, 0.5f, 1.0f, kSwell), p), degreePitch(d, d / 2 - 3)));
            break;
        }
        case SoundEvent::GlideNote: {
            const int32_t d1 = chordDegree(r1);
            // A fresh draw against r2, keeping the lower one; the glide runs from d1's tone toward
            // d2's pitch.
            const int32_t d2 = chordDegree(std::min(draw4(), r2));
            const Note n = pitched(degreeTone(at(note(kGlide, 0.05f, 1.0f, {1000, 1000, 1000}), p), d1, d1 / 7),
                                   degreePitch(d2, d2 / 2));
            noteSink(n.delayed(framesToNextBeat(clock)));
            break;
        }
        case SoundEvent::NoiseBurst:
            noteSink(at(note(kNoise, 0.1f, 1.0f, {500, 0, 6000}), p));
            break;
    }
}

void musicBeat(int32_t b) {
    const int32_t scene = gamePhase.load();
    // Beat 0 included: a new chord out of 21 at the start and then every 16 beats.
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    // Bass, voices, then drums: this order fixes which rng draws each part receives.
    bass(scene, b);
    voices(scene);
    drums(scene, b);
}

}  // namespace skerry
