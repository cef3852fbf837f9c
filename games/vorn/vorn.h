// Vorn: a 10 x 10 board of five colours under a row of cards that change the rules. The
// player moves a click area over the board with the mouse; a left click removes the cells
// under it, scores them by the cards in play and costs one click of a budget. After every
// click the row of cards moves on by one; score targets raise the level, which brings
// other cards and colour odds. The game never ends by itself: with no clicks left the
// board stays as it is until the player leaves with Escape.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "engine/frame/frame.h"
#include "games/vorn/vorn_board.h"
#include "games/vorn/vorn_cards.h"

constexpr int32_t kVornLevelCount = 13;  // levels 0..12
constexpr int32_t kVornLastLevel = kVornLevelCount - 1;
// The score that passes each level; the last entry belongs to the last level.
extern const int32_t VORN_LEVEL_TARGETS[kVornLevelCount];
// Clicks granted on reaching each level, and for level 0 at the start.
extern const int32_t VORN_LEVEL_CLICKS[kVornLevelCount];

constexpr int32_t kVornHandSize = 6;
constexpr float kVornCardSpacing = 4.4f;
// The board's lower-left corner in the 22 x 14 layout.
constexpr float kVornBoardX = 6, kVornBoardY = 4;
constexpr float kVornLayoutWidth = 22, kVornLayoutHeight = 14;

extern const char* const kVornTitle;

class Vorn : public GameState {
public:
    Vorn();
    ~Vorn() override;
    void update() override;
    void draw() override;
    void mouseDown(float x, float y, uint8_t button) override;
    void mouseMove(float x, float y, float dx, float dy) override;

    // Places the area at the pointer and computes what a click there would give.
    void evaluateClick();
    // Applies the last evaluation: score, clicks and the removal from the board.
    void applyClick();
    // After a click: the oldest card drops out, the row moves left, one is dealt.
    void cycleHand();
    // A new inactive card at the right end that obeys the level and the hand.
    VornCard dealCard();
    // The cells the click area covers.
    VornArea area() const;

    VornBoard cells;
    std::vector<VornCard> hand;  // oldest (leftmost) first
    VornCard fixedCards[kVornFixedKinds];
    float pointerX = 0, pointerY = 0;        // layout units, y from the bottom
    int32_t cursorCol = -1, cursorRow = -1;  // -1 until the first mouse motion
    int32_t areaWidth = 3, areaHeight = 3;
    int32_t level = 0;
    int32_t clicksLeft = 0;
    int32_t previewScore = 0, previewClicks = 0;
    int32_t clicksMade = 0;
    int32_t bestClick = 0;
    std::set<int32_t> rowsToClear;

private:
    void changeArea(const VornCard& card, int32_t direction);
};

// What the score panel shows as the average: 0 before the first click.
double vornAverage(int32_t score, int32_t clicksMade);
