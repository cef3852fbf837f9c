// The engine ferrite runs on, read from its own profile: the 81-glyph font, one model and
// one texture set, a clock at 180 beats per minute until the game sets its own, the longer
// delay line, and the short start and leave of the "press any key" title screen.
#include <gtest/gtest.h>

#include "games/ferrite/ferrite_profile.h"
#include "tests/engine/profile_facts.h"

namespace {

TEST(FerriteProfile, EngineValues) {
    const std::string albumSamples =
        "bd sd hh growl baby dl_dist0 dl_dist1 dl_dist2 breath vb_explode vb_chord vb_click " +
        profile_facts::numbered("vb_drum", 10) + " " + profile_facts::numbered("vb_synth", 6) + " " +
        profile_facts::numbered("vb_dist", 5) + " r_bd01 r_bd02 r_bd03 r_bd04 r_bd05 r_bd06 " +
        profile_facts::numbered("key", 10) + " keyA keyB " + profile_facts::numbered("bass", 10) + " bassA bassB";
    profile_facts::expectFacts("ferrite", ferriteProfile(), {
        {"caption", "Hollow Ferrite Vault"},
        {"modelTable", "0:sphere_s"},
        {"textureTable", "0:math:20:jpg"},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.swapControl", "yes"},
        {"video.cursorShownAtStart", "yes"},
        {"video.noiseTexture", "yes"},
        {"video.startClearMode", "0"},
        {"video.lineScaleFrom", "height"},
        {"video.font", "81 glyphs"},
        {"video.orthoDepth", "40"},
        {"video.screenshotFormat", "png"},
        {"input.keyRepeatAtStart", "unchanged"},
        {"states.menuEntryCount", "0"},
        {"states.tickRunner", "beat then update"},
        {"states.onFinished", "back to title"},
        {"states.copyCamera", "no"},
        {"start.clearModeZero", "yes"},
        {"start.tempoFromGame", "yes"},
        {"start.musicRestart", "none"},
        {"start.copyCamera", "no"},
        {"leave.clear", "no"},
        {"leave.keyRepeat", "unchanged"},
        {"leave.menuScale", "no"},
        {"leave.mixTarget", "menu"},
        {"leave.fogOff", "yes"},
        {"leave.trailAlpha", "unchanged"},
        {"audio.enabled", "yes"},
        {"audio.voiceSlots", "64"},
        {"audio.delayLineLength", "117600"},
        {"audio.tempo", "180"},
        {"audio.easeMix", "yes"},
        {"audio.startMixLevels", "0.2 0.3 0.25 0.3 0.5 0.3 0.25 0.35 0.3"},
        {"audio.startScale", "0 2 4 7 9"},
        {"audio.noteFrequencies", "220.00 233.08 246.94 261.63 277.18 293.66 311.13 329.63 349.23 369.99 392.00 415.30"},
        {"audio.firstSampleId", "14"},
        {"audio.sampleNames", albumSamples},
        {"audio.sampleFiles", "ogg"},
        {"audio.instrumentMap", "12 -> 53 + (note + 7) mod 12, 13 -> 65 + (note + 0) mod 12"},
        {"hooks", "drawMenu menuKey createGame stateMusicBeat"},
    });
}

}  // namespace
