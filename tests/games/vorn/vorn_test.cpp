// The game: a new game's board and hand, the click area at the pointer, the preview, a
// click's score, clicks and levels, the row of cards moving on, and the panel's texts.
#include <algorithm>
#include <memory>

#include "games/vorn/vorn.h"
#include "games/vorn/vorn_draw.h"
#include "tests/games/vorn/vorn_fixture.h"
#include "engine/gfx/screen.h"

namespace {

using VornGameTest = VornTest;

// Checks what must hold of a hand after any number of clicks.
void expectSaneHand(const Vorn& game) {
    ASSERT_EQ(game.hand.size(), 6u);
    // The area starts at 3 x 3, and only active width and height cards change it, by their effect
    // amounts. The effects count takes in every effect card; the negatives count takes only plain
    // cards with a value below zero.
    int32_t effects = 0, negatives = 0, width = 3, height = 3;
    for (size_t i = 0; i < game.hand.size(); ++i) {
        const VornCard& card = game.hand[i];
        const VornCardKind& k = card.info();
        // Only the middle four positions, 1 to 4, are active, so the cards at 0 and 5 never count.
        EXPECT_EQ(card.active, i >= 1 && i <= 4) << "card " << i;
        // Cards sit 4.4 layout units apart, so position 5 lands at 22, the full width of the 22 x
        // 14 layout.
        EXPECT_NEAR(card.x, static_cast<float>(i) * 4.4f, 1e-4f);
        EXPECT_LE(k.minLevel, game.level);
        effects += k.effectType != kEffectNone;
        negatives += k.effectType == kEffectNone && k.value < 0;
        // Each card is compared with all earlier ones, so any kind that appears twice in the hand
        // fails.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(game.hand[j].kind, card.kind) << "two copies of a row";
        if (card.active && k.effectType == kEffectWidth) width += k.effectAmount;
        if (card.active && k.effectType == kEffectHeight) height += k.effectAmount;
    }
    EXPECT_LE(effects, 2);
    EXPECT_LE(negatives, 1);
    EXPECT_EQ(game.areaWidth, width);
    EXPECT_EQ(game.areaHeight, height);
}

TEST_F(VornGameTest, ANewGameDealsSixCardsOverAFullBoardAtRest) {
    Vorn game;
    expectSaneHand(game);
    EXPECT_FLOAT_EQ(game.hand.back().x, 22);
    for (const VornCard& card : game.hand) EXPECT_FLOAT_EQ(card.y, 2);
    // The four fixed cards are kinds 0 to 3, all in one column at x 19.5 and stacked 1.5 apart
    // downward from y 10.
    const float fixedY[] = {10, 8.5f, 7, 5.5f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(game.fixedCards[k].kind, k);
        EXPECT_TRUE(game.fixedCards[k].active);
        EXPECT_FLOAT_EQ(game.fixedCards[k].x, 19.5f);
        EXPECT_FLOAT_EQ(game.fixedCards[k].y, fixedY[k]);
    }
    for (const VornCell& cell : game.cells) {
        EXPECT_EQ(cell.fallOffset, 0.0f);
        EXPECT_NE(cell.colour, 4) << "no magenta on level 0";
    }
    // There has been no motion yet, so no cell is under the pointer and both cursor coordinates
    // are -1.
    EXPECT_EQ(game.cursorCol, -1);
    EXPECT_EQ(game.cursorRow, -1);
    EXPECT_EQ(game.clicksLeft, 10);
    EXPECT_EQ(game.level, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.beatsPerMinute(), 180);
    EXPECT_FALSE(game.escape());
}

TEST_F(VornGameTest, ClicksThatCannotPlayChangeNothing) {
    struct Case {
        const char* what;
        bool moved;
        uint8_t button;
        int32_t clicksLeft;
    };
    // Each case blocks a click for one reason: the cursor is still -1 because nothing has moved,
    // the button is not 1, or no clicks are left.
    const Case cases[] = {
        {"before any motion", false, 1, 10},
        {"right button", true, 3, 10},
        {"middle button", true, 2, 10},
        {"no clicks left", true, 1, 0},
    };
    for (const Case& c : cases) {
        Vorn game;
        if (c.moved) pointAt(game, 4, 4);
        game.clicksLeft = c.clicksLeft;
        // The board is copied so that any fall offset a click might set can be compared cell by
        // cell across all 100 cells of the 10 x 10 board.
        const VornBoard before = game.cells;
        const int32_t firstKind = game.hand.front().kind;
        game.mouseDown(400, 300, c.button);
        EXPECT_EQ(game.clicksMade, 0) << c.what;
        EXPECT_EQ(game.score, 0) << c.what;
        EXPECT_EQ(game.clicksLeft, c.clicksLeft) << c.what;
        EXPECT_EQ(game.hand.front().kind, firstKind) << c.what;
        for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(game.cells[i].fallOffset, before[i].fallOffset) << c.what;
    }
}

TEST_F(VornGameTest, TheAreaFollowsThePointerAndStaysOnTheBoard) {
    struct Case {
        int32_t width, height;
        float px, py;  // pointer in layout units
        int32_t col, row;
        VornArea area;
    };
    // The ends c1 and r1 are exclusive, so a 3-wide area at column 5 covers columns 4, 5 and 6 as
    // {4, 7}. Near an edge the cursor itself is clamped, not only the area. With a 3 x 3 area, the
    // pointer at 0,0 puts the cursor on 1,1, and the column can never pass 8.
    const Case cases[] = {
        {3, 3, 11.2f, 8.7f, 5, 4, {4, 7, 3, 6}},
        {4, 2, 11.2f, 8.7f, 5, 4, {3, 7, 3, 5}},   // even sizes: the extra column left, row below
        {2, 4, 11.2f, 8.7f, 5, 4, {4, 6, 2, 6}},
        {3, 3, 0, 0, 1, 1, {0, 3, 0, 3}},          // left of and below the board
        {4, 4, 2, 1, 2, 2, {0, 4, 0, 4}},
        {3, 3, 22, 14, 8, 8, {7, 10, 7, 10}},      // right of and above it
        {4, 2, 21, 13, 8, 9, {6, 10, 8, 10}},
        {2, 2, 16.9f, 13.9f, 9, 9, {8, 10, 8, 10}},
    };
    for (const Case& c : cases) {
        Vorn game;
        game.areaWidth = c.width;
        game.areaHeight = c.height;
        // mouseMove takes pixels. Scaling by the screen size over 22 and 14 turns the case's
        // layout units into pixels, and pointerX and pointerY must convert them back.
        game.mouseMove(c.px * screenWidth / 22, c.py * screenHeight / 14, 0, 0);
        EXPECT_NEAR(game.pointerX, c.px, 1e-4f);
        EXPECT_NEAR(game.pointerY, c.py, 1e-4f);
        EXPECT_EQ(game.cursorCol, c.col) << c.width << "x" << c.height << " at " << c.px;
        EXPECT_EQ(game.cursorRow, c.row) << c.width << "x" << c.height << " at " << c.py;
        const VornArea a = game.area();
        EXPECT_EQ(a.c0, c.area.c0);
        EXPECT_EQ(a.c1, c.area.c1);
        EXPECT_EQ(a.r0, c.area.r0);
        EXPECT_EQ(a.r1, c.area.r1);
    }
}

TEST_F(VornGameTest, AWidthAndAHeightCardMakeAFourByTwoArea) {
    Vorn game;
    // Only positions 1 to 4 are active here, and between them they turn the 3 x 3 area into 4 x 2.
    setHand(game, {4, 34, 33, 5, 6, 23});
    pointAt(game, 5, 5);
    EXPECT_EQ(game.areaWidth, 4);
    EXPECT_EQ(game.areaHeight, 2);
    const VornArea a = game.area();
    // This follows the even-size placement: columns run from cursor - 2 to cursor + 1, and rows
    // from cursor - 1 to the cursor's own row.
    EXPECT_EQ(a.c0, game.cursorCol - 2);
    EXPECT_EQ(a.c1 - 1, game.cursorCol + 1);
    EXPECT_EQ(a.r0, game.cursorRow - 1);
    EXPECT_EQ(a.r1 - 1, game.cursorRow);
}

TEST_F(VornGameTest, ThePreviewAddsTheActiveCardsAndTheFixedOnes) {
    struct Case {
        const char* what;
        std::initializer_list<int32_t> hand;
        int32_t score, clicks;
    };
    // Nine blue cells under the area.
    const Case cases[] = {
        {"blue +1 and the all-blue card", {23, 4, 18, 11, 29, 10}, 9 + 50, 0},
        {"doubled", {23, 4, 35, 11, 18, 10}, 2 * (9 + 50), 0},
        {"the inactive ends do not count", {9, 18, 11, 23, 29, 9}, 50, 0},
        {"a click card", {4, 30, 18, 11, 23, 10}, 50, 1},
        {"diverse sees one colour", {4, 29, 18, 11, 23, 10}, 50, 0},
    };
    // In these cases, 50 comes with or without card 4, and 59 comes when card 4 is active. The
    // doubled case turns that same 59 into 118, and with card 30 active the preview also counts
    // one click.
    for (const Case& c : cases) {
        Vorn game;
        paintBoard(game, 0);
        setHand(game, c.hand);
        pointAt(game, 5, 5);
        EXPECT_EQ(game.previewScore, c.score) << c.what;
        EXPECT_EQ(game.previewClicks, c.clicks) << c.what;
        // None of these hands collects a row.
        EXPECT_TRUE(game.rowsToClear.empty()) << c.what;
    }
}

TEST_F(VornGameTest, ACollectedRowLetsTheHandSeeTheWholeRowButNotTheFixedCards) {
    Vorn game;
    paintBoard(game, 1);  // red, so the all-red fixed card would notice other colours
    setHand(game, {4, 26, 29, 18, 30, 5});
    // The area will be columns 4..6, rows 4..6; a magenta cell in its row 5, and the other
    // two colours only outside it in that row; a green in row 4 only outside the area.
    game.cells[vornSlot(5, 5)].colour = 4;
    game.cells[vornSlot(0, 5)].colour = 0;
    game.cells[vornSlot(9, 5)].colour = 3;
    game.cells[vornSlot(9, 4)].colour = 2;
    pointAt(game, 5, 5);
    // The magenta cell inside the area in row 5 makes row 5 the one collected row. The green cell
    // in row 4 stays outside.
    EXPECT_EQ(game.rowsToClear, (std::set<int32_t>{5}));
    // Diverse sees red, magenta, blue and yellow: 6; green +3 per 2 sees none; the all-red
    // fixed card sees only the area, where the magenta cell spoils it.
    EXPECT_EQ(game.previewScore, 6);
    // Card 30 is the click card from the preview cases, and it supplies this one click.
    EXPECT_EQ(game.previewClicks, 1);

    game.cells[vornSlot(2, 5)].colour = 2;
    // Changing a cell does not refresh the preview on its own. evaluateClick recomputes it without
    // any pointer motion.
    game.evaluateClick();
    EXPECT_EQ(game.previewScore, 10) << "a collected row brings in the last colour";
}

TEST_F(VornGameTest, AClickScoresItsPreviewRemovesTheAreaAndCostsOneClick) {
    Vorn game;
    paintBoard(game, 0);
    setHand(game, {23, 4, 18, 11, 29, 10});
    pointAt(game, 5, 5);
    game.mouseDown(0, 0, 1);
    // The hand and board match the first preview case, so the click scores that preview of 59
    // exactly.
    EXPECT_EQ(game.score, 59);
    EXPECT_EQ(game.bestClick, 59);
    EXPECT_EQ(game.clicksMade, 1);
    EXPECT_EQ(game.clicksLeft, 9);
    for (int32_t col = 0; col < 10; ++col) {
        for (int32_t row = 0; row < 10; ++row) {
            const float offset = game.cells[vornSlot(col, row)].fallOffset;
            // The area at columns 4 to 6, rows 4 to 6 is removed. Every cell from row 4 upward in
            // those columns falls by the area's height of 3.
            const bool dropped = col >= 4 && col <= 6 && row >= 4;
            EXPECT_EQ(offset, dropped ? 3.0f : 0.0f) << col << "," << row;
        }
    }
    // The row moved on: the evaluation after it already sees the new hand and board.
    EXPECT_EQ(game.hand[0].kind, 4);
    EXPECT_FALSE(game.hand[0].active);
    EXPECT_TRUE(game.hand[4].active);
    EXPECT_EQ(game.hand[4].kind, 10);
    ASSERT_EQ(game.hand.size(), 6u);
    EXPECT_FLOAT_EQ(game.hand[0].x, 0);
    EXPECT_FLOAT_EQ(game.hand[5].x, 22);
    EXPECT_FALSE(game.hand[5].active);

    // Sixteen updates are enough to settle every fall offset back to 0.
    for (int i = 0; i < 16; ++i) game.update();
    for (const VornCell& cell : game.cells) EXPECT_EQ(cell.fallOffset, 0.0f);
}

TEST_F(VornGameTest, ClicksFromTheCardsAreAddedBeforeTheClickIsPaid) {
    Vorn game;
    paintBoard(game, 2);  // all green: the fixed card gives 9 clicks
    setHand(game, {4, 5, 6, 23, 18, 10});
    pointAt(game, 5, 5);
    game.clicksLeft = 1;
    EXPECT_EQ(game.previewClicks, 9);
    // Overriding the preview proves that mouseDown uses the stored previewClicks: 1 + 2 - 1 leaves
    // 2 clicks.
    game.previewClicks = 2;
    game.mouseDown(0, 0, 1);
    EXPECT_EQ(game.clicksLeft, 2);
}

TEST_F(VornGameTest, NegativeClicksLowerTheScoreButNeverTheBestClick) {
    Vorn game;
    paintBoard(game, 1);
    game.cells[vornSlot(5, 5)].colour = 0;  // eight red cells and no all-red bonus
    setHand(game, {4, 10, 18, 23, 30, 5});
    pointAt(game, 5, 5);
    ASSERT_EQ(game.previewScore, -16);
    game.mouseDown(0, 0, 1);
    EXPECT_EQ(game.score, -16);
    // bestClick starts at 0 and a score of -16 never replaces it. The click card's +1 pays for the
    // click, so 10 clicks remain.
    EXPECT_EQ(game.bestClick, 0);
    EXPECT_EQ(game.clicksLeft, 10);
}

TEST_F(VornGameTest, ScoreTargetsRaiseTheLevelAndGrantClicks) {
    struct Case {
        int32_t level, scoreBefore, preview;
        int32_t levelAfter, clicksAfter;  // from 10 clicks left
    };
    // Each target passed adds a level and 10 clicks on top of the 10 - 1 left after paying. A
    // preview of 159 stays at level 0 with 9 clicks, while 160 reaches level 1 with 19. A total of
    // 500 passes three targets for 39, and 9120 from level 10 passes two for 29.
    const Case cases[] = {
        {0, 0, 159, 0, 9},
        {0, 0, 160, 1, 19},
        {0, 150, 350, 3, 39},  // 160, 320 and 480 at once
        {3, 700, -100, 3, 9},
        {10, 9000, 120, 12, 29},
        // The last level has nowhere to go: it stays, however high the score.
        {11, 9000, 700000, 12, 19},
        {12, 655000, 1000, 12, 9},
        {12, 2000000000, 0, 12, 9},
    };
    for (const Case& c : cases) {
        Vorn game;
        game.level = c.level;
        game.score = c.scoreBefore;
        pointAt(game, 5, 5);
        game.previewScore = c.preview;
        game.previewClicks = 0;
        game.mouseDown(0, 0, 1);
        EXPECT_EQ(game.level, c.levelAfter) << "from " << c.scoreBefore << " + " << c.preview;
        EXPECT_EQ(game.clicksLeft, c.clicksAfter) << "from " << c.scoreBefore << " + " << c.preview;
        // Cards dealt after a rise must also be allowed at the new level.
        for (const VornCard& card : game.hand) EXPECT_LE(card.info().minLevel, game.level);
    }
}

TEST_F(VornGameTest, TheHandStaysSaneThroughEveryLevel) {
    Vorn game;
    // Setting the score to click * 25 climbs through every level. The two modular sequences sweep
    // the pointer over x 0..1279 and y 0..719 pixels, so the area is checked at many positions.
    for (int32_t click = 0; click < 400; ++click) {
        game.clicksLeft = 5;
        game.score = click * 25;  // passes every target up to the last level
        game.mouseMove(static_cast<float>(click * 37 % 1280), static_cast<float>(click * 53 % 720), 0, 0);
        game.mouseDown(0, 0, 1);
        for (int i = 0; i < 3; ++i) game.update();
        expectSaneHand(game);
        const VornArea a = game.area();
        ASSERT_TRUE(a.c0 >= 0 && a.c1 <= 10 && a.r0 >= 0 && a.r1 <= 10) << "click " << click;
        // The loop stops at the first failing click so one fault is not reported hundreds of
        // times.
        if (HasFailure()) return;
    }
    EXPECT_EQ(game.level, 12);
}

TEST_F(VornGameTest, ThePanelsAverageIsZeroBeforeTheFirstClick) {
    struct Case {
        int32_t score, clicks;
        const char* text;
    };
    const Case cases[] = {{0, 0, "Average: 0.0"},  {500, 0, "Average: 0.0"},
                          {100, 3, "Average: 33.3"}, {-5, 2, "Average: -2.5"},
                          {59, 1, "Average: 59.0"}};
    // The average divides score by clicks to one decimal place and shows 0.0 whenever clicks is 0,
    // whatever the score: 100 over 3 gives 33.3, and -5 over 2 gives -2.5.
    for (const Case& c : cases) EXPECT_EQ(vorn::averageText(c.score, c.clicks), c.text);
}

TEST_F(VornGameTest, FacesAndPreviewShowSignedValues) {
    EXPECT_EQ(vorn::signedValue(3), "+3");
    EXPECT_EQ(vorn::signedValue(-2), "-2");
    // Zero has no sign.
    EXPECT_EQ(vorn::signedValue(0), "0");
    EXPECT_EQ(vorn::previewText(59, 0), "59");
    EXPECT_EQ(vorn::previewText(-18, 0), "-18");
    // Clicks in a preview are appended, signed, in angle brackets; zero clicks adds nothing.
    EXPECT_EQ(vorn::previewText(12, 9), "12 <+9>");
}

}  // namespace
