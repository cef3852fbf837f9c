// The engine vexillon runs on, read from its own profile: no swap wait, no film grain,
// line widths scaled by the screen width, the 79-glyph font; 32 voices, seven scale
// degrees by repeated float ratios with float-phase tones, eleven WAV samples from
// instrument 12 on, a 14700-frame beat and a longer delay line at fixed levels.
#include <gtest/gtest.h>

#include "games/vexillon/vexillon_profile.h"
#include "tests/engine/gfx/video_profile_fixture.h"
#include "tests/engine/profile_facts.h"

namespace {

TEST(VexillonProfile, EngineValues) {
    profile_facts::expectFacts("vexillon", vexillonProfile(), {
        {"caption", "Vexillon 2010"},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.swapControl", "no"},
        {"video.cursorShownAtStart", "yes"},
        {"video.noiseTexture", "no"},
        {"video.lineScaleFrom", "width"},
        {"video.font", "79 glyphs"},
        {"video.screenshotFormat", "png"},
        {"input.keyRepeatAtStart", "unchanged"},
        {"audio.enabled", "yes"},
        {"audio.voiceSlots", "32"},
        {"audio.delayLineLength", "117600"},
        {"audio.musicBeatLength", "14700"},
        {"audio.easeMix", "no"},
        {"audio.startMixLevels", "0.2 0.3 0.25 0.3 0.5 0.3 0.25 0.35 0.3"},
        {"audio.noteFrequencies", "329.63 369.99 415.30 440.00 493.88 554.37 587.33"},
        {"audio.toneTwoPi", "float"},
        {"audio.firstSampleId", "12"},
        {"audio.sampleNames", "bd sd hh " + profile_facts::numbered("bass", 8)},
        {"audio.sampleFiles", "wav"},
        {"audio.preloadSamples", "yes"},
        {"audio.instrumentMap", ""},
    });
}

// vexillon's window: the desktop's size, at most 640 x 480 when windowed; its lines scale
// with the width over 1024, so a 1920-wide screen draws them 1.875 wide.
TEST_F(VideoProfile, WindowSizeAndLineScaleFollowTheWidth) {
    const EngineSettings s = vexillonProfile().settings;
    const WindowSizeCase cases[] = {
        {"vexillon windowed", s, 1920, 1080, true, 640, 480, 0.625f, 0},
        {"vexillon windowed on a small desktop", s, 600, 400, true, 600, 400, 600.0f / 1024, 0},
        {"vexillon full screen", s, 1920, 1080, false, 1920, 1080, 1.875f, 0},
    };
    for (const auto& c : cases) expectWindowSize(c);
}

}  // namespace
