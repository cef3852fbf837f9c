#include "games/lanterndrone/lanterndrone_profile.h"

#include <cstdio>

#include "engine/core/core.h"
#include "games/lanterndrone/drone_music.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"
#include "games/lanterndrone/title_screen.h"

namespace lanterndrone {

const int32_t kDroneScale[7] = {8, 10, 11, 13, 15, 16, 19};

std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= 6; ++k) names.push_back("r_bd0" + std::to_string(k));
    const char digits[] = "0123456789AB";
    for (int k = 0; k < 12; ++k) names.push_back(std::string("key") + digits[k]);
    for (int k = 0; k < 12; ++k) names.push_back(std::string("bass") + digits[k]);
    for (int k = 0; k < 8; ++k) names.push_back("dist" + std::to_string(k));
    for (int k = 0; k < kBellCount; ++k) names.push_back("bell" + std::to_string(k));
    names.push_back("death");
    names.push_back("step");
    for (int k = 0; k < kMonoClipCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "mono%03d", k);
        names.push_back(name);
    }
    return names;
}

namespace {

GameState* createDrone(int) { return new LanternDrone(); }

}  // namespace

EngineProfile droneProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.caption = "quillorn";
    s.beatLength = kBeatFrames;
    s.playThrough = false;
    s.sampleNames = sampleNames();
    s.audio.delayLineLength = 100800;
    s.audio.musicBeatLength = kBeatFrames;
    s.audio.quantiseStep = kHalfBeatFrames;
    s.audio.easeMix = false;
    s.audio.startMixLevels = {0.3f, 0.2f, 0.25f, 0.2f, 0.3f, 0.35f, 0.2f, 0.25f, 0.25f};

    p.hooks.drawMenu = drawTitleScreen;
    p.hooks.menuKey = titleKey;
    p.hooks.createGame = createDrone;
    p.hooks.stateMusicBeat = lanternDroneMusicBeat;
    p.hooks.idleMusicBeat = playTitleMusic;
    return p;
}

}  // namespace lanterndrone
