// The engine lanterndrone runs on, read from its own profile: additive line art on a
// trail, no film grain, a 420 beats-per-minute clock, every sample decoded at start-up,
// a longer delay line at fixed levels, and the short start and leave of its title screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "games/lanterndrone/lanterndrone_profile.h"
#include "tests/engine/profile_facts.h"

namespace {

// Builds the expected sample list as one space-separated string: six drum names, the key and bass
// series each with their two lettered extras, the dist and bell series, then death and step, and
// finally the clips. With each numbered series giving as many names as its count, 47 names come
// before the clips. Counting from firstSampleId 14, that puts the bells at 52 to 58 and the first
// clip at 61, the id that voiceEndHookFrom names.
std::string droneSampleNames() {
    std::string names = "r_bd01 r_bd02 r_bd03 r_bd04 r_bd05 r_bd06 " + profile_facts::numbered("key", 10) +
                        " keyA keyB " + profile_facts::numbered("bass", 10) + " bassA bassB " +
                        profile_facts::numbered("dist", 8) + " " + profile_facts::numbered("bell", 7) +
                        " death step";
    // Adds 260 clips, mono000 to mono259. Each clip brings its own leading space so it joins the
    // string built above.
    for (int i = 0; i < 260; ++i) {
        // The longest entry, " mono259", is eight characters plus the terminator, so 16 bytes is
        // enough and snprintf never truncates here.
        char clip[16];
        std::snprintf(clip, sizeof clip, " mono%03d", i);
        names += clip;
    }
    return names;
}

// Every fact is compared as text against what expectFacts reads from the profile. For
// instrumentMap, instrument 12 with note 5 maps to sample 20 + (5 + 7) mod 12 = 20, and instrument
// 13 with note 5 maps to 32 + 5 = 37.
TEST(LanterndroneProfile, EngineValues) {
    profile_facts::expectFacts("lanterndrone", lanterndrone::droneProfile(), {
        {"caption", "quillorn"},
        {"modelTable", ""},
        {"textureTable", ""},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.windowedMax", "640x480"},
        {"video.swapControl", "yes"},
        {"video.cursorShownAtStart", "no"},
        {"video.noiseTexture", "no"},
        {"video.startClearMode", "1"},
        {"video.startTrailAlpha", "0.1"},
        {"video.trailClearsDepth", "yes"},
        {"video.lineScaleFrom", "height"},
        {"video.font", "82 glyphs"},
        {"video.orthoDepth", "40"},
        {"video.screenshotFormat", "png"},
        {"input.keyRepeatAtStart", "0/0"},
        {"states.menuEntryCount", "0"},
        {"states.tickRunner", "beat then update"},
        {"states.onFinished", "back to title"},
        {"states.copyCamera", "yes"},
        {"start.clearModeZero", "no"},
        {"start.tempoFromGame", "yes"},
        {"start.musicRestart", "preset 0"},
        {"start.copyCamera", "yes"},
        {"leave.clear", "no"},
        {"leave.keyRepeat", "unchanged"},
        {"leave.menuScale", "no"},
        {"leave.mixTarget", "unchanged"},
        {"leave.fogOff", "yes"},
        {"leave.trailAlpha", "0.15"},
        {"audio.enabled", "yes"},
        {"audio.voiceSlots", "64"},
        {"audio.delayLineLength", "100800"},
        {"audio.tempo", "420"},
        {"audio.easeMix", "no"},
        {"audio.startMixLevels", "0.3 0.2 0.25 0.2 0.3 0.35 0.2 0.25 0.25"},
        {"audio.startScale", "8 10 11 13 15 16 19"},
        {"audio.noteFrequencies", "220.00 233.08 246.94 261.63 277.18 293.66 311.13 329.63 349.23 369.99 392.00 415.30"},
        {"audio.firstSampleId", "14"},
        {"audio.sampleNames", droneSampleNames()},
        {"audio.sampleFiles", "ogg"},
        {"audio.preloadSamples", "yes"},
        {"audio.instrumentMap", "12 -> 20 + (note + 7) mod 12, 13 -> 32 + (note + 0) mod 12"},
        {"audio.voiceEndHookFrom", "61"},
        {"hooks", "drawMenu menuKey createGame stateMusicBeat idleMusicBeat voiceEnded afterVideo glyphVertex"},
    });
}

}  // namespace
