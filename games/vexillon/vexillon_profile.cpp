#include "games/vexillon/vexillon_profile.h"

#include <string>

#include "engine/audio/audio.h"
#include "games/vexillon/vexillon_sound.h"

EngineProfile vexillonProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = "Vexillon 2010";

    VideoSettings& video = s.video;
    video.swapControl = false;
    video.noiseTexture = false;
    video.lineScaleFrom = LineScaleFrom::Width;
    video.font = FontVariant::Glyphs79;
    video.orthoDepth = 10;

    AudioSettings& audio = s.audio;
    audio.voiceSlots = 32;
    audio.delayLineLength = 117600;
    audio.musicBeatLength = vexillon::kMusicBeatFrames;
    audio.easeMix = false;
    // Forward, double-speed and reverse tap: output, send and feedback levels.
    audio.startMixLevels = {0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // E4, F-sharp 4, G-sharp 4, A4, B4, C-sharp 5, D5: the float ratio multiplied up.
    audio.noteFrequencies.clear();
    for (int32_t k : {-5, -3, -1, 0, 2, 4, 5}) audio.noteFrequencies.push_back(pitchByRepeatedRatio(k));
    audio.toneTwoPi = 6.2831855f;
    // Instruments 12 to 22: the drums, then a bass note per chord tone.
    audio.firstSampleId = vexillon::kBassDrum;
    audio.sampleNames = {"bd", "sd", "hh"};
    for (int k = 0; k < 8; ++k) audio.sampleNames.push_back("bass" + std::to_string(k));
    audio.sampleFiles = SampleFiles::Wav;
    audio.preloadSamples = true;
    audio.instrumentMap.clear();
    return p;
}
