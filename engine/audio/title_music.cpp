#include "engine/audio/title_music.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/base/rng.h"

// Low scale degrees are favoured (the smaller of two draws); the chord drawn every 32
// beats is also the one the next game starts on.
void playTitleMusic(int32_t beat) {
    if (beat % 32 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if (rng() & 1) return;
    const uint32_t length = static_cast<uint32_t>(currentScale.size());
    if (length == 0) return;
    const uint32_t p = rng() % length;
    const uint32_t q = rng() % length;
    const int32_t degree = static_cast<int32_t>(std::min(p, q));
    // Half a beat up, a beat held, half a beat down, whatever the tempo.
    const uint32_t frames = musicBeatFrames();
    playNote(Note::of(kInstrumentTone, 0.05f)
                 .onGrid()
                 .shaped({frames / 2, frames, frames / 2})
                 .tone(scaleSemitone(degree), scaleOctave(degree) + 1));
}
