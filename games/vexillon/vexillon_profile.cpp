#include "games/vexillon/vexillon_profile.h"

#include "games/vexillon/vexillon_sound.h"

EngineProfile vexillonProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.caption = "Vexillon 2010";
    s.lineScaleFrom = LineScaleFrom::Width;
    s.font = FontVariant::Glyphs79;
    s.orthoDepth = 10;
    s.audio.voiceSlots = 32;
    s.audio.delayLineLength = 117600;
    s.audio.musicBeatLength = vexillon::kMusicBeatFrames;
    s.audio.easeMix = false;
    // Forward, double-speed and reverse tap: output, send and feedback levels.
    s.audio.startMixLevels = {0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // E4, F-sharp 4, G-sharp 4, A4, B4, C-sharp 5, D5.
    s.audio.pitchSemitones = {-5, -3, -1, 0, 2, 4, 5};
    return p;
}
