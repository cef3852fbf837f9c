// The picture of a game: the arena through the player's eye (floor, walls and ceiling lit
// by the clock, block faces, boxes with labels and trails) and the panel (score, a radar
// that turns with the player, a clock dial). Every colour passes the game's filter, but
// the dial's twelve o'clock line.
#pragma once
#include <cstdint>
#include <string>

namespace scorchpile {

class Scorchpile;
class ScorchpileBox;

// Radar and dial sizes for a window `height` pixels high: the radar's radius, its pixels
// per world unit and reach in world units, the dial's radius.
struct PanelScale {
    float radarRadius, pixelsPerUnit, radarReach, dialRadius;
};
PanelScale panelScale(float height);

// What a box's label says: what touching it changes, 10 x value for red, -value for blue.
std::string boxLabel(const ScorchpileBox& box);
// The radar's turn in degrees, so the way the player faces points up.
float radarTurn(float heading);

// The room at the game's tick: the floor, the walls and the ceiling in the wall light.
void drawRoom(Scorchpile& game);
// The side faces of the blocks, each toward a lower neighbour inside the map.
void drawBlocks(Scorchpile& game);

// The box model at the current origin, coloured by kind, through the game's filter.
void drawShadedCube(Scorchpile& game, bool red, bool dying);

}  // namespace scorchpile
