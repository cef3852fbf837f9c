// Mirewold: the eye glides forward without end through a dark forest of flat, many-coloured
// trees, each grown when it is made by walkers that stick where they meet the picture.
// Horizontal mouse motion slides the eye sideways; the forest never runs out.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/frame/frame.h"

struct MirewoldColour {
    float r = 0, g = 0, b = 0;
    // Painted with a colour of all non-positive components a cell stays empty.
    bool occupied() const { return r > 0 || g > 0 || b > 0; }
};

class MirewoldTree {
public:
    static constexpr int kGenomeLength = 450;

    // Makes, grows and places a tree.
    MirewoldTree(int32_t width, int32_t height, int32_t steps, int32_t kind);
    ~MirewoldTree();
    MirewoldTree(const MirewoldTree&) = delete;
    MirewoldTree& operator=(const MirewoldTree&) = delete;

    void randomGenome();
    void grow();
    void draw() const;
    // Whether the tree, pushed back that much further, lies wholly to the left or right of
    // the forest's view from eye, so that drawing it would leave no fragment.
    bool besideView(Vec3 eye, float pushedBack) const;
    // Builds the display list from the cells (nothing without a window).
    void compile();

    MirewoldColour& cell(int32_t column, int32_t row) { return cells[row * width + column]; }
    const MirewoldColour& cell(int32_t column, int32_t row) const {
        return cells[row * width + column];
    }
    // The genome record step s reads: the 450 in order, then the second half over again.
    const int8_t* record(int32_t s) const;
    // Moves a walker back onto the picture: each coordinate whose integer part lies outside
    // gets the picture's size added or taken away until it lies inside.
    Vec2 wrap(Vec2 p) const;
    // Most moves a walker makes before it gives up.
    int32_t walkLimit() const;
    // One walk from p along v: paints the cell before the first occupied one it moves into
    // with the colour, and reports whether it painted.
    bool walk(Vec2 p, Vec2 v, MirewoldColour colour);

    int8_t genome[kGenomeLength][5] = {};
    int32_t kind;
    float x = 0, z = 0;
    int32_t width, height;
    std::vector<MirewoldColour> cells;  // row by row, from the bottom
    int32_t steps;
    uint32_t displayList = 0;
};

class Mirewold : public GameState {
public:
    static constexpr int kTreeCount = 70;

    Mirewold();
    ~Mirewold() override;
    void update() override;
    void beat(int32_t) override {}
    void draw() override;
    void mouseMove(float x, float y, float dx, float dy) override;

    std::list<std::unique_ptr<MirewoldTree>> trees;  // in creation order
};
