// vexillon's benchmarked scene, for the frame benchmark and the tool that hashes its
// pictures: a tall tower of typed words from a fixed seed, sparks in the air.
#pragma once
#include <GL/glew.h>

#include <cstddef>
#include <string>

#include "bench/frame_floor.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon_scene {

inline void silentNote(const Note&) {}

// An endless corpus: every beat of phase 0 drops a line.
inline bool endlessCorpus(std::string& line) {
    static int count = 0;
    static const char* const lines[] = {"tower", "stone upon stone", "flag", "raise the flag", "gull", "keep"};
    line = lines[count++ % 6];
    return true;
}
inline void noWord(const std::string&) {}
inline void noDivider() {}

constexpr size_t kSparks = 400;

// The first tower, then `words` typed words stacked and linked by the typing rules, a few
// of them equal to corpus lines; sparks in the air.
inline void buildTallTower(int words) {
    using namespace vexillon;
    resetTower();
    resetCamera();
    towerIo = {endlessCorpus, noWord, noDivider};
    noteSink = silentNote;
    buildFirstTower();
    static const char* const typed[] = {"flag", "tower", "stone", "wind", "gull", "rope", "keep", "bell"};
    for (int i = 0; i < words; ++i) {
        dropPoint = {static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2, 2 + 0.4f * i};
        currentWord = typed[i % 8];
        finishWord();
    }
    for (size_t i = 0; i < kSparks; ++i) {
        sparks.push_back(makeSpark({0, 0, 10}, {0, 0, 1}));
        sparks.back().life = static_cast<float>(i + 1) / kSparks;  // of every age, so they die one by one
    }
}

// The sparks that died this tick born again: the scene stays as busy, frame after frame.
inline void keepSparks() {
    while (vexillon::sparks.size() < kSparks) vexillon::sparks.push_back(vexillon::makeSpark({0, 0, 10}, {0, 0, 1}));
}

// The program's window and the drawing state it keeps for the whole game.
inline bool openVexillonWindow() {
    installProfile(vexillonProfile());
    if (!openProgramWindow()) return false;
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    vexillon::monsterModel = loadAc3dModel("monster");
    return true;
}

}  // namespace vexillon_scene
