/*
 * Builds the music beat by beat. On each beat the title or game routine uses the beat number and
 * random draws to choose which notes and samples to start, and hands them to playDroneNote or
 * playSample. In the game, the clamped level decides how each layer behaves: chord melody,
 * distorted samples, squares, basses, swells, keys and drums. A warning tone follows the player's
 * life. Every layer draws from the shared rng in a fixed order, including discarded draws, so the
 * order of layers and of draws within each layer decides which values each note receives.
 * currentChord is shared state that is redrawn every 16 or 32 beats.
 */
#include "games/lanterndrone/drone_music.h"

#include <algorithm>
#include <cmath>

#include "engine/frame/frame.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"

namespace lanterndrone {

namespace {

// One beat in output frames (6300 at this tempo); the envelope lengths below are multiples of it.
constexpr uint32_t B = kBeatFrames;

// Masking k to 0..3 lets any draw pick one of the current chord's four degrees; for example, k = 6
// reads degrees[2].
int32_t chordDegree(int32_t k) { return chordTable[currentChord].degrees[k & 3]; }

float frequency(int32_t pitchClass) {
    // Out-of-range classes are clamped rather than rejected: -1 reads entry 0 and 14 reads entry
    // 11.
    return noteFrequencies[std::clamp(pitchClass, 0, 11)];
}

// Advances the shared generator by `draws` values and ignores them, so the caller's later draws
// stay at fixed offsets in the sequence.
void skip(int draws) {
    for (int i = 0; i < draws; ++i) rng();
}

bool odd() { return (rng() & 1) == 1; }

// Every layer's note starts here, snapped to the grid with a volume and an echo send; callers then
// chain pitch, envelope and delay.
Note quantised(int32_t instrument, float volume, float echoSend) {
    return Note::of(instrument, volume).onGrid().sent(echoSend);
}

// The rising sine of both music steps: twice the frequency of the degree's number, which
// indexes the pitch table directly.
void swell(float volume) {
    const float hz = 2 * frequency(chordDegree(static_cast<int32_t>(rng() & 3)) % 7);
    // Following square() in drone_sound, shaped takes attack, hold and release, so the swell rises
    // for 32 beats, holds for 16 and fades over 16.
    playDroneNote(quantised(kInstrumentRisingSine, volume, 1).pitched(hz).shaped({32 * B, 16 * B, 16 * B}));
}

void keySample(int32_t k, float volume) {
    playDroneNote(quantised(kInstrumentKeySample, volume, 1).tone(chordSemitone(k), 0));
}

void bassSample(int32_t k, float volume) {
    // Bass notes send only a tenth of their level to the echo, while keys send all of it.
    playDroneNote(quantised(kInstrumentBassSample, volume, 0.1f).tone(chordSemitone(k), 0));
}

// 2^e times the frequency of a pitch class.
float octaves(int32_t pitchClass, int32_t e) { return std::ldexp(frequency(pitchClass), e); }

// A chord tone, drawn first, dropped by e octaves (e drawn after it).
float chordPitch(uint32_t (*drop)()) {
    // The chord index is drawn before the drop, so swapping these lines changes every chordPitch
    // result for the same sequence.
    const int32_t k = static_cast<int32_t>(rng() & 3);
    const int32_t e = static_cast<int32_t>(drop());
    return octaves(chordSemitone(k), chordOctave(k) - e);
}

// Gives the same pitch as chordPitch, but with k and e already chosen, for callers that must draw
// them in another order.
float chordPitchOf(int32_t k, int32_t e) { return octaves(chordSemitone(k), chordOctave(k) - e); }

// Any of the first seven pitch classes, an octave up or down or two down.
float freePitch() {
    // The exponent s1 - s3 - s2 runs from +1 (1,0,0) to -2 (0,1,1), and a class 0..6 never reaches
    // table entries 7 to 11.
    const int32_t p = static_cast<int32_t>(rng() % 7);
    const int32_t s1 = static_cast<int32_t>(rng() & 1);
    const int32_t s2 = static_cast<int32_t>(rng() & 1);
    const int32_t s3 = static_cast<int32_t>(rng() & 1);
    return octaves(p, s1 - s3 - s2);
}

// Octave drops for chordPitch: 0..2, 0..1 and 0..3. twoCoins gives 1 half the time and 0 or 2 a
// quarter of the time each.
uint32_t dropTwoOrLess() { return rng() % 3; }
uint32_t dropOneOrLess() { return rng() & 1; }
uint32_t dropThreeOrLess() { return rng() & 3; }
uint32_t twoCoins() { return (rng() & 1) + (rng() & 1); }

// Attack is always 0 here. Level 8 passes quantise false for its sub-beat fills.
void squareNote(float hz, float volume, uint32_t hold, uint32_t release, uint32_t delay = 0,
                bool quantise = true) {
    playDroneNote(
        quantised(kInstrumentSquare, volume, 1).onGrid(quantise).pitched(hz).shaped({0, hold, release}).delayed(delay));
}

// Level 0 never plays and draws nothing. Because && short-circuits, the chance draw happens only
// on qualifying beats. Level 7 and above plays every second beat, one time in 8, two octaves up.
void chordMelody(int32_t b, int32_t level) {
    int32_t octaveUp = 0;
    bool play = false;
    if (level >= 1 && level <= 3) {
        play = b % 4 == 0 && (rng() & 15) == 0;
        octaveUp = 1;
    } else if (level >= 4 && level <= 6) {
        play = b % 4 == 0 && (rng() & 7) == 0;
        octaveUp = 1;
    } else if (level >= 7) {
        play = b % 2 == 0 && (rng() & 7) == 0;
        octaveUp = 2;
    }
    if (!play) return;
    // Two discarded draws come before the chord index, so a played melody note uses four values:
    // the chance, two skipped, then the index.
    skip(2);
    const int32_t k = static_cast<int32_t>(rng() & 3);
    playDroneNote(
        quantised(kInstrumentTone, 0.08f, 2).shaped({40000, 4000, 400}).tone(chordSemitone(k), chordOctave(k) + octaveUp));
}

// Only levels 5 to 8 play a distorted sample; levels 5 and 6 also need a coin. degree stays -1
// when no branch fires, and level 8 picks from all eight samples directly.
void distorted(int32_t b, int32_t level) {
    int32_t degree = -1;
    float volume = 0;
    if (level == 5 && b % 16 == 0 && odd()) {
        degree = chordDegree(0);
        volume = 0.18f;
    } else if (level == 6 && b % 8 == 0 && odd()) {
        skip(2);
        degree = chordDegree(static_cast<int32_t>(rng() & 1));
        volume = 0.19f;
    } else if (level == 7 && b % 8 == 0) {
        degree = chordDegree(static_cast<int32_t>(rng() & 1));
        volume = 0.2f;
    } else if (level == 8 && b % 8 == 0) {
        degree = static_cast<int32_t>(rng() & 7);
        volume = 0.21f;
    }
    if (degree >= 0) playSample(kFirstDist + degree, volume, 1);
}

// The layer grows denser as the level rises: a note holds 16 beats at level 3 and two at level 6.
// Level 7 plays every beat, level 8 plays four notes per beat, and level 9 thins back to one note
// every 8 beats. Levels below 3 play none.
void squares(int32_t b, int32_t level) {
    switch (level) {
        case 3:
            if (b % 8 == 0 && (rng() & 3) == 0) squareNote(chordPitch(dropTwoOrLess), 0.004f, 16 * B, 16 * B);
            break;
        case 4:
            if (b % 4 == 0 && (rng() & 3) == 0) squareNote(chordPitch(dropOneOrLess), 0.006f, 12 * B, 12 * B);
            break;
        case 5:
            if (b % 4 == 0 && odd()) squareNote(chordPitch(dropOneOrLess), 0.008f, 8 * B, 8 * B);
            break;
        case 6:
            if (b % 2 == 0) squareNote(chordPitch(dropThreeOrLess), 0.014f, 2 * B, 2 * B);
            break;
        case 7:
            squareNote(freePitch(), 0.016f, B, B);
            break;
        case 8: {
            squareNote(freePitch(), 0.018f, B / 2, 0);
            // At B = 6300 the three fills start 3150, 1575 and 4725 frames into the beat.
            for (const uint32_t delay : {B / 2, B / 4, 3 * B / 4}) {
                squareNote(chordPitch(twoCoins), 0.018f, B / 2, 0, delay, false);
            }
            break;
        }
        case 9:
            if (b % 8 == 0) {
                // k is drawn before the one-in-three test, so it is used up even when freePitch
                // wins.
                const int32_t k = static_cast<int32_t>(rng() & 3);
                const float hz = rng() % 3 == 0 ? freePitch() : chordPitchOf(k, static_cast<int32_t>(twoCoins()));
                squareNote(hz, 0.008f, 8 * B, 8 * B);
            }
            break;
        default:
            break;
    }
}

void basses(int32_t b, int32_t level) {
    // This first branch covers every level up to 5: levels 0 to 2 play every 16 beats and levels 3
    // to 5 every 8. Levels 6 to 8 toss a coin on their beats, and anything above 8 uses a
    // one-in-four chance. Only chord tones 0 to 2 are played.
    if (level <= 2 || (level >= 3 && level <= 5)) {
        if (b % (level <= 2 ? 16 : 8) != 0) return;
        skip(2);
        bassSample(static_cast<int32_t>(rng() % 3), 0.08f);
    } else if (level <= 7) {
        if (b % 4 == 0 && odd()) bassSample(static_cast<int32_t>(rng() % 3), 0.09f);
    } else if (level == 8) {
        if (b % 2 == 0 && odd()) bassSample(static_cast<int32_t>(rng() % 3), 0.1f);
    } else if (b % 2 == 0 && (rng() & 3) == 0) {
        skip(2);
        bassSample(static_cast<int32_t>(rng() % 3), 0.06f);
    }
}

void swells(int32_t b, int32_t level) {
    // Only levels 4 to 8 swell, and the period halves at 6 and again at 8.
    if ((level == 4 || level == 5) && b % 64 == 0) swell(0.005f);
    else if ((level == 6 || level == 7) && b % 32 == 0) swell(0.01f);
    else if (level == 8 && b % 16 == 0) swell(0.012f);
}

void keys(int32_t b, int32_t level) {
    // Burns two draws before the chord index. Levels 6 and 8 read the index directly, so they use
    // two fewer values.
    auto afterTwo = [] {
        skip(2);
        return static_cast<int32_t>(rng() & 3);
    };
    switch (level) {
        case 3:
            if (b % 16 == 0 && (rng() & 7) == 0) keySample(afterTwo(), 0.05f);
            break;
        case 4:
            if (b % 8 == 0 && (rng() & 3) == 0) keySample(afterTwo(), 0.05f);
            break;
        case 5:
            if (b % 4 == 0 && odd()) keySample(afterTwo(), 0.05f);
            break;
        case 6:
            if (b % 2 == 0 && (rng() & 3) == 0) keySample(static_cast<int32_t>(rng() & 3), 0.05f);
            break;
        case 7:
            if (b % 2 == 0) keySample(afterTwo(), 0.05f);
            break;
        case 8:
            if (b % 8 == 0) keySample(static_cast<int32_t>(rng() & 3), 0.05f);
            break;
        case 9:
            if (b % 32 == 0) keySample(0, 0.015f);
            break;
        default:
            break;
    }
}

struct DrumRow {
    float volume[4];  // beats b mod 8 = 0, mod 4 = 0, mod 2 = 0, the others
    bool afterTwo;    // the drum is drawn after two unused draws
};

// Indexed by level 0..8. Beat 12 at level 6 has 12 % 8 = 4 and 12 % 4 = 0, so it uses column 1 and
// a volume of 0.6.
const DrumRow kDrumRows[9] = {
    {{0.1f, 0.1f, 0.1f, 0.1f}, true},    {{0.3f, 0.3f, 0.1f, 0.1f}, true},
    {{0.4f, 0.4f, 0.1f, 0.1f}, true},    {{0.45f, 0.45f, 0.2f, 0.1f}, true},
    {{0.5f, 0.5f, 0.2f, 0.1f}, true},    {{0.6f, 0.5f, 0.3f, 0.1f}, false},
    {{0.7f, 0.6f, 0.4f, 0.3f}, false},   {{0.7f, 0.7f, 0.5f, 0.3f}, false},
    {{0.8f, 0.7f, 0.6f, 0.5f}, true},
};

// rng() % 5 picks ids kFirstDrum to kFirstDrum + 4, so kAccentDrum is never drawn here.
int32_t drawDrum(bool afterTwo) {
    if (afterTwo) skip(2);
    return kFirstDrum + static_cast<int32_t>(rng() % 5);
}

void drums(int32_t b, int32_t level) {
    if (level < 0 || level >= kFinalLevel) return;
    const DrumRow& row = kDrumRows[level];
    const int place = b % 8 == 0 ? 0 : b % 4 == 0 ? 1 : b % 2 == 0 ? 2 : 3;
    playSample(drawDrum(row.afterTwo), row.volume[place], 0.5f);
    // Levels 7 and 8 add a second drum half a beat later, unquantised, always after two discarded
    // draws.
    if (level == 7 || level == 8) {
        playSample(drawDrum(true), level == 7 ? 0.1f : 0.2f, 0.5f, false, B / 2);
    }
}

void warningTone(int32_t b, int32_t life) {
    // Silent at life 210 and above. Below that, volume grows as life falls: life 105 on an even
    // beat gives 105 * 0.05 / 210 = 0.025. On odd beats the pitch class life / 30 runs 0..6.
    if (life >= 210) return;
    const bool even = b % 2 == 0;
    const float hz = even ? frequency(chordSemitone(0)) / 2 : frequency(life / 30);
    const float volume = static_cast<float>(210 - life) * (even ? 0.05f : 0.03f) / 210;
    playDroneNote(quantised(kInstrumentSquare, volume, 1).pitched(hz).shaped({500, 500, 500}));
}

}  // namespace

void playTitleMusic(int32_t b) {
    const auto length = static_cast<int32_t>(currentScale.size());
    if (length == 0) return;  // no degree to draw
    // The chord is redrawn from 21 entries before the note draws, so this beat's notes already use
    // the new chord.
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);

    const int32_t p = static_cast<int32_t>(rng() % static_cast<uint32_t>(length));
    const int32_t q = static_cast<int32_t>(rng() % static_cast<uint32_t>(length));
    // The lower of two uniform picks favours low degrees: on a 7-note scale, degree 0 comes up 13
    // times in 49 and degree 6 only once.
    const int32_t d = std::min(p, q);
    playDroneNote(
        quantised(kInstrumentTone, 0.03f, 1).tone(scaleSemitone(d), scaleOctave(d) + 1).shaped({B / 2, B, B / 2}));

    if (b % 8 == 0) bassSample(static_cast<int32_t>(rng() % 3), 0.2f);
    if (b % 16 == 0) playSample(kFirstBell + chordDegree(static_cast<int32_t>(rng() & 3)) % kBellCount, 0.1f, 0);
    if (b % 4 == 0) keySample(0, 0.0035f);
    if (b % 64 == 0) {
        // One discarded draw precedes the swell's own draw.
        rng();
        swell(0.004f);
    }
}

void lanternDroneMusicBeat(int32_t b) {
    // Plays only while the current state is a LanternDrone. The layers run in a fixed order, each
    // drawing from the shared generator, so reordering them changes every later note.
    const LanternDrone* game = dynamic_cast<const LanternDrone*>(currentState);
    if (!game) return;
    const int32_t level = std::clamp(game->level(), 0, kFinalLevel);
    if (b % 32 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    // The chord melody is left out while an interlude is up.
    if (interludeActive.load() == 0) chordMelody(b, level);
    distorted(b, level);
    squares(b, level);
    basses(b, level);
    swells(b, level);
    keys(b, level);
    drums(b, level);
    warningTone(b, game->life.load());
}

}  // namespace lanterndrone
