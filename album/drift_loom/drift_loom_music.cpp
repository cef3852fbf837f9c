// DriftLoom's music: drums, bass and bells while a creature narrates; while drifting, a
// pad, bass, melody, tones and sweeps that thicken as the idle count rises, and a driving
// run with noise hits while the exit is open. Runs on the audio thread.
#include <algorithm>
#include <cmath>

#include "album/drift_loom/drift_loom_music.h"

#include "album/drift_loom/drift_loom.h"
#include "album/sound_port.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

namespace {

constexpr int32_t kTone = kInstrumentTone, kSweep = kInstrumentRisingSine,
                  kBell = kInstrumentFmSine, kFallingSquare = kInstrumentFallingSquare,
                  kBass = kInstrumentBassSample;
// Sample instruments, always played through sample(); kDist0 and the two numbers after it are the
// noise hits drawn while the exit is open.
constexpr int32_t kKick = 14, kSnare = 15, kDist0 = 19;

constexpr Envelope kSampleEnvelope{500, 5000, 50000};
constexpr Envelope kBassEnvelope{0, 0, 0};
constexpr Envelope kLongEnvelope{40000, 4000, 400};
constexpr Envelope kRunEnvelope{500, 2000, 5000};
constexpr Envelope kMelodyEnvelope{1000, 5000, 10000};
constexpr Envelope kToneEnvelope{1378, 1378, 1378};
constexpr Envelope kSweepEnvelope{11025, 0, 0};

// Queues one note on the engine's sink, pitched by semitone and octave, with an echo send; the
// delay defaults to none.
void byNote(int32_t instrument, int32_t note, int32_t octave, float volume, float echoSend,
            Envelope e, uint32_t delay = 0) {
    noteSink(musicNote(instrument, volume, e, delay).sent(echoSend).tone(note, octave));
}

void byFrequency(int32_t instrument, float frequency, float volume, Envelope e, uint32_t delay = 0) {
    noteSink(musicNote(instrument, volume, e, delay).pitched(frequency));
}

void sample(int32_t instrument, float volume, float echoSend) {
    byNote(instrument, 0, 0, volume, echoSend, kSampleEnvelope);
}

// Chord tone k of the current chord at octave o + m, as a frequency: 2^(o + m) may be a
// fraction, so it is scaled by the exponent rather than shifted.
float chordFrequency(int32_t k, int32_t m) {
    const int32_t s = chordSemitone(k);
    // A semitone outside 0 to 11 gives frequency 0 instead of reading past the table. Example:
    // chord octave 1 with m = -2 scales by 2^-1, halving the table value.
    const float base = s >= 0 && s < 12 ? noteFrequencies[s] : 0.0f;
    return std::ldexp(base, chordOctave(k) + m);
}

// The two low bits: one of chord tones 0 to 3, each with chance a quarter.
int32_t drawChordTone() { return static_cast<int32_t>(rng() & 3); }

// The third of three draws.
int32_t thirdDrawChordTone() {
    // Both discarded draws still advance the generator, so every later draw on this beat comes two
    // steps further along the sequence.
    rng();
    rng();
    return drawChordTone();
}

void narrationMusic(int32_t beat) {
    // Kick on even beats, snare on odd; a bass chord tone every beat; a bell an octave up on about
    // half the beats.
    sample(beat % 2 == 0 ? kKick : kSnare, 0.2f, 0.1f);
    const int32_t bassTone = drawChordTone();
    byNote(kBass, chordSemitone(bassTone), 0, 0.1f, 1.0f, kBassEnvelope);
    if ((rng() & 1) == 1) {
        const int32_t k = thirdDrawChordTone();
        byFrequency(kBell, chordFrequency(k, 1), 0.12f, kLongEnvelope);
    }
}

// One over the result is the pad's chance per beat: idle 0 to 11 gives 1 in 8, 12 to 19 1 in 6, 20
// to 27 1 in 4, 28 up 1 in 2.
uint32_t padDivisor(int32_t idle) {
    if (idle >= 28) return 2;
    if (idle >= 20) return 4;
    if (idle >= 12) return 6;
    return 8;
}

struct MelodyNote {
    float volume;
    uint32_t delay;
};

void melody(int32_t beat, int32_t idle) {
    // Up to four staggered notes, each quieter than the first; the delays are whole quarters of
    // 11025, rounded down.
    static const MelodyNote four[] = {{0.025f, 0}, {0.015f, 5512}, {0.01f, 2756}, {0.01f, 8268}};
    int count = 0;
    // Below idle 4 there is no melody; then one note every eighth beat, every fourth from 8, every
    // other from 12, and one, two or four each beat from 16, 20 and 24.
    if (idle >= 24) count = 4;
    else if (idle >= 20) count = 2;
    else if (idle >= 16) count = 1;
    else if (idle >= 12) count = beat % 2 == 0 ? 1 : 0;
    else if (idle >= 8) count = beat % 4 == 0 ? 1 : 0;
    else if (idle >= 4) count = beat % 8 == 0 ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int32_t k = drawChordTone();
        // At idle 28 or more the loudest note rises one more octave.
        const int32_t octaveUp = i == 0 && idle >= 28 ? 3 : 2;
        byNote(kTone, chordSemitone(k), chordOctave(k) + octaveUp, four[i].volume, 1.0f,
               kMelodyEnvelope, four[i].delay);
    }
}

void driftingMusic(int32_t beat, bool exitOpen, int32_t idle) {
    const bool even = beat % 2 == 0;
    if (rng() % padDivisor(idle) == 0) {
        const int32_t k = thirdDrawChordTone();
        byNote(kTone, chordSemitone(k), chordOctave(k) + 1, 0.1f, 2.0f, kLongEnvelope);
    }
    if (even) {
        // With the exit closed the even-beat bass always plays chord tone 0.
        const int32_t k = exitOpen ? drawChordTone() : 0;
        byNote(kBass, chordSemitone(k), 0, 0.09f, 1.0f, kBassEnvelope);
    }
    if (exitOpen) {
        sample(kDist0 + static_cast<int32_t>(rng() % 3), 0.2f, 1.0f);
    } else if (idle >= 28 && even) {
        sample(kDist0, 0.2f, 1.0f);
    }
    if (exitOpen) {
        // Eight quiet notes three octaves up at delays of 11025 * i / 8: i = 1 gives 1378, i = 7
        // gives 9646; multiplying first keeps the steps even.
        for (uint32_t i = 0; i < 8; ++i) {
            const int32_t k = drawChordTone();
            byNote(kTone, chordSemitone(k), chordOctave(k) + 3, 0.025f, 1.0f, kRunEnvelope,
                   11025 * i / 8);
        }
    } else {
        melody(beat, idle);
    }
    if (exitOpen) {
        if (even) {
            byFrequency(kFallingSquare, chordFrequency(0, 8), 0.01f, kToneEnvelope);
        } else {
            byFrequency(kFallingSquare, chordFrequency(0, 4), 0.01f, kToneEnvelope);
            byFrequency(kFallingSquare, chordFrequency(0, 2), 0.01f, kToneEnvelope, 5512);
        }
        // While the exit is open the idle-driven tones and sweeps are not played.
        return;
    }
    // Used only with idle 20 or more, where it is at least 10, so the modulos below never divide
    // by zero; idle 22 gives 11, idle 24 and up 12.
    const uint32_t span = static_cast<uint32_t>(std::min(idle / 2, 12));
    if (idle >= 22) {
        const int32_t t = static_cast<int32_t>(rng() % span);
        byFrequency(kFallingSquare, chordFrequency(0, t), 0.01f, kToneEnvelope);
    } else if (idle >= 16 && even) {
        const int32_t t = static_cast<int32_t>(rng() % 12);
        byFrequency(kFallingSquare, chordFrequency(0, t - 2), 0.01f, kToneEnvelope);
    }
    if ((idle >= 20 && beat % 4 == 0) || (idle >= 28 && even)) {
        const int32_t k = drawChordTone();
        const int32_t t = static_cast<int32_t>(rng() % span);
        byFrequency(kSweep, chordFrequency(k, t), 0.05f, kSweepEnvelope);
    }
}

}  // namespace

void driftLoomMusicBeat(int32_t beat) {
    // Every sixteenth beat, beat 0 included, draws a new chord from 0 to 20.
    if (beat % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    // One reading of each word the game writes, so a beat plays one consistent state.
    const int32_t phase = gamePhase.load();
    const int32_t idle = driftLoomIdleBeats.load();
    // Phases other than these three add no notes to the beat.
    if (phase == kDriftNarration) {
        narrationMusic(beat);
    } else if (phase == kDriftDrifting || phase == kDriftExitOpen) {
        driftingMusic(beat, phase == kDriftExitOpen, idle);
    }
}
