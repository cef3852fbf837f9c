// VantryBoiler's music: drums, melody, bass and sample hits that follow the stage and the
// counters the game's rules set (vantryStage, vantryDrumBeats, vantryTraceTicks).
#pragma once
#include <cstdint>

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat (from 0) while the game runs.
void vantryBoilerMusicBeat(int32_t beat);
// A melody note as semitones above the lowest, or -1 for a rest. Audio thread.
int32_t pickVantryNote();
