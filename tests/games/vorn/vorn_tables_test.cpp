// The game's tables as the rules read: every card kind's label, the level it may be dealt
// from, its colour, value, divisor, effect and face; the score target and clicks of each
// level; the colour odds of new cells by level.
#include <algorithm>
#include <set>
#include <string>

#include "games/vorn/vorn.h"
#include "games/vorn/vorn_draw.h"
#include "tests/games/vorn/vorn_fixture.h"

namespace {

using VornTablesTest = VornTest;
using Face = void (*)(const VornCard&, float);

struct KindRow {
    const char* label;
    int32_t minLevel, colour, value, divisor, effect, amount;
    Face face;
};

// Rows 0 to 3 are the fixed cards, never dealt; the others are dealt from their level on.
const KindRow kKinds[36] = {
    {"", 99, 0, 50, 1, 0, 0, vorn::drawFaceAllScore},
    {"", 99, 1, 70, 1, 0, 0, vorn::drawFaceAllScore},
    {"", 99, 2, 9, 1, 0, 0, vorn::drawFaceAllClicks},
    {"", 99, 3, 4, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 0, 1, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 0, 1, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 0, 1, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 2, 0, 1, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 5, 0, 2, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 9, 0, 3, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 1, -2, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 1, 1, 2, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 2, 1, 2, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 4, 1, -3, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 6, 1, 1, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 8, 1, -4, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 10, 1, 3, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 11, 1, -5, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 2, 3, 2, 0, 0, vorn::drawFaceScore},
    {"CLICKS", 2, 2, 1, 3, 0, 0, vorn::drawFaceClicks},
    {"SCORE", 4, 2, 7, 3, 0, 0, vorn::drawFaceScore},
    {"CLICKS", 7, 2, 1, 2, 0, 0, vorn::drawFaceClicks},
    {"SCORE", 11, 2, 9, 2, 0, 0, vorn::drawFaceScore},
    {"SCORE", 0, 3, 4, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 6, 3, 6, 1, 0, 0, vorn::drawFaceScore},
    {"SCORE", 10, 3, 8, 1, 0, 0, vorn::drawFaceScore},
    {"CLEAR ROW", 4, 4, 0, 1, 4, 4, vorn::drawFaceClearRow},
    {"CLICKS", 6, 4, 1, 1, 0, 0, vorn::drawFaceClicks},
    {"SCORE", 8, 4, 9, 1, 0, 0, vorn::drawFaceScore},
    {"DIVERSE COLOURS", 4, -1, 0, 1, 0, 0, vorn::drawFaceDiverse},
    {"CLICK", 8, -1, 0, 1, 0, 0, vorn::drawFaceClick},
    {"HEIGHT", 2, 0, 0, 1, 2, 1, vorn::drawFaceResize},
    {"WIDTH", 3, 0, 0, 1, 1, -1, vorn::drawFaceResize},
    {"HEIGHT", 4, 0, 0, 1, 2, -1, vorn::drawFaceResize},
    {"WIDTH", 6, 0, 0, 1, 1, 1, vorn::drawFaceResize},
    {"DOUBLE", 1, 0, 0, 1, 3, 2, vorn::drawFaceDouble},
};

TEST_F(VornTablesTest, EveryCardKindReadsAsItsRow) {
    for (int32_t k = 0; k < 36; ++k) {
        const VornCardKind& got = VORN_CARD_KINDS[k];
        const KindRow& want = kKinds[k];
        EXPECT_STREQ(got.name, want.label) << "row " << k;
        EXPECT_EQ(got.minLevel, want.minLevel) << "row " << k;
        EXPECT_EQ(got.colour, want.colour) << "row " << k;
        EXPECT_EQ(got.value, want.value) << "row " << k;
        EXPECT_EQ(got.divisor, want.divisor) << "row " << k;
        EXPECT_EQ(got.effectType, want.effect) << "row " << k;
        EXPECT_EQ(got.effectAmount, want.amount) << "row " << k;
        EXPECT_EQ(got.draw, want.face) << "row " << k;
    }
}

TEST_F(VornTablesTest, EachLevelDealsExactlyTheKindsItHasReached) {
    // Into an empty hand nothing clashes: over many deals every kind allowed at the level
    // shows up, and no other.
    for (int32_t level = 0; level < 13; ++level) {
        Vorn game;
        game.level = level;
        game.hand.clear();
        std::set<int32_t> dealt, allowed;
        for (int i = 0; i < 1500; ++i) dealt.insert(game.dealCard().kind);
        for (int32_t k = 0; k < 36; ++k)
            if (kKinds[k].minLevel <= level) allowed.insert(k);
        EXPECT_EQ(dealt, allowed) << "level " << level;
    }
}

TEST_F(VornTablesTest, EachTargetPassesItsLevelAndGrantsTenClicks) {
    const int32_t targets[13] = {160,  320,  480,  800,  1280, 1920,  2720,
                                              3680, 4800, 6080, 7520, 9120, 655360};
    for (int32_t level = 0; level < 12; ++level) {
        for (const int32_t score : {targets[level] - 1, targets[level]}) {
            Vorn game;
            game.level = level;
            game.score = score - 1;
            game.clicksLeft = 5;
            pointAt(game, 5, 5);
            game.previewScore = 1;  // the click brings the score to `score`
            game.previewClicks = 0;
            game.mouseDown(0, 0, 1);
            const bool passed = score >= targets[level];
            EXPECT_EQ(game.level, passed ? level + 1 : level) << "level " << level << ", score " << score;
            EXPECT_EQ(game.clicksLeft, passed ? 14 : 4) << "level " << level << ", score " << score;
        }
    }
    // A new game starts with level 0's clicks.
    Vorn game;
    EXPECT_EQ(game.clicksLeft, 10);
}

TEST_F(VornTablesTest, EachLevelsNewCellsComeInItsColourOdds) {
    for (int32_t level = 0; level <= 12; ++level) {
        // Every draw of 0 to 99 once: each colour comes as often as its percentage.
        int32_t made[5] = {};
        for (uint32_t r = 0; r < 100; ++r) ++made[vornColourFor(r, level)];
        for (int32_t k = 0; k < 5; ++k) {
            EXPECT_EQ(made[k], kColourOddsByLevel[std::min(level, 11)][k]) << "level " << level << " colour " << k;
        }
    }
}

}  // namespace
