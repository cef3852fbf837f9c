// The frame's screens around a game: the title (appMode 0) and game over (appMode 2, over
// the finished game, which stays alive beneath until the screen is left), their keys,
// and the scores the program keeps while it runs (nothing is saved).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/scorchpile/scorchpile.h"

namespace scorchpile {

constexpr int32_t kGameOverMode = 2;

// The score of the game that ended last, and the games started in this run; the best
// score of the games left so far is the engine's bestScore.
extern int32_t lastScore;
extern int32_t gamesPlayed;
void resetScreenState();

// One centred line of a screen: `drop` pixels below the line before it.
struct ScreenLine {
    std::string text;
    float drop;
    Colour colour;
    float scale, lineWidth;
};
const std::vector<ScreenLine>& titleLines();
// The best line only from the second game on, with "Previous " when the game that just
// ended beat the earlier best.
std::vector<ScreenLine> gameOverLines(int32_t last, int32_t best, int32_t played);

// The screen of the current appMode; game over draws the finished game beneath.
void drawScreen();
// Keys on the screens: Return or "z" on the title starts a game, "z" after a game goes
// back to the title. Escape is the engine's: it quits from both.
void screenKey(int32_t key, int32_t unicode);

}  // namespace scorchpile
