// The album's launch table: which game each launch index starts and which music step the
// audio callback runs for it, and the engine profile that plugs the album into the engine.
#pragma once
#include <cstdint>

#include "engine/frame/engine_profile.h"

class GameState;

using MusicStep = void (*)(int32_t beat);

struct LaunchEntry {
    // Builds the game; null for the index without one.
    GameState* (*create)();
    // Run on every music beat while the game runs; null for the silent games.
    MusicStep music;
    // The music runs only in this gamePhase; -1 for every phase.
    int32_t musicPhase;
};

constexpr int kLaunchIndexCount = 10;
extern const LaunchEntry launchTable[kLaunchIndexCount];

// The new game of a launch index, or null (the engine then ends with status 2).
GameState* createAlbumGame(int launchIndex);
// The music step of a table for a launch index in a game phase, or null.
MusicStep musicStepFor(const LaunchEntry* table, int count, int launchIndex, int32_t phase);
// The audio callback's music step while a state runs.
void albumMusicBeat(int beat);

// The engine profile of the quillorn program.
EngineProfile albumProfile();
