// The board's built-in layout: which region each cell belongs to and what kind of neuron
// sits there, the regions' names and the sentence shown at each level.
#pragma once
#include <cstdint>

namespace lanterndrone {

constexpr int kColumns = 30;
constexpr int kRows = 20;
constexpr int kCells = kColumns * kRows;
constexpr int kRegionCount = 18;
constexpr int kLevelCount = 10;

// Region numbers the rules single out.
enum Region : int32_t {
    kRegionOutside = 0,  // the space around the brain
    kRegionEgo = 1,      // the centre cross of arrows, where the player starts
    kRegionLibido = 3,   // charges up and bursts
    kRegionOptic = 4,
    kRegionCortex = 6,
    kRegionSubconscious = 7,  // never drawn
    kRegionPsi = 8,           // the two triangle neurons
    kRegionMemory = 9,        // flips all together
    kRegionTemporal = 12,     // its turning neurons flip themselves
    kRegionStem = 13,         // signals dying out of it are counted
    kRegionSoul = 17,         // turns what passes through into soul signals
};

// Neuron kinds: what a neuron does with the signals that reach it.
enum NeuronKind : int32_t {
    kBlank = 0,        // never acts; a signal aimed at it dies
    kArrowLeft = 1,    // 1..4 fire on their own
    kArrowRight = 2,
    kArrowUp = 3,
    kArrowDown = 4,
    kRelayLeft = 5,    // 5..8 pass a signal on in a fixed direction
    kRelayRight = 6,
    kRelayUp = 7,
    kRelayDown = 8,
    kTurn = 9,         // turns left or right by its bit (the player's switch)
    kMirror = 10,      // mirrors by its bit (the player's switch)
    kStraight = 11,    // passes straight on
    kTriangle = 12,    // starts a triangle burst
};

struct CellLayout {
    int32_t region;
    int32_t kind;
};

// The layout of the cell (col, row), row 0 at the bottom. Both must be on the board.
CellLayout brainMap(int col, int row);

extern const char* const regionNames[kRegionCount];
extern const char* const levelSentences[kLevelCount];

}  // namespace lanterndrone
