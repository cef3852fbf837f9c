// The board: colour odds by level (the last row beyond the table), the fall of a cell,
// and the two removals with the moves, fall offsets and refills they make.
#include <random>
#include <set>
#include <vector>

#include "games/vorn/vorn_board.h"
#include "tests/games/vorn/vorn_fixture.h"

namespace {

using VornBoardTest = VornTest;

// r is a draw in 0..99, walked through the level's cumulative odds. At level 0 that gives 0 to 39
// → colour 0, 40 to 69 → 1, 70 to 94 → 2 and 95 to 99 → 3.
TEST_F(VornBoardTest, DrawsPickColoursByTheOddsOfTheLevel) {
    struct Case {
        uint32_t r;
        int32_t level, colour;
    };
    const Case cases[] = {
        {0, 0, 0},   {39, 0, 0},  {40, 0, 1},  {69, 0, 1},  {70, 0, 2},   {94, 0, 2},
        {95, 0, 3},  {99, 0, 3},  {74, 1, 1},  {75, 1, 2},  {98, 3, 3},   {99, 3, 4},
        {96, 4, 3},  {97, 4, 4},  {94, 11, 3}, {95, 11, 4}, {54, 11, 1},  {55, 11, 2},
        // Level 12 and beyond have no row of their own: they keep the last level's odds.
        {29, 12, 0}, {30, 12, 1}, {95, 12, 4}, {95, 40, 4}, {55, 40, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vornColourFor(c.r, c.level), c.colour) << "r " << c.r << " level " << c.level;
    }
    // Each row sums to exactly 100, so every r from 0 to 99 lands on a colour.
    for (const auto& row : VORN_COLOUR_ODDS) {  // each row sums to 100
        int32_t sum = 0;
        for (int32_t p : row) sum += p;
        EXPECT_EQ(sum, 100);
    }
}

TEST_F(VornBoardTest, TheFirstLevelsMakeNoMagentaAndEveryLevelMakesItsOddsExactly) {
    // Every r from 0 to 99 is tried, so the count per colour must equal the row's odds exactly.
    // Level 12 is checked against row 11.
    for (int32_t level = 0; level <= 12; ++level) {
        int32_t made[5] = {};
        for (uint32_t r = 0; r < 100; ++r) ++made[vornColourFor(r, level)];
        const int32_t row = level < 12 ? level : 11;
        for (int32_t k = 0; k < 5; ++k) {
            EXPECT_EQ(made[k], kColourOddsByLevel[row][k]) << "level " << level << " colour " << k;
        }
        if (level <= 2) {
            EXPECT_EQ(made[4], 0);
        }
    }
}

TEST_F(VornBoardTest, EachNewCellTakesOneDrawAndAFilledBoardRestsInSlotOrder) {
    // A reference generator with the same seed replays the draws. Each slot in turn must take one
    // draw, reduced mod 100, at level 0.
    std::mt19937 reference(77);
    rng.seed(77);
    VornBoard cells;
    fillBoard(cells);
    for (int32_t slot = 0; slot < 100; ++slot) {
        EXPECT_EQ(cells[slot].colour, vornColourFor(reference() % 100, 0)) << slot;
        EXPECT_EQ(cells[slot].fallOffset, 0.0f);
    }
}

TEST_F(VornBoardTest, ACellFallsAFifthOfARowATickAndStopsAtItsSlot) {
    struct Case {
        float start;
        int32_t ticks;
        float end;
    };
    // A fall takes 0.2 a tick and clamps at 0. So 1 becomes 0.6 after two ticks, 3.6 becomes 3.0
    // after three, and 0.1 goes straight to 0. A negative offset is left where it is.
    const Case cases[] = {{0, 5, 0}, {0.1f, 1, 0}, {0.2f, 1, 0}, {1, 2, 0.6f}, {1, 6, 0},
                          {3.6f, 3, 3.0f}, {3.6f, 30, 0}, {-0.5f, 3, -0.5f}};
    for (const Case& c : cases) {
        VornCell cell;
        cell.fallOffset = c.start;
        for (int32_t i = 0; i < c.ticks; ++i) cell.fall();
        EXPECT_NEAR(cell.fallOffset, c.end, 1e-5f) << c.start << " after " << c.ticks;
        if (c.end == 0) {
            EXPECT_EQ(cell.fallOffset, 0.0f) << "settles exactly";
        }
    }
}

// A board whose cells can be told apart by their fall offsets: slot i starts at i / 1000.
VornBoard markedBoard() {
    // Colours repeat i % 5, and the offsets of i / 1000 mark where each cell started.
    VornBoard cells;
    for (int32_t i = 0; i < 100; ++i) {
        cells[i].colour = i % 5;
        cells[i].fallOffset = static_cast<float>(i) / 1000;
    }
    return cells;
}

// This is the offset an untouched cell keeps at that column and row of a marked board.
float mark(int32_t column, int32_t row) { return static_cast<float>(vornSlot(column, row)) / 1000; }

TEST_F(VornBoardTest, RemovingTheAreaDropsTheCellsAboveAndRefillsTheTop) {
    struct Case {
        VornArea area;
    };
    const Case cases[] = {
        {{2, 5, 7, 10}},  // top row 9: nothing moves, the top three refill
        {{0, 3, 0, 3}},   // bottom rows: rows 3..9 drop by 3, rows 7..9 refill
        {{7, 10, 2, 4}},  // two rows in the middle
        {{4, 6, 5, 9}},   // four rows
    };
    for (const Case& c : cases) {
        const VornArea& a = c.area;
        // h is the number of rows removed. Inside the area's columns, a row below 10 - h takes the
        // cell h rows above it, with h added to its offset. The top h rows are new cells at offset
        // h.
        const int32_t h = a.r1 - a.r0;
        VornBoard cells = markedBoard();
        // Example with area {0, 3, 0, 3}: h is 3. Row 0 takes row 3's cell at mark + 3, and rows 7
        // to 9 refill at offset 3.
        removeArea(cells, a, 0);
        for (int32_t col = 0; col < 10; ++col) {
            for (int32_t row = 0; row < 10; ++row) {
                const VornCell& cell = cells[vornSlot(col, row)];
                SCOPED_TRACE(testing::Message() << "area rows " << a.r0 << ".." << a.r1 - 1
                                                << " cell " << col << "," << row);
                if (!a.hasColumn(col) || row < a.r0) {
                    EXPECT_FLOAT_EQ(cell.fallOffset, mark(col, row)) << "untouched";
                } else if (row < 10 - h) {
                    EXPECT_FLOAT_EQ(cell.fallOffset, mark(col, row + h) + static_cast<float>(h));
                    EXPECT_EQ(cell.colour, vornSlot(col, row + h) % 5);
                } else {
                    EXPECT_EQ(cell.fallOffset, static_cast<float>(h)) << "new cell";
                }
            }
        }
    }
}

TEST_F(VornBoardTest, ACellThatMovesBeforeItSettlesKeepsWhatItStillHadToFall) {
    VornBoard cells;
    fillBoard(cells);
    cells[vornSlot(5, 6)].fallOffset = 0.6f;
    // Rows 3 to 5 are removed, so the cell at row 6, still 0.6 from rest, moves to row 3 and keeps
    // that remainder on top of the 3: 3.6.
    removeArea(cells, {4, 7, 3, 6}, 0);
    EXPECT_FLOAT_EQ(cells[vornSlot(5, 3)].fallOffset, 3.6f);
    for (int i = 0; i < 3; ++i) cells[vornSlot(5, 3)].fall();
    EXPECT_NEAR(cells[vornSlot(5, 3)].fallOffset, 3.0f, 1e-5f);
}

TEST_F(VornBoardTest, NewCellsAreColouredColumnByColumnFromTheBottomAtTheLevelBeforeTheClick) {
    // Level 6 odds, so that a slip to another level's row would show in the colours.
    const VornArea area{3, 5, 1, 4};
    const std::set<int32_t> rows{2};
    rng.seed(99);
    std::mt19937 reference(99);
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 2 * 3 + 8 * 1; ++i) expected.push_back(vornColourFor(reference() % 100, 6));

    VornBoard cells = markedBoard();
    // Both removals are passed level 6, so every new colour is drawn with level 6 odds.
    removeArea(cells, area, 6);
    removeRows(cells, rows, area, 6);
    std::vector<int32_t> made;
    // New colours are read in draw order: within the area, column by column and bottom row first,
    // then row 9 of the other columns from left to right.
    for (int32_t col = 3; col < 5; ++col) {
        for (int32_t row = 7; row < 10; ++row) made.push_back(cells[vornSlot(col, row)].colour);
    }
    for (int32_t col = 0; col < 10; ++col) {
        if (!area.hasColumn(col)) made.push_back(cells[vornSlot(col, 9)].colour);
    }
    EXPECT_EQ(made, expected);
}

TEST_F(VornBoardTest, CollectedRowsEmptyTheOtherColumnsAndTheCellsBetweenDropLess) {
    // Rows 3 and 5 collected with row 4 between them, the area over columns 4..6.
    const VornArea area{4, 7, 3, 6};
    VornBoard cells = markedBoard();
    const VornBoard before = cells;
    // In columns outside the area, rows 3 and 5 go. Row 4 drops 1 into row 3, rows 6 to 9 drop 2
    // into rows 4 to 7, and rows 8 and 9 are new cells at offset 2. Columns inside the area are
    // untouched.
    removeRows(cells, {3, 5}, area, 0);
    for (int32_t col = 0; col < 10; ++col) {
        SCOPED_TRACE(testing::Message() << "column " << col);
        if (area.hasColumn(col)) {
            for (int32_t row = 0; row < 10; ++row) {
                EXPECT_FLOAT_EQ(cells[vornSlot(col, row)].fallOffset, before[vornSlot(col, row)].fallOffset);
            }
            continue;
        }
        for (int32_t row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(cells[vornSlot(col, row)].fallOffset, mark(col, row));
        EXPECT_FLOAT_EQ(cells[vornSlot(col, 3)].fallOffset, mark(col, 4) + 1);
        for (int32_t row = 4; row < 8; ++row) {
            EXPECT_FLOAT_EQ(cells[vornSlot(col, row)].fallOffset, mark(col, row + 2) + 2);
        }
        EXPECT_EQ(cells[vornSlot(col, 8)].fallOffset, 2.0f);
        EXPECT_EQ(cells[vornSlot(col, 9)].fallOffset, 2.0f);
    }
}

TEST_F(VornBoardTest, NoCollectedRowsLeaveTheBoardAndTheGeneratorAlone) {
    VornBoard cells = markedBoard();
    rng.seed(5);
    // An empty row set changes no cell and makes no draw, so the next rng value is still the
    // reference's first.
    removeRows(cells, {}, {0, 3, 0, 3}, 0);
    for (int32_t i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(cells[i].fallOffset, static_cast<float>(i) / 1000);
    std::mt19937 reference(5);
    EXPECT_EQ(rng(), reference());
}

}  // namespace
