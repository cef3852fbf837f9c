#include "games/lanterndrone/lanterndrone_profile.h"

#include <cstdio>

#include "engine/frame/frame.h"
#include "games/lanterndrone/drone_draw.h"
#include "games/lanterndrone/drone_music.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"
#include "games/lanterndrone/title_screen.h"
#include "games/lanterndrone/wobble.h"
#include "engine/gfx/screen.h"

namespace lanterndrone {

const int32_t kDroneScale[7] = {8, 10, 11, 13, 15, 16, 19};

std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= 6; ++k) names.push_back("r_bd0" + std::to_string(k));
    const char digits[] = "0123456789AB";
    for (int k = 0; k < 12; ++k) names.push_back(std::string("key") + digits[k]);
    for (int k = 0; k < 12; ++k) names.push_back(std::string("bass") + digits[k]);
    for (int k = 0; k < 8; ++k) names.push_back("dist" + std::to_string(k));
    for (int k = 0; k < kBellCount; ++k) names.push_back("bell" + std::to_string(k));
    names.push_back("death");
    names.push_back("step");
    for (int k = 0; k < kMonoClipCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "mono%03d", k);
        names.push_back(name);
    }
    return names;
}

namespace {

// The one game; the sentence screen of the last game is closed before the new one opens
// its own.
GameState* createDrone(int) {
    interludeActive = 0;
    return new LanternDrone();
}

}  // namespace

EngineProfile droneProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = "quillorn";

    // Additive line art on a translucent trail from the first frame, no film grain, the
    // cursor hidden throughout.
    s.video.cursorShownAtStart = false;
    s.video.noiseTexture = false;
    s.video.startClearMode = kClearTrail;
    s.video.startTrailAlpha = 0.1f;
    s.video.trailClearsDepth = true;
    s.input.keyRepeatAtStart = KeyRepeat{0, 0};

    // A game starts on the trail at the game's tempo with the music clock at 0; leaving
    // it only shows the cursor and fades the trail faster.
    s.states.onFinished = OnFinished::BackToTitle;
    s.states.start.clearModeZero = false;
    s.states.start.tempoFromGame = true;
    s.states.start.musicRestart = MusicRestart::Preset0;
    s.states.leave.clear = false;
    s.states.leave.keyRepeat = std::nullopt;
    s.states.leave.menuScale = false;
    s.states.leave.mix = LeaveMix::Unchanged;
    s.states.leave.trailAlpha = 0.15f;

    // Every sample decoded before the device opens; a longer delay line at fixed levels;
    // the key and bass samples of this table; the clips chain from their ends.
    s.audio.tempo = kTempo;
    s.audio.delayLineLength = 100800;
    s.audio.easeMix = false;
    s.audio.startMixLevels = {0.3f, 0.2f, 0.25f, 0.2f, 0.3f, 0.35f, 0.2f, 0.25f, 0.25f};
    s.audio.startScale.assign(std::begin(kDroneScale), std::end(kDroneScale));
    s.audio.firstSampleId = kFirstDrum;
    s.audio.sampleNames = sampleNames();
    s.audio.sampleFiles = SampleFiles::Ogg;
    s.audio.preloadSamples = true;
    s.audio.instrumentMap = {{kInstrumentKeySample, kFirstKey, 7, 12}, {kInstrumentBassSample, kFirstBass, 0, 12}};
    s.audio.voiceEndHookFrom = kFirstMonoClip;

    p.hooks.frame.drawMenu = drawTitleScreen;
    p.hooks.frame.menuKey = titleKey;
    p.hooks.frame.createGame = createDrone;
    p.hooks.audio.stateMusicBeat = lanternDroneMusicBeat;
    p.hooks.audio.idleMusicBeat = playTitleMusic;
    p.hooks.audio.voiceEnded = [](const EndedVoice& v) { onVoiceEnded(v.instrument, v.soundedFrames); };
    p.hooks.video.afterVideo = prepareDroneGlState;
    p.hooks.video.glyphVertex = wobblyVertex;
    return p;
}

}  // namespace lanterndrone
