// The board's drawing pieces: the sparks and the stars of the last interlude. The board
// itself is LanternDrone::draw.
#pragma once

namespace lanterndrone {

struct DroneParticle;
struct DroneStar;
void drawDroneParticle(const DroneParticle& p);
void drawDroneStar(const DroneStar& star);

// The GL state every frame of the program starts from: additive blending, no depth, flat
// line art. The afterVideo hook.
void prepareDroneGlState();

}  // namespace lanterndrone
