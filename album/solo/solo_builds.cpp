/*
 * Defines the two single-game builds: each pairs a launch index with a factory that makes its game
 * without the loading card, plus the title, four colours and figure line strip that the title
 * screen draws.
 */
#include "album/solo/solo_builds.h"

#include "album/drift_loom/drift_loom.h"
#include "album/vantry_boiler/vantry_boiler.h"

namespace {

GameState* newDriftLoom() { return new DriftLoom(false); }
GameState* newVantryBoiler() { return new VantryBoiler(false); }

}  // namespace

const SoloBuild driftLoomBuild{
    5,
    newDriftLoom,
    "the loom of drift",
    {0.8f, 0.8f, 0.8f, 1},
    {0.9f, 0.7f, 1, 1},
    {0.8f, 0.8f, 0.8f, 0.7f},
    {0.8f, 0.8f, 0.8f, 0.6f},
    {{-60, 0}, {-90, 60}, {-40, 40}, {-10, 70}, {-20, 100}, {-30, 120}, {10, 80}, {20, 20},
     {40, 70}, {60, 0}},
};

const SoloBuild vantryBoilerBuild{
    0,
    newVantryBoiler,
    "stoke the vantry boilers",
    {1, 0.8f, 0.7f, 1},
    {0.9f, 0.7f, 1, 1},
    {1, 0.7f, 0.8f, 0.7f},
    {0.9f, 0.7f, 1, 0.6f},
    {{-90, 30}, {40, 90}, {10, 120}, {-30, 0}, {90, 30}},
};
