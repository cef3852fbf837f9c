// The engine quillorn and its single-game builds run on: the latest engine with the album's
// menu (or a title screen), asset tables and play-through, read from the programs' own
// profile functions.
#include <gtest/gtest.h>

#include "album/launcher.h"
#include "album/solo/solo_builds.h"
#include "tests/engine/profile_facts.h"

namespace {

using profile_facts::Table;

// quillorn: every engine value at its latest state.
const Table albumEngine = {
    {"caption", "quillorn"},
    // Models 15 and 16 (the dart and the slab) are built by album code, which registers
    // their builders when it starts.
    {"modelTable", "0:sphere 1:sphere_s 2:boat 3:oar 4:edge 5:box 6:lighthouse 7:dl_head 8:dl_glob 9:dl_fish "
                   "10:dl_head 11:dl_flower 12:spikes 13:mouse 14:cereal 17:built"},
    {"textureTable", "0:smestorp:1:png 1:baby:1:png 2:tex:18:jpg 3:math:20:jpg 4:idle:15:png 5:wand:1:png "
                     "6:wait:1:png"},
    {"video.windowed", "no"},
    {"video.multisample", "yes"},
    {"video.windowedMax", "640x480"},
    {"video.swapControl", "yes"},
    {"video.cursorShownAtStart", "yes"},
    {"video.noiseTexture", "yes"},
    {"video.startClearMode", "0"},
    {"video.startTrailAlpha", "0.15"},
    {"video.trailClearsDepth", "no"},
    {"video.clearEnablesBlend", "yes"},
    {"video.lineScaleFrom", "height"},
    {"video.font", "82 glyphs"},
    {"video.orthoDepth", "40"},
    {"video.screenshotFormat", "png"},
    {"input.keyRepeatAtStart", "unchanged"},
    {"states.menuEntryCount", "6"},
    {"audio.tickBeatLength", "11025"},
    {"states.tickRunner", "beat then update"},
    {"states.onFinished", "play through"},
    {"states.copyCamera", "yes"},
    {"start.clearModeZero", "yes"},
    {"start.tempoFromGame", "no"},
    {"start.musicRestart", "preset 0"},
    {"start.copyCamera", "yes"},
    {"leave.clear", "yes"},
    {"leave.keyRepeat", "500/30"},
    {"leave.menuScale", "yes"},
    {"leave.mixTarget", "menu"},
    {"leave.fogOff", "yes"},
    {"leave.trailAlpha", "0.15"},
    {"audio.enabled", "yes"},
    {"audio.voiceSlots", "64"},
    {"audio.delayLineLength", "88200"},
    {"audio.tempo", "0"},
    {"audio.musicBeatLength", "11025"},
    {"audio.quantiseStep", "5512"},
    {"audio.easeMix", "yes"},
    {"audio.startMixLevels", "0.2 0.3 0.25 0.3 0.5 0.3 0.25 0.35 0.3"},
    {"audio.startScale", "0 2 4 7 9"},
    {"audio.noteFrequencies", "220.00 233.08 246.94 261.63 277.18 293.66 311.13 329.63 349.23 369.99 392.00 415.30"},
    {"audio.toneTwoPi", "double"},
    {"audio.firstSampleId", "14"},
    {"audio.sampleNames",
     "bd sd hh growl baby dl_dist0 dl_dist1 dl_dist2 breath vb_explode vb_chord vb_click " +
         profile_facts::numbered("vb_drum", 10) + " " + profile_facts::numbered("vb_synth", 6) + " " +
         profile_facts::numbered("vb_dist", 5) + " r_bd01 r_bd02 r_bd03 r_bd04 r_bd05 r_bd06 " +
         profile_facts::numbered("key", 10) + " keyA keyB " + profile_facts::numbered("bass", 10) +
         " bassA bassB"},
    {"audio.sampleFiles", "ogg"},
    {"audio.preloadSamples", "no"},
    {"audio.instrumentMap", "12 -> 53 + (note + 7) mod 12, 13 -> 65 + (note + 0) mod 12"},
    {"audio.voiceEndHookFrom", "none"},
    {"audio.centreUnpannable", "no"},
    {"hooks", "drawMenu menuKey createGame stateMusicBeat"},
};

// The single-game builds differ only in what a finished game does: back to the title
// screen, no play-through.
Table soloEngine() {
    Table t = albumEngine;
    for (auto& [name, value] : t) {
        if (name == "states.onFinished") value = "back to title";
    }
    return t;
}

TEST(AlbumProfile, QuillornRunsTheLatestEngineWithTheAlbumsTables) {
    profile_facts::expectFacts("quillorn", albumProfile(), albumEngine);
}

TEST(AlbumProfile, SingleGameBuildsDifferOnlyInTheirEnding) {
    profile_facts::expectFacts("driftloom", soloProfile(driftLoomBuild), soloEngine());
    profile_facts::expectFacts("vantryboiler", soloProfile(vantryBoilerBuild), soloEngine());
}

}  // namespace
