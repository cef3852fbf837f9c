// DriftLoom's music: drums, bass and bells while a creature narrates, a pad, melody and
// sweeps that thicken with the idle count while drifting (driftLoomIdleBeats, gamePhase).
#pragma once
#include <cstdint>

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat (from 0 at a capture) while the game runs.
void driftLoomMusicBeat(int32_t beat);
