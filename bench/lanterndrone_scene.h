// lanterndrone's benchmarked board, for the frame benchmark and the tool that hashes its
// pictures: every region discovered and lit at level 5, run until the traffic is dense.
#pragma once
#include <cstdint>
#include <memory>

#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"

namespace lanterndrone_scene {

// One tick as the tick runner runs it at the game's tempo: the beat first when the clock
// crosses one, then update.
inline void tick(lanterndrone::LanternDrone& game) {
    using namespace lanterndrone;
    const uint32_t clock = game.sampleClock;
    if (clock / kBeatFrames != (clock + 705) / kBeatFrames) game.beat(static_cast<int32_t>((clock + 705) / kBeatFrames));
    game.tickCount += 1;
    game.sampleClock = clock + 705;
    game.update();
    interludeActive = 0;  // stay on the board
    if (game.life.load() < 60) game.life = 120;
}

inline std::unique_ptr<lanterndrone::LanternDrone> busyBoard() {
    using namespace lanterndrone;
    auto game = std::make_unique<LanternDrone>();
    interludeActive = 0;
    game->setLevel(5);
    for (BrainRegion& r : game->regions) {
        r.discovered = r.id != kRegionOutside;
        r.lit = true;
    }
    game->life = 120;  // the warning squares of region 0 show
    for (int t = 0; t < 600; ++t) tick(*game);
    return game;
}

}  // namespace lanterndrone_scene
