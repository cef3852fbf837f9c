// The engine scorchpile runs on, read from its own profile: three screens with a game over
// that keeps the finished game, an update that runs its own clock, 32 voices, seven key
// samples from WAV files, a scale of seven pitches and the longer delay line.
#include <gtest/gtest.h>

#include "games/scorchpile/scorchpile_profile.h"
#include "tests/engine/profile_facts.h"

namespace {

TEST(ScorchpileProfile, EngineValues) {
    profile_facts::expectFacts("scorchpile", scorchpile::scorchpileProfile(), {
        {"caption", "Scorchpile Orrery"},
        {"modelTable", ""},
        {"textureTable", ""},
        {"video.windowed", "no"},
        {"video.multisample", "yes"},
        {"video.swapControl", "yes"},
        {"video.noiseTexture", "no"},
        {"video.clearEnablesBlend", "no"},
        {"video.lineScaleFrom", "height"},
        {"video.font", "79 glyphs"},
        {"video.orthoDepth", "40"},
        {"video.screenshotFormat", "png"},
        {"states.menuEntryCount", "0"},
        {"states.tickRunner", "update runs clock"},
        {"states.onFinished", "screen 2"},
        {"states.copyCamera", "yes"},
        {"start.clearModeZero", "yes"},
        {"start.tempoFromGame", "yes"},
        {"start.musicRestart", "clock only"},
        {"start.copyCamera", "yes"},
        {"leave.clear", "no"},
        {"leave.keyRepeat", "unchanged"},
        {"leave.menuScale", "no"},
        {"leave.mixTarget", "0.3 0.2 0.25 0.15 0.3 0.35 0.15 0.25 0.25"},
        {"leave.fogOff", "no"},
        {"leave.trailAlpha", "unchanged"},
        {"audio.enabled", "yes"},
        {"audio.voiceSlots", "32"},
        {"audio.delayLineLength", "117600"},
        {"audio.tempo", "180"},
        {"audio.easeMix", "yes"},
        {"audio.startMixLevels", "0.2 0.3 0.25 0.3 0.5 0.3 0.25 0.35 0.3"},
        {"audio.noteFrequencies", "329.63 369.99 415.30 440.00 493.88 554.37 587.33"},
        {"audio.firstSampleId", "13"},
        {"audio.sampleNames", "key0 key1 key2 key3 key4 key5 key6"},
        {"audio.sampleFiles", "wav"},
        {"audio.preloadSamples", "yes"},
        {"audio.instrumentMap", "12 -> 13 + (note + 0) mod 0"},
        {"hooks", "drawMenu menuKey createGame stateFinished stateMusicBeat idleMusicBeat"},
    });
}

}  // namespace
