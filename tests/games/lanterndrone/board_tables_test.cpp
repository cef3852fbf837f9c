// The board as it is laid out, named and told: every cell's region and neuron kind, the
// regions' names and the sentence of each level.
#include <sstream>
#include <string>

#include "tests/games/lanterndrone/drone_fixture.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

// Row number first, then columns 0 to 29; "." stands for 0. The top row first.
const char* const kRegionGrid[20] = {
    "19        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    "18        .  .  .  .  .  .  .  .  .  .  .  .  .  .  . 14 14 14 14 14 14  .  .  .  .  .  .  .  .  .",
    "17        .  .  .  .  .  .  .  .  .  . 12 12 12  .  6  6 14 14 14 14 14 16 16 16 16  .  .  .  .  .",
    "16        .  .  .  .  .  . 12 12 12 12 12 12 12  6  6  6  6 14 14 14 16 16 16 16 16 15 15  .  .  .",
    "15        .  .  .  . 12 12 12 12 12 12 12 12 12  6  6  6  6  6  4  4  4  4  4  4 15 15 15 15  .  .",
    "14        .  .  .  . 12 12 12 12 12 12 12  2  2  6  6  6  6  6  4  4  4  4  4  4 15 15 15 15  .  .",
    "13        .  .  . 12 12 12 12 12 12  2  2  2  2  6  6  6  6  6  4  4  4  4  4  4 10 10 10 10  .  .",
    "12        .  . 12 12 12 12 12  2  2  2  2  2  2  2  6  6  6  6  4  4  4  4  4  4 10 10 10 10  .  .",
    "11        .  . 12 12 12 12 12  2  2  2  2  2  2  2  1  6  6  6  4  4  4  4  4  4 10 10 10 17 17  .",
    "10        .  .  . 12 12  7  7  7  2  2  2  2  2  1  1  1  6  6  4  4  4  4  4  4 10 10 10 17 17  .",
    " 9        .  .  7  7  7  7  7  7  7  7  5  5  5  5  1  5  5  5  5  5  5  5  5  9 10 10 10 17 17  .",
    " 8        .  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  5  5  5  5  5  5  9  9  9  9  9  .  .",
    " 7        .  7  7  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  5  5  5  9  9  9  9  9  9  .  .",
    " 6        .  7  7  7  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  9  9  9  9  9  9  9  .  .  .",
    " 5        .  .  7  7  7 11 11 11 11  7  7  7  7  7  3  3  3  5  5  5  9  9  9  9  9  9  9  .  .  .",
    " 4        .  .  .  . 11 11 11 11 11 11  7  7  7  7  3  3  3  3  3  3  9  9  9  9  9  .  .  .  .  .",
    " 3        .  .  .  . 11 11 11 11 11 11 11  7  7  3  3  3  3  3  3  3  .  9  9  8  8  .  .  .  .  .",
    " 2        .  .  .  .  . 11 11 11 11 11 11  7  7  3  3  3  3  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 1        .  .  . 13 13 13 13 11 11  .  .  .  .  3  3  3  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 0        .  .  . 13 13 13 13  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
};
const char* const kKindGrid[20] = {
    "19        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    "18        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  9  9  9  9  9  9  .  .  .  .  .  .  .  .  .",
    "17        .  .  .  .  .  .  .  .  .  .  9  9  9  .  9  9  9  9  9  9  9  9  9  9  9  .  .  .  .  .",
    "16        .  .  .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .  .",
    "15        .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "14        .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "13        .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "12        .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "11        .  .  9  9  9  9  9  9  9  9  9  9  9  9  3  9  9  9 10 10 10 10 10 10  9  9  9 11 11  .",
    "10        .  .  .  9  9  9  9  9  9  9  9  9  9  1  .  2  9  9 10 10 10 10 10 10  9  9  9 11 11  .",
    " 9        .  .  9  9  9  9  9  9  9  9  9  9  9  9  4  9  9  9  9  9  9  9  9  9  9  9  9 11 11  .",
    " 8        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .",
    " 7        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .",
    " 6        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .  .",
    " 5        .  .  9  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9  9  9  9  9  9  9  9  9  9  .  .  .",
    " 4        .  .  .  9  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9 11  9  9  9  9  9  .  .  .  .  .",
    " 3        .  .  .  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9 11  9  .  9  9 12 12  .  .  .  .  .",
    " 2        .  .  .  .  .  9  9  9  9  9  9  9  9 11  9 11  9  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 1        .  .  .  8  5  5  8  9  9  .  .  .  .  9 11  9  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 0        .  .  .  8  8  5  5  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
};

TEST(BrainMap, EveryCellHasItsRegionAndKind) {
    for (int k = 0; k < 20; ++k) {
        std::istringstream regions(kRegionGrid[k]), kinds(kKindGrid[k]);
        int row = -1, kindRow = -1;
        regions >> row;
        kinds >> kindRow;
        ASSERT_EQ(row, 19 - k);
        ASSERT_EQ(kindRow, row);
        for (int col = 0; col < 30; ++col) {
            std::string r, n;
            regions >> r;
            kinds >> n;
            ASSERT_FALSE(r.empty() || n.empty()) << "row " << row;
            const CellLayout cell = brainMap(col, row);
            EXPECT_EQ(cell.region, r == "." ? 0 : std::stoi(r)) << "(" << col << ", " << row << ")";
            EXPECT_EQ(cell.kind, n == "." ? 0 : std::stoi(n)) << "(" << col << ", " << row << ")";
        }
    }
}

TEST(BrainMap, RegionsAreNamedAndLevelsTold) {
    const char* const names[18] = {"",       "ego",           "ganglia", "libido",   "optic",     "cerebellum",
                                   "cortex", "subconscious",  "psi",     "memory",   "beauty",    "medulla",
                                   "temporal lobe", "stem",   "humanity", "causality", "mirth",   "soul"};
    for (int r = 0; r < 18; ++r) EXPECT_STREQ(regionNames[r], names[r]) << "region " << r;
    const char* const sentences[10] = {"Unidentifiable.",     "Inchoate thoughts.",
                                       "The mask shrouds me.", "Following the steps.",
                                       "My identity fades.",   "I become one with the beast.",
                                       "Devouring visions.",   "My head is spinning.",
                                       "The crowd is gone.",   "I dream."};
    for (int level = 0; level < 10; ++level) EXPECT_STREQ(levelSentences[level], sentences[level]) << "level " << level;
}

}  // namespace
}  // namespace drone_test
