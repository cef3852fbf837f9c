// The engine vorn runs on, read from its own profile: silent, no film grain, the 82-glyph
// font, a tick runner at 180 beats per minute, and the short start and leave of the
// "press any key" title screen without a mix to set.
#include <gtest/gtest.h>

#include "games/vorn/vorn_profile.h"
#include "tests/engine/profile_facts.h"

namespace {

TEST(VornProfile, EngineValues) {
    profile_facts::expectFacts("vorn", vornProfile(), {
        {"caption", "The Crooked Lamp of Vorn"},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.swapControl", "yes"},
        {"video.cursorShownAtStart", "yes"},
        {"video.noiseTexture", "no"},
        {"video.lineScaleFrom", "height"},
        {"video.font", "82 glyphs"},
        {"video.screenshotFormat", "png"},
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
        {"leave.mixTarget", "unchanged"},
        {"leave.fogOff", "yes"},
        {"leave.trailAlpha", "unchanged"},
        {"audio.enabled", "no"},
        {"audio.tempo", "180"},
        {"hooks", "drawMenu menuKey createGame"},
    });
}

}  // namespace
