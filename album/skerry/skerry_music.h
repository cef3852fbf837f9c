// Skerry's music: a chord every sixteen beats, a bass line, voices and drums chosen by the
// scene (gamePhase), and an accented drum for every creature released (skerryDrumFlag).
#pragma once
#include <cstdint>

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat while the game runs.
void skerryMusicBeat(int32_t beat);
