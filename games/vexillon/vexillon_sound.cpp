#include "games/vexillon/vexillon_sound.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {

NoteSink notePort = playNote;

namespace {

// 2^e exactly, as a float.
float powerOfTwo(int32_t e) {
    float p = 1;
    for (int32_t i = 0; i < e; ++i) p *= 2;
    for (int32_t i = 0; i > e; --i) p /= 2;
    return p;
}

// The smaller of two draws of 0 to 3, drawn in order.
int32_t lowerOfTwo() {
    const int32_t a = static_cast<int32_t>(rng() & 3);
    const int32_t b = static_cast<int32_t>(rng() & 3);
    return std::min(a, b);
}

int32_t chordTone(int32_t i) { return chordTable[currentChord].degrees[i]; }

Note sample(int32_t instrument, float volume, uint32_t delay = 0) {
    Note n;
    n.instrument = instrument;
    n.volume = volume;
    n.echoSend = 0.1f;
    // A sample's envelope comes from the sample itself; these only fill the fields.
    n.attack = 500;
    n.hold = 5000;
    n.release = 50000;
    n.delay = delay;
    return n;
}

Note tone(int32_t instrument, float volume, float send, uint32_t attack, uint32_t hold, uint32_t release) {
    Note n;
    n.instrument = instrument;
    n.volume = volume;
    n.echoSend = send;
    n.attack = attack;
    n.hold = hold;
    n.release = release;
    return n;
}

// A tone-buffer note of chord tone d: note d mod 7, octave d / 7 + 1.
Note chordToneNote(int32_t instrument, int32_t d, float volume, float send, uint32_t attack, uint32_t hold,
                   uint32_t release) {
    Note n = tone(instrument, volume, send, attack, hold, release);
    n.note = static_cast<int8_t>(d % 7);
    n.octave = static_cast<int8_t>(d / 7 + 1);
    return n;
}

void typingPattern(int32_t beat) {
    notePort(sample(beat % 2 == 0 ? kBassDrum : kSnareDrum, 0.1f));
    // Four quick notes among the first four degrees, two octaves up, a sixteenth apart.
    const float volumes[4] = {0.06f, 0.03f, 0.04f, 0.03f};
    for (int32_t i = 0; i < 4; ++i) {
        Note n = tone(kInstrumentTone, volumes[i], 1.0f, 1000, 1000, 100);
        n.note = static_cast<int8_t>(lowerOfTwo());
        n.octave = 2;
        n.delay = static_cast<uint32_t>(i) * 3675;
        notePort(n);
    }
    if (beat % 4 == 0) {
        const int32_t d = chordTone(lowerOfTwo());
        Note n = tone(kInstrumentSquare, 0.04f, 1.0f, 0, 29400, 0);
        n.frequency = degreeFrequency(d, -3);
        notePort(n);
    }
    if ((rng() & 7) == 0) {
        notePort(chordToneNote(kInstrumentTone, chordTone(lowerOfTwo()), 0.12f, 2.0f, 40000, 4000, 400));
    }
}

void sinkingPattern() {
    notePort(sample(kBassDrum, 0.1f));
    notePort(sample(kHiHat, 0.05f, kHalfBeatFrames));
    const int32_t d = chordTone(static_cast<int32_t>(rng() & 3));
    Note falling = tone(kInstrumentFallingSine, 0.15f, 3.0f, 14700, 14700, 14700);
    falling.frequency = degreeFrequency(d, 1);
    notePort(falling);
    Note driven = chordToneNote(kInstrumentDrivenTone, chordTone(static_cast<int32_t>(rng() & 3)), 0.05f, 1.5f,
                                14700, 0, 14700);
    driven.frequency = 6.0f;  // the drive
    notePort(driven);
}

void monsterPattern(int32_t beat) {
    if (beat % 4 == 0) notePort(sample(kBassDrum, 0.1f));
    else if (beat % 4 == 2) notePort(sample(kSnareDrum, 0.08f));
    else notePort(sample(kHiHat, 0.04f));
    notePort(sample(kHiHat, 0.02f, kHalfBeatFrames));
}

void endingPattern() {
    if (rng() & 1) notePort(sample(kBassDrum, 0.1f));
    else if ((rng() & 3) != 0) notePort(sample(kSnareDrum, 0.08f));
    notePort(chordToneNote(kInstrumentTone, chordTone(static_cast<int32_t>(rng() & 3)), 0.12f, 2.0f, 40000, 4000,
                           400));
}

}  // namespace

float degreeFrequency(int32_t degree, int32_t octaveShift) {
    return noteFrequencies[degree % 7] * powerOfTwo(degree / 7 + octaveShift);
}

int32_t bassSampleFor(int32_t degree) { return kFirstBass + (degree <= 7 ? degree : degree % 7); }

void musicBeat(int32_t beat) {
    if (beat % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    const int32_t phase = gamePhase.load();

    const bool bass = phase == kMonsters ? (rng() & 1) != 0 : beat % 4 == 0;
    if (bass) {
        Note n = sample(bassSampleFor(chordTone(lowerOfTwo())), 0.09f);
        notePort(n);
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
    const uint32_t m = musicClock.load() % kHalfBeatFrames;
    Note n = tone(kInstrumentSquare, 0.15f, 1.0f, 500, 5000, 40000);
    const int32_t d = chordTone(r);
    n.frequency = degreeFrequency(d, -2);
    n.x = x;
    n.y = y;
    n.z = z;
    n.delay = m < 1837 ? 0 : kHalfBeatFrames - m;
    notePort(n);
}

float fadeGain(int32_t phase, int32_t phaseTimer) {
    if (phase != kEnding) return 1.0f;
    return static_cast<float>(std::clamp(phaseTimer, 0, 300)) / 300.0f;
}

void applyFade() { setOutputGain(fadeGain(gamePhase.load(), phaseTimer)); }

}  // namespace vexillon
