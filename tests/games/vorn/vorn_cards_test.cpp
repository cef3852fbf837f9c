// Every card kind's rule over a mix of cells, the fixed cards over one-colour areas, and
// the clash test that keeps the hand sane.
#include <vector>

#include "games/vorn/vorn_cards.h"
#include "tests/games/vorn/vorn_fixture.h"

namespace {

using VornCardsTest = VornTest;

struct Result {
    int32_t score, clicks;
};

Result evaluate(int32_t kind, const std::vector<int32_t>& colours) {
    VornCard card;
    card.kind = kind;
    card.count = 99;
    for (int32_t& n : card.counts) n = 99;
    card.info().reset(card);
    for (int32_t colour : colours) {
        VornCell cell;
        cell.colour = colour;
        card.info().onCell(card, cell);
    }
    return {card.info().score(card), card.info().clicks(card)};
}

std::vector<int32_t> cellsOf(int32_t blue, int32_t red, int32_t green, int32_t yellow, int32_t magenta) {
    std::vector<int32_t> colours;
    const int32_t counts[] = {blue, red, green, yellow, magenta};
    for (int32_t colour = 0; colour < 5; ++colour) colours.insert(colours.end(), counts[colour], colour);
    return colours;
}

TEST_F(VornCardsTest, EveryKindScoresAMixOfCellsByItsRule) {
    // 3 blue, 2 red, 5 green, 1 yellow, 2 magenta.
    const std::vector<int32_t> mix = cellsOf(3, 2, 5, 1, 2);
    const Result expected[36] = {
        {0, 0},   {0, 0},  {0, 0},  {4, 0},                     // fixed: all blue, red, green; yellow x4
        {3, 0},   {3, 0},  {3, 0},  {3, 0},  {6, 0},  {9, 0},   // blue x1 x1 x1 x1 x2 x3
        {-4, 0},  {4, 0},  {4, 0},  {-6, 0}, {2, 0},  {-8, 0}, {6, 0}, {-10, 0},  // red
        {6, 0},   {0, 1},  {7, 0},  {0, 2},  {18, 0},           // green: 5/2 x3, clicks 5/3, 5/3 x7, clicks 5/2, 5/2 x9
        {4, 0},   {6, 0},  {8, 0},                              // yellow
        {0, 0},   {0, 2},  {18, 0},                             // clear row, magenta clicks, magenta x9
        {10, 0},  {0, 1},                                       // five colours; one click
        {0, 0},   {0, 0},  {0, 0},  {0, 0},  {0, 0},            // resizes and double act through their effect
    };
    for (int32_t kind = 0; kind < 36; ++kind) {
        const Result r = evaluate(kind, mix);
        EXPECT_EQ(r.score, expected[kind].score) << "kind " << kind;
        EXPECT_EQ(r.clicks, expected[kind].clicks) << "kind " << kind;
    }
}

TEST_F(VornCardsTest, FixedCardsPayOnlyForAnAreaOfOneColour) {
    struct Case {
        std::vector<int32_t> cells;
        Result blue, red, green, yellow;
    };
    const Case cases[] = {
        {cellsOf(9, 0, 0, 0, 0), {50, 0}, {0, 0}, {0, 0}, {0, 0}},
        {cellsOf(0, 9, 0, 0, 0), {0, 0}, {70, 0}, {0, 0}, {0, 0}},
        {cellsOf(0, 0, 9, 0, 0), {0, 0}, {0, 0}, {0, 9}, {0, 0}},
        {cellsOf(0, 0, 0, 6, 0), {0, 0}, {0, 0}, {0, 0}, {24, 0}},
        {cellsOf(8, 1, 0, 0, 0), {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Result got[4] = {evaluate(0, c.cells), evaluate(1, c.cells), evaluate(2, c.cells),
                               evaluate(3, c.cells)};
        const Result want[4] = {c.blue, c.red, c.green, c.yellow};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got[k].score, want[k].score) << "fixed card " << k << " over " << c.cells.size();
            EXPECT_EQ(got[k].clicks, want[k].clicks) << "fixed card " << k;
        }
    }
}

TEST_F(VornCardsTest, DiverseColoursScoresByTheNumberOfColoursSeen) {
    const struct {
        std::vector<int32_t> cells;
        int32_t score;
    } cases[] = {
        {cellsOf(9, 0, 0, 0, 0), 0}, {cellsOf(4, 5, 0, 0, 0), 1}, {cellsOf(1, 0, 1, 0, 7), 3},
        {cellsOf(1, 1, 1, 1, 0), 6}, {cellsOf(1, 1, 1, 1, 1), 10}, {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(29, c.cells).score, c.score) << c.cells.size();
}

TEST_F(VornCardsTest, ClashesKeepOutCopiesOppositeResizesCrossedColoursAndTwoPenalties) {
    struct Case {
        int32_t held, candidate;
        bool clash;
    };
    const Case cases[] = {
        {4, 4, true},     // the same row
        {4, 5, false},    // two copies of blue +1 from different rows
        {10, 11, true},   // red -2 against red +2
        {11, 10, true},
        {11, 12, false},  // red +2 and red +2
        {10, 13, true},   // two penalties
        {10, 4, false},   // a penalty and another colour's bonus
        {34, 32, true},   // width +1 against width -1
        {31, 33, true},   // height +1 against height -1
        {31, 34, false},  // height and width
        {35, 31, false},  // double and a resize
        {26, 35, false},
        {31, 4, false},   // an effect held says nothing about a plain card
        {4, 31, false},   // nor a plain card about an effect
        {10, 31, false},
        {29, 30, false},  // the two colourless cards
        {27, 28, false},  // magenta clicks and magenta score
    };
    for (const Case& c : cases) {
        VornCard held;
        held.kind = c.held;
        EXPECT_EQ(cardsConflict(held, c.candidate), c.clash) << c.held << " vs " << c.candidate;
    }
}

}  // namespace
