// The world's constant tables: the object colours and the sentences that float up.
#include "shared/skerry_world/skerry_world.h"

// There is one RGB row for each colour value 0..6, the range skerryDraw(7) gives for spheres,
// cursor particles and creature parts.
const float skerryPalette[7][3] = {
    {0.2f, 0.2f, 1.0f}, {1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}, {1.0f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f},
};

// countSentences stops at the first null or empty entry. The final empty entry therefore ends the
// list, and sentence() draws only from the 30 entries before it.
const char* const skerrySentences[31] = {
    "star condition",
    "vertex dispenser",
    "the keeper sits in but for pixel",
    "vector gate for metabolism sideways-embarras",
    "summit pharmacy be turned automaton",
    "plane surface of the gun",
    "the space ship where the earth has been attached",
    "the part where the problem",
    "which shoots the flying and thing is small",
    "as for chute of small thing and flight",
    "the infrastructure building and the ore material originates",
    "the factory assembles the robot and the space boat",
    "the power plant in order to provide to the building causes an energy",
    "force joint",
    "the force network ties the connection with respect to the high piece",
    "the rocket thu the engine pushed a conduct characteristic to circumference",
    "chute of small thing [space boat]",
    "space fighter plane of strength of class two and so on",
    "stand still the fact that it moves",
    "the motion faces the destination",
    "attempt destruction goal",
    "the new unit is drawn up",
    "manufactures one kind of new construction structure",
    "the force network ties the new building connection",
    "fall and terminate all force connections",
    "ore excavation on new with the high piece",
    "starts the engine moves the minor planet",
    "the engine it falls and it goes round",
    "north if church am laying smedstorps palace",
    "the edge of the abyss",
    "",
};
