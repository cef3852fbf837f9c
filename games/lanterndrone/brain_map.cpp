/*
 * Lays out the 30 by 20 board as two character tables, one for regions and one for neuron kinds,
 * stored with the top row first. brainMap turns the board row into a table line and decodes one
 * character from each table with cellValue. regionNames is indexed by region number and
 * levelSentences by level.
 */
#include "games/lanterndrone/brain_map.h"

namespace lanterndrone {

namespace {

// One character per cell, the top row (19) first: '.' is 0, digits 1 to 9, then a = 10,
// b = 11 and so on.
const char* const kRegionRows[kRows] = {
    "..............................",
    "...............eeeeee.........",
    "..........ccc.66eeeeegggg.....",
    "......ccccccc6666eeegggggff...",
    "....ccccccccc66666444444ffff..",
    "....ccccccc2266666444444ffff..",
    "...cccccc222266666444444aaaa..",
    "..ccccc22222226666444444aaaa..",
    "..ccccc22222221666444444aaahh.",
    "...cc7772222211166444444aaahh.",
    "..7777777755551555555559aaahh.",
    ".777777777755555555555599999..",
    ".777777777777555555555999999..",
    ".77777777777775555559999999...",
    "..777bbbb777773335559999999...",
    "....bbbbbb777733333399999.....",
    "....bbbbbbb773333333.9988.....",
    ".....bbbbbb773333.............",
    "...ddddbb....333..............",
    "...dddd.......................",
};

// Same layout as kRegionRows; its decoded values are NeuronKind numbers.
const char* const kKindRows[kRows] = {
    "..............................",
    "...............999999.........",
    "..........999.99999999999.....",
    "......999999999999999999999...",
    "....99999999999999aaaaaa9999..",
    "....99999999999999aaaaaa9999..",
    "...999999999999999aaaaaa9999..",
    "..9999999999999999aaaaaa9999..",
    "..9999999999993999aaaaaa999bb.",
    "...99999999991.299aaaaaa999bb.",
    "..9999999999994999999999999bb.",
    ".999999999999999999999999999..",
    ".999999999999999999999999999..",
    ".99999999999999999999999999...",
    "..999999999999b9b9999999999...",
    "...999999999999b9b9b99999.....",
    "...99999999999b9b9b9.99cc.....",
    ".....99999999b9b9.............",
    "...855899....9b9..............",
    "...8855.......................",
};

// Any other character, such as '.', '0' or an uppercase letter, decodes to 0; 'c' gives 'c' - 'a'
// + 10 = 12.
int32_t cellValue(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 0;
}

}  // namespace

CellLayout brainMap(int col, int row) {
    // Flips the row: board row 0 reads the last string and row 19 the first. Nothing checks
    // bounds, and col must be 0..29 to stay inside the 30 characters.
    const int line = kRows - 1 - row;
    return {cellValue(kRegionRows[line][col]), cellValue(kKindRows[line][col])};
}

// Entry 0 is the outside and has no name. Entries line up with the Region enum, for example index
// 12, kRegionTemporal, is "temporal lobe".
const char* const regionNames[kRegionCount] = {
    "",         "ego",        "ganglia", "libido",       "optic",  "cerebellum",
    "cortex",   "subconscious", "psi",   "memory",       "beauty", "medulla",
    "temporal lobe", "stem",  "humanity", "causality",   "mirth",  "soul",
};

// One sentence for each of the kLevelCount levels, indexed by level number.
const char* const levelSentences[kLevelCount] = {
    "Unidentifiable.",
    "Inchoate thoughts.",
    "The mask shrouds me.",
    "Following the steps.",
    "My identity fades.",
    "I become one with the beast.",
    "Devouring visions.",
    "My head is spinning.",
    "The crowd is gone.",
    "I dream.",
};

}  // namespace lanterndrone
