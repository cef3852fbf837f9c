#include "games/lanterndrone/drone_sound.h"

#include <cmath>

#include "engine/frame/frame.h"
#include "games/lanterndrone/lantern_drone.h"

namespace lanterndrone {


namespace {

// A clip whose file is missing is drawn again a few times, so a partly missing bank still
// chains; a bank without clips starts none.
constexpr int kClipDraws = 16;

bool sampleLoaded(int32_t id) {
    const Sample* s = bankSample(id);
    return s && s->frames > 0;
}

// The running game, or null on the title screen. Under the audio lock: startGame and
// leaveState change both words under it.
const LanternDrone* runningGame() {
    if (appMode.load() != kStateMode) return nullptr;
    return dynamic_cast<const LanternDrone*>(currentState);
}

// Chord tone k of the current chord, `drop` octaves below its own octave.
float chordTone(int32_t k, int32_t drop) {
    return std::ldexp(noteFrequencies[chordSemitone(k)], chordOctave(k) - drop);
}

void square(int32_t instrument, float frequency, float volume, uint32_t attack, uint32_t hold,
            uint32_t release, uint32_t delay) {
    playDroneNote(
        Note::of(instrument, volume).onGrid().pitched(frequency).sent(1).shaped({attack, hold, release}).delayed(delay));
}

}  // namespace

void playDroneNote(Note note) {
    note.nonPositional = true;
    noteSink(note);
}

void playSample(int32_t id, float volume, float echoSend, bool quantise, uint32_t delay) {
    playDroneNote(Note::of(id, volume).onGrid(quantise).sent(echoSend).delayed(delay));
}

void playSfx(int32_t id, float, float, float) {
    AudioLock lock;
    rng();
    rng();
    if (id == kSfxFlip) {
        square(kInstrumentFallingSquare, chordTone(3, 1), 0.025f, 3000, 500, 8000, 0);
    } else if (id == kSfxRefuse) {
        square(kInstrumentSquare, chordTone(2, 2), 0.03f, 1000, 2000, 0, 0);
        square(kInstrumentSquare, chordTone(0, 2), 0.04f, 1000, 2000, 1000, 3000);
    }
}

bool isMonoClip(int32_t instrument) {
    return instrument >= kFirstMonoClip && instrument <= kLastSampleId;
}

void playNextMonoClip(bool force) {
    AudioLock lock;
    if (!force && appMode.load() != kStateMode) return;
    int32_t clip = kFirstMonoClip + static_cast<int32_t>(rng() % kMonoClipCount);
    for (int tries = 1; !sampleLoaded(clip); ++tries) {
        if (tries == kClipDraws) return;
        clip = kFirstMonoClip + static_cast<int32_t>(rng() % kMonoClipCount);
    }
    float volume = 0.3f, echoSend = 1;
    if (const LanternDrone* game = runningGame()) {
        const int32_t level = game->level();
        echoSend = 1 + static_cast<float>(level) * 0.25f;
        if (level == kFinalLevel && interludeActive.load() != 0) {
            volume = 0.05f;
            echoSend = 2;
        }
    }
    playSample(clip, volume, echoSend);
}

void onVoiceEnded(int32_t instrument, uint32_t soundedFrames) {
    // A clip without frames ends the moment it starts; chaining from it could spin.
    if (!isMonoClip(instrument) || soundedFrames == 0) return;
    playNextMonoClip(false);
}

}  // namespace lanterndrone
