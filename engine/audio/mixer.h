// The mixer as games see it: notes, the effect mix they choose, the scope ring they can
// draw and the music clock. Its voices and delay line are in mixer_local.h.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/audio/note.h"
#include "engine/audio/stereo_frame.h"

// Starts a voice for the note in the first free slot, or on the overflow list. Games on
// the main thread, and the music hooks on the audio thread; takes the audio lock. Starts
// nothing while the mixer is not running.
void playNote(const Note& note);

// Three levels per delay-line tap (forward, double-speed, reverse): output, send, feedback.
struct MixPreset {
    float level[9];
};
extern const MixPreset menuMixPreset;
// A game's constructor chooses the preset its sound eases toward; leaveState returns to
// menuMixPreset. Takes the audio lock.
void setMixTarget(const MixPreset* preset);

constexpr int kScopeLength = 5000;
// The last output frames, a ring whose newest frame is at scopeIndex. The audio thread
// writes it; games read it on the main thread under the audio lock.
extern StereoFrame scopeRing[kScopeLength];
extern int32_t scopeIndex;
// Output frames since the last reset (startGame's kSfxRestartMusic); read-only to games.
extern std::atomic<uint32_t> musicClock;

// Whether a game's music step runs (the stateMusicBeat hook) rather than the idle one:
// the frame sets it under the audio lock whenever what it shows changes, so audio needs
// nothing of the frame's. Read by the audio callback, so a single word and atomic.
extern std::atomic<bool> stateMusicRuns;

// Whether the mixer runs: false without a sound card, or with the profile's audio off,
// when notes start nothing.
bool audioRunning();

// The tempo engines (lanterndrone, ferrite, vorn, scorchpile): bpm beats per minute make
// the music beat 2646000 / bpm output frames, the quantise grid half a beat and the tick
// runner's beat the same length as the music's, all at once under the audio lock.
// initAudio sets the profile's tempo and startGame the game's (beatsPerMinute). A tempo
// of 0 or less changes nothing; above 1323000 the beat is held at 2 frames. Main thread.
void setTempo(int32_t bpm);
// Audio keeps two beats. The tick runner's beat in samples (beatLength, the game clock
// between GameState::beat calls) and the music beat (musicBeatFrames, output frames
// between music steps) are one length wherever a tempo sets them; without a tempo each
// is the program's fixed length, and those differ by design: skerry's and vexillon's
// games tick on 11025 while their music steps run on 7350 and 14700.
// beatLength: the installed tickBeatLength (startGame without a tempo), or the tempo's
// once setTempo runs, so the ticks keep the music's beat. Main thread.
extern uint32_t beatLength;
// Puts beatLength back to the installed tickBeatLength; startGame of a program without a
// tempo and resetEngineState call it.
void resetBeatLength();
// The tempo set last; 0 without one (the album's fixed beat).
int32_t currentTempo();
// Output frames per music beat and of the grid quantised notes start on: the profile's
// fixed lengths, or from the tempo. Any thread.
uint32_t musicBeatFrames();
uint32_t quantiseFrames();

// A gain on the whole output after the delay line (each channel truncated), read at the
// start of every stretch the mixer renders (up to 1024 frames): 1 leaves the output as
// it is. An atomic word: any thread, no lock. vexillon fades its ending with it.
void setOutputGain(float gain);
float outputGain();

// Offline rendering, for tests and tools: resetAudioState puts every piece of audio state
// to its start value and marks the mixer running without a device; renderAudio then
// renders frames as the device callback does for one buffer (mixFrames, then the mix
// levels eased once). Both take the audio lock.
void resetAudioState();
void renderAudio(StereoFrame* out, int frames);
