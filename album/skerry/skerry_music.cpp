// Skerry's music: a chord every sixteen beats, a bass line, one or two voices and a drum
// pattern chosen by the scene, and one accented drum for every creature the game releases.
// Runs on the audio thread; the scene and the drum flag are single atomic words.
#include <cmath>

#include "album/skerry/skerry_music.h"

#include "album/skerry/skerry.h"
#include "album/sound_port.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

namespace {

constexpr int32_t kTone = kInstrumentTone, kDriven = kInstrumentDrivenTone, kFm = kInstrumentFmSine,
                  kSquare = kInstrumentSquare, kBass = kInstrumentBassSample;
// 47 to 51 are the five drums picked at random below (kDrum1 plus rng() % 5), and 52 is the accent
// for a released creature.
constexpr int32_t kDrum1 = 47, kDrum2 = 48, kDrum3 = 49, kDrum4 = 50, kAccent = 52;

void play(int32_t instrument, float frequency, float volume, float send, Envelope e, int32_t note,
          int32_t octave) {
    noteSink(musicNote(instrument, volume, e).pitched(frequency).sent(send).tone(note, octave));
}

// Drum samples take no pitch and no envelope, so frequency, note and octave are all zero.
void drum(int32_t sample, float volume, float send) { play(sample, 0, volume, send, {0, 0, 0}, 0, 0); }

// The low two bits of a draw, 0 to 3, choose one of four chord tones with equal chance.
uint32_t chordTone() { return rng() & 3; }

float pitch(int32_t pitchClass, int32_t octaves) {
    // The double modulo also folds negative classes, e.g. -1 becomes 11; ldexp then scales by 2 to
    // the octaves, so -3 divides the frequency by 8.
    return std::ldexp(noteFrequencies[((pitchClass % 12) + 12) % 12], octaves);
}

// A tone-buffer note of chord tone k, `up` octaves above the chord's own.
void chordNote(uint32_t k, int32_t up, float volume, float send, Envelope e) {
    const auto t = static_cast<int32_t>(k);
    play(kTone, 0, volume, send, e, chordSemitone(t), chordOctave(t) + up);
}

// A short note of a random scale degree in one of the two octaves above the base.
void scaleNote(float volume) {
    // o is 0 or 1, so the note lands one or two octaves up.
    const int32_t o = static_cast<int32_t>(rng() & 1);
    const int32_t d = static_cast<int32_t>(rng() % 7);
    play(kTone, 0, volume, 1.0f, {0, 2756, 2756}, scaleSemitone(d), o + 1);
}

void bass(int32_t scene, int32_t b) {
    auto note = [](int32_t k, float volume, float send) {
        play(kBass, 0, volume, send, {0, 0, 0}, chordSemitone(k), 0);
    };
    // Catch plays no bass; the ring scene plays half its even beats, marks plays every beat
    // quietly, cut plays the root on about a quarter of beats, and other scenes play the root
    // every eighth beat.
    switch (scene) {
        case kSkerryCatch:
            break;
        case kSkerryRingScene:
            if (b % 2 == 0 && (rng() & 1) == 0) note(static_cast<int32_t>(chordTone()), 0.1f, 2.0f);
            break;
        case kSkerryMarks:
            note(static_cast<int32_t>(chordTone()), 0.05f, 0.1f);
            break;
        case kSkerryCut:
            if ((rng() & 3) == 0) note(0, 0.1f, 0.1f);
            break;
        default:
            if (b % 8 == 0) note(0, 0.1f, 0.1f);
            break;
    }
}

void voices(int32_t scene) {
    switch (scene) {
        case kSkerryOpen: {
            chordNote(chordTone(), 1, 0.05f, 1.0f, {1000, 1000, 100});
            if ((rng() & 7) != 0) chordNote(chordTone(), 1, 0.08f, 2.0f, {40000, 4000, 400});
            break;
        }
        case kSkerryCatch:
            if ((rng() & 1) == 1) scaleNote(0.3f);
            break;
        case kSkerryRingScene: {
            const auto k = static_cast<int32_t>(chordTone());
            const int32_t p = chordSemitone(k);
            play(kDriven, 5.0f, 0.06f, 1.0f, {0, 11025, 0}, p, chordOctave(k));
            // The octave may follow the pitch class: p = 8 gives 8 / 2 - 3 = 1 octave, doubling
            // the frequency.
            const float frequency = (rng() & 1) == 1 ? pitch(p, p / 2 - 3) : pitch(p, chordOctave(k) - 3);
            play(kSquare, frequency, 0.09f, 1.0f, {0, 11025, 0}, 0, 0);
            break;
        }
        case kSkerryFinale:
            // The chord note comes three times in four; of the rest, rng() % 6 != 0 gives a scale
            // note in 5/24 of beats, leaving 1/24 silent.
            if ((rng() & 3) != 0) {
                chordNote(chordTone(), 0, 0.3f, 1.0f, {6000, 4000, 6000});
            } else if (rng() % 6 != 0) {
                scaleNote(0.08f);
            }
            break;
        case kSkerryMarks:
            if ((rng() & 7) != 0) {
                const auto k = static_cast<int32_t>(chordTone());
                play(kFm, pitch(chordSemitone(k), chordOctave(k) - 1), 0.2f, 1.5f, {5000, 2000, 4000}, 0, 0);
            }
            break;
        case kSkerryCut: {
            const int32_t p = chordSemitone(static_cast<int32_t>(chordTone()));
            // With p = 8 the octave is 8 / 2 - 4 = 0, so the base frequency is unchanged.
            play(kSquare, pitch(p, p / 2 - 4), 0.12f, 2.0f, {500, 500, 500}, 0, 0);
            break;
        }
        case kSkerryGraph:
            if ((rng() & 1) == 1) chordNote(chordTone(), 1, 0.05f, 2.0f, {40000, 4000, 400});
            break;
        default:
            break;
    }
}

void drums(int32_t scene, int32_t b) {
    const bool downbeat = b % 4 == 0;
    // Taken and cleared in one step: a flag the game raises meanwhile waits for the next beat.
    if (skerryDrumFlag.exchange(false)) {
        // The return makes the accent replace the scene's drum for this beat.
        drum(kAccent, downbeat ? 0.6f : 0.5f, 0.5f);
        return;
    }
    switch (scene) {
        case kSkerryOpen:
        case kSkerryCut:
            if ((rng() & 1) == 1) drum(kDrum1 + static_cast<int32_t>(rng() % 5), downbeat ? 0.6f : 0.5f, 0.5f);
            break;
        case kSkerryCatch:
            if ((rng() & 1) == 1) drum((rng() & 1) == 1 ? kDrum2 : kDrum4, downbeat ? 0.5f : 0.3f, 0.6f);
            break;
        case kSkerryRingScene:
            drum((rng() & 1) == 1 ? kDrum2 : kDrum4, downbeat ? 0.5f : 0.3f, 0.6f);
            break;
        case kSkerryFinale:
            drum(kDrum1 + static_cast<int32_t>(rng() % 5), b % 8 == 0 ? 0.7f : 0.6f, 0.5f);
            break;
        case kSkerryMarks:
            // Inverted emphasis: downbeats are quieter (0.1) than off-beats (0.4).
            if (rng() % 3 != 0) drum(kDrum3, downbeat ? 0.1f : 0.4f, 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace

void skerryMusicBeat(int32_t b) {
    // Loaded once so bass, voices and drums of one beat agree on the scene even if sceneEntered
    // changes it meanwhile.
    const int32_t scene = gamePhase.load();
    // The chord changes first, on beats 0, 16, 32 and so on, so that beat's notes already use it;
    // rng() % 21 gives 0 to 20.
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    bass(scene, b);
    voices(scene);
    drums(scene, b);
}
