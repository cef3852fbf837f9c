// skerry's sound: the events the game plays where the world makes a sound, and the music
// the audio thread plays on every beat of 7350 output frames. Notes pick scale degrees
// 0 to 6 of a fixed scale; samples are instruments 12 to 24 (six drums, then a bass note
// per degree).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

namespace skerry {

enum class SoundEvent {
    DrumHit,       // an accented drum on the music's next beat
    MusicRestart,  // the music's beat starts again from 0
    BeatNote,      // a chord tone on the next beat, at a place
    DrivenBlip,    // a short driven chord tone
    Swell,         // a long driven tone over a square
    GlideNote,     // a tone gliding between two chord tones, from the next beat
    NoiseBurst,
};

// Raised by DrumHit; the music plays the hit on its next beat and clears it.
extern std::atomic<bool> drumHitPending;

// Plays an event at a world position. Main thread. With sound off (the profile's audio
// disabled) it does nothing at all and draws no random numbers.
void playSoundEvent(SoundEvent event, Vec3 at = {0, 0, 0});

// The music of beat b, by the scene in gamePhase. Audio thread, under the audio lock.
void musicBeat(int32_t b);

// Frames from a music clock to the next beat: a whole beat when it stands on one.
uint32_t framesToNextBeat(uint32_t clock);

// The pitch of scale degree d (0..13) times 2^octaves (whole octaves; a negative count
// divides).
float degreePitch(int32_t d, int32_t octaves);

}  // namespace skerry
