// The engine skerry runs on, read from its own profile: a window capped at 1024 x 768
// without swap wait, unscaled line widths, the 79-glyph font, a depth range of -10 to 10
// for flat drawing, TGA screenshots; 32 voices, seven scale degrees with float-phase
// tones, thirteen WAV samples from instrument 12 on, a 7350-frame beat and a shorter delay
// line at fixed levels. The options file sets sound, multisampling and the window.
#include <gtest/gtest.h>

#include "games/skerry/skerry_profile.h"
#include "tests/engine/profile_facts.h"

namespace {

TEST(SkerryProfile, EngineValues) {
    profile_facts::expectFacts("skerry", skerry::skerryProfile(), {
        {"caption", "Quarn-Velligrade Skerry J"},
        // By the album's ids, which the shared Skerry code draws with.
        {"modelTable", "0:sphere 12:spikes 13:mouse 14:cereal 15:built 16:built 17:built"},
        {"textureTable", "4:idle:15:png 5:wand:1:png 6:wait:1:png"},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.windowedMax", "1024x768"},
        {"video.swapControl", "no"},
        {"video.cursorShownAtStart", "yes"},
        {"video.noiseTexture", "yes"},
        {"video.lineScaleFrom", "one"},
        {"video.font", "79 glyphs"},
        {"video.orthoDepth", "10"},
        {"video.screenshotFormat", "tga"},
        {"input.keyRepeatAtStart", "unchanged"},
        {"audio.enabled", "yes"},
        {"audio.voiceSlots", "32"},
        {"audio.delayLineLength", "58800"},
        {"audio.musicBeatLength", "7350"},
        {"audio.easeMix", "no"},
        {"audio.startMixLevels", "0.3 0.2 0.25 0.15 0.3 0.35 0.15 0.25 0.25"},
        {"audio.noteFrequencies", "246.94 277.18 293.66 329.63 369.99 392.00 466.16"},
        {"audio.toneTwoPi", "float"},
        {"audio.firstSampleId", "12"},
        {"audio.sampleNames", "RX5bd01 RX5bd02 RX5bd03 RX5bd04 RX5bd05 RX5bd06 " + profile_facts::numbered("bass", 7)},
        {"audio.sampleFiles", "wav"},
        {"audio.preloadSamples", "yes"},
        {"audio.instrumentMap", ""},
    });
}

TEST(SkerryProfile, OptionsSetSoundMultisampleAndWindow) {
    struct Case {
        skerry::Options options;
        const char *sound, *multisample, *windowed;
    } cases[] = {
        {{true, false, true}, "yes", "no", "yes"},
        {{false, true, false}, "no", "yes", "no"},
    };
    for (const Case& c : cases) {
        EngineProfile p = skerry::skerryProfile();
        skerry::applyOptions(p, c.options);
        profile_facts::expectFacts("skerry with options", p, {
            {"audio.enabled", c.sound},
            {"video.multisample", c.multisample},
            {"video.windowed", c.windowed},
        });
    }
}

}  // namespace
