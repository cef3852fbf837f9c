// VantryBoiler's music: drums whose density follows the drum counter, a square-wave
// melody, bass and sample hits by stage event. Runs on the audio thread.
#include "album/vantry_boiler/vantry_boiler_music.h"

#include <cmath>

#include "album/sound_port.h"
#include "album/vantry_boiler/vantry_boiler.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

namespace {

constexpr int32_t kClick = 25, kDrum0 = 26, kSynth0 = 36, kDist0 = 42;
constexpr uint32_t kHalfBeat = 5512;

struct Rhythm {
    int32_t bassEvery;   // beats between bass notes
    int32_t synthEvery;  // beats between synth hits; 0 for none
    bool doubleSynth;    // a second synth hit half a beat later
    int32_t distEvery;   // beats between distortion hits; 0 for none
    float distVolume;
};

const Rhythm rhythms[7] = {
    {8, 4, false, 0, 0},     {2, 4, false, 0, 0},     {4, 2, false, 32, 0.08f},
    {4, 2, false, 16, 0.1f}, {4, 1, false, 8, 0.15f}, {4, 1, true, 0, 0},
    {8, 0, false, 0, 0},
};

void sample(int32_t id, float volume, float echoSend, uint32_t delay = 0) {
    noteSink(Note::of(id, volume).onGrid().sent(echoSend).delayed(delay));
}

void melodyNote(int32_t n, uint32_t hold) {
    if (n < 0) return;
    noteSink(Note::of(kInstrumentSquare, 0.04f)
                       .onGrid()
                       .pitched(std::ldexp(noteFrequencies[n % 12], n / 12 - 2))
                       .shaped({689, hold, 689}));
}

// Drum sample offset: event 5 sometimes forces the lowest drum, and the lowest drum
// starts the oscilloscope traces.
int32_t pickDrum(uint32_t r, int32_t event) {
    int32_t d = static_cast<int32_t>(r % 10);
    if (event == 5 && (rng() & 15) == 0) d = 0;
    if (d == 0) vantryTraceTicks = 30;
    return d;
}

void drums(int32_t event) {
    const uint32_t r = rng();
    int32_t busy = vantryDrumBeats.load();
    if (busy != 0) {
        sample(kDrum0 + pickDrum(r, event), 0.1f, 0.5f);
        if ((rng() & 1) != 0) sample(kDrum0 + 1 + static_cast<int32_t>(rng() % 9), 0.2f, 0.5f, kHalfBeat);
        // The game may refill the counter meanwhile: count this beat off whatever it holds.
        while (busy > 0 && !vantryDrumBeats.compare_exchange_weak(busy, busy - 1)) {
        }
    } else if (r % 3 != 0 || event == 4 || event == 5) {
        sample(kDrum0 + pickDrum(rng(), event), 0.2f, 0.5f);
    }
}

void rhythm(int32_t b, int32_t event) {
    // The end row, which the hook may see before the finished game is left, has none.
    if (event < 0 || event > 6) return;
    const Rhythm& r = rhythms[event];
    if (b % r.bassEvery == 0) {
        const int32_t semitone = scaleSemitone(static_cast<int32_t>(rng() % 5));
        noteSink(Note::of(kInstrumentBassSample, 0.1f).onGrid().tone(semitone, 0));
    }
    if (r.synthEvery != 0 && b % r.synthEvery == 0) {
        sample(kSynth0 + static_cast<int32_t>(rng() % 6), 0.18f, 1);
        if (r.doubleSynth) sample(kSynth0 + static_cast<int32_t>(rng() % 6), 0.18f, 1, kHalfBeat);
    }
    if (r.distEvery != 0 && b % r.distEvery == 0) {
        sample(kDist0 + static_cast<int32_t>(rng() % 5), r.distVolume, 1);
    }
}

}  // namespace

int32_t pickVantryNote() {
    if (rng() % 3 == 0) return -1;
    int32_t pitch;
    if ((rng() & 1) == 0) {
        // With a five-note scale index 0 comes up twice as often as the others.
        const auto index = (rng() % 6) % static_cast<uint32_t>(currentScale.size());
        pitch = currentScale[index] % 12;
    } else {
        pitch = static_cast<int32_t>(rng() % 12) + 3;
    }
    return pitch + 12 * static_cast<int32_t>(rng() % 5);
}

void vantryBoilerMusicBeat(int32_t b) {
    const int32_t event = vantryStageEvent(vantryStage);
    if (b % 64 == 0) sample(kClick, 0.15f, 1);
    drums(event);

    const int32_t n = pickVantryNote();
    if (event == 1 || event == 3 || event == 4) {
        melodyNote(n, 4134);
        melodyNote(pickVantryNote(), 4134);
    } else {
        melodyNote(n, 9646);
    }
    rhythm(b, event);
}
