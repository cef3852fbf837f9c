// The engine states of the six standalone programs as settings, as the engine tests
// switch between them in one process: each the values its program's frame Parts give
// (the programs' own profiles live in games/<program>/). Hooks are left to each test.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/core/profile.h"

namespace test_profiles {

inline std::vector<std::string> numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The steps of the shorter start and leave shared by the standalone title-screen programs.
inline void shortStateSteps(StateSettings& s) {
    s.onFinished = OnFinished::BackToTitle;
    s.start.tempoFromGame = true;
    s.leave.clear = false;
    s.leave.keyRepeat.reset();
    s.leave.menuScale = false;
}

inline EngineSettings lanterndrone() {
    EngineSettings s;
    s.caption = "quillorn";
    s.video.cursorShownAtStart = false;
    s.video.noiseTexture = false;
    s.video.startClearMode = 1;
    s.video.startTrailAlpha = 0.1f;
    s.video.trailClearsDepth = true;
    s.input.keyRepeatAtStart = KeyRepeat{0, 0};
    shortStateSteps(s.states);
    s.states.start.clearModeZero = false;
    s.states.leave.mixTarget = nullptr;
    s.audio.tempo = 420;
    s.audio.delayLineLength = 100800;
    s.audio.easeMix = false;
    s.audio.startMixLevels = {0.3f, 0.2f, 0.25f, 0.2f, 0.3f, 0.35f, 0.2f, 0.25f, 0.25f};
    s.audio.startScale = {8, 10, 11, 13, 15, 16, 19};
    s.audio.sampleNames = {"r_bd01", "r_bd02", "r_bd03", "r_bd04", "r_bd05", "r_bd06"};
    for (const char* group : {"key", "bass"}) {
        for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"}) {
            s.audio.sampleNames.push_back(std::string(group) + n);
        }
    }
    for (auto& n : numbered("dist", 8)) s.audio.sampleNames.push_back(n);
    for (auto& n : numbered("bell", 7)) s.audio.sampleNames.push_back(n);
    s.audio.sampleNames.push_back("death");
    s.audio.sampleNames.push_back("step");
    for (int i = 0; i < 260; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mono%03d", i);
        s.audio.sampleNames.push_back(name);
    }
    s.audio.preloadSamples = true;
    s.audio.instrumentMap = {{12, 20, 7, 12}, {13, 32, 0, 12}};
    s.audio.voiceEndHookFrom = 61;
    return s;
}

inline std::vector<float> pitches(float (*formula)(int32_t), std::initializer_list<int32_t> ks) {
    std::vector<float> out;
    for (int32_t k : ks) out.push_back(formula(k));
    return out;
}

inline EngineSettings skerry() {
    EngineSettings s;
    s.caption = "Quarn-Velligrade Skerry J";
    s.video.windowedMaxWidth = 1024;
    s.video.windowedMaxHeight = 768;
    s.video.swapControl = false;
    s.video.lineScaleFrom = LineScaleFrom::One;
    s.video.font = FontVariant::Glyphs79;
    s.video.orthoDepth = 10;
    s.video.screenshotFormat = ScreenshotFormat::Tga;
    s.audio.voiceSlots = 32;
    s.audio.delayLineLength = 58800;
    s.audio.musicBeatLength = 7350;
    s.audio.easeMix = false;
    s.audio.noteFrequencies = pitches(pitchByRatioPower, {-10, -8, -7, -5, -3, -2, 1});
    s.audio.toneTwoPi = 6.2831855f;
    s.audio.firstSampleId = 12;
    s.audio.sampleNames = {"RX5bd01", "RX5bd02", "RX5bd03", "RX5bd04", "RX5bd05", "RX5bd06"};
    for (auto& n : numbered("bass", 7)) s.audio.sampleNames.push_back(n);
    s.audio.sampleFiles = SampleFiles::Wav;
    s.audio.preloadSamples = true;
    s.audio.instrumentMap.clear();
    return s;
}

inline EngineSettings ferrite() {
    EngineSettings s;
    s.caption = "Hollow Ferrite Vault";
    s.video.font = FontVariant::Glyphs81;
    shortStateSteps(s.states);
    s.states.copyCamera = false;
    s.states.start.musicRestart = MusicRestart::None;
    s.states.start.copyCamera = false;
    s.states.leave.trailAlpha.reset();
    s.audio.tempo = 180;
    s.audio.delayLineLength = 117600;
    return s;
}

inline EngineSettings vexillon() {
    EngineSettings s;
    s.caption = "Vexillon 2010";
    s.video.swapControl = false;
    s.video.noiseTexture = false;
    s.video.lineScaleFrom = LineScaleFrom::Width;
    s.video.font = FontVariant::Glyphs79;
    s.audio.voiceSlots = 32;
    s.audio.delayLineLength = 117600;
    s.audio.musicBeatLength = 14700;
    s.audio.easeMix = false;
    s.audio.noteFrequencies = pitches(pitchByRepeatedRatio, {-5, -3, -1, 0, 2, 4, 5});
    s.audio.toneTwoPi = 6.2831855f;
    s.audio.firstSampleId = 12;
    s.audio.sampleNames = {"bd", "sd", "hh"};
    for (auto& n : numbered("bass", 8)) s.audio.sampleNames.push_back(n);
    s.audio.sampleFiles = SampleFiles::Wav;
    s.audio.preloadSamples = true;
    s.audio.instrumentMap.clear();
    return s;
}

inline EngineSettings vorn() {
    EngineSettings s;
    s.caption = "The Crooked Lamp of Vorn";
    s.video.noiseTexture = false;
    shortStateSteps(s.states);
    s.states.copyCamera = false;
    s.states.start.musicRestart = MusicRestart::None;
    s.states.start.copyCamera = false;
    s.states.leave.mixTarget = nullptr;
    s.states.leave.trailAlpha.reset();
    s.audio.enabled = false;
    s.audio.tempo = 180;
    return s;
}

inline const MixPreset kScorchpileMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

inline EngineSettings scorchpile() {
    EngineSettings s;
    s.caption = "Scorchpile Orrery";
    s.video.noiseTexture = false;
    s.video.clearEnablesBlend = false;
    s.video.font = FontVariant::Glyphs79;
    shortStateSteps(s.states);
    s.states.tickRunner = TickRunnerMode::UpdateRunsClock;
    s.states.onFinished = OnFinished::Screen;
    s.states.finishedScreen = 2;
    s.states.start.musicRestart = MusicRestart::ClockOnly;
    s.states.leave.mixTarget = &kScorchpileMix;
    s.states.leave.fogOff = false;
    s.states.leave.trailAlpha.reset();
    s.audio.voiceSlots = 32;
    s.audio.delayLineLength = 117600;
    s.audio.tempo = 180;
    s.audio.startMixLevels = {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f};
    s.audio.noteFrequencies = pitches(pitchByPowerOfTwo, {-5, -3, -1, 0, 2, 4, 5});
    s.audio.firstSampleId = 13;
    s.audio.sampleNames = numbered("key", 7);
    s.audio.sampleFiles = SampleFiles::Wav;
    s.audio.preloadSamples = true;
    s.audio.instrumentMap = {{12, 13, 0, 0}};
    return s;
}

}  // namespace test_profiles
