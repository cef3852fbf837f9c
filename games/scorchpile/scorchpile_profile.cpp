/*
 * Builds the engine profile: caption and video choices, a clock run by the game's update, a
 * game-over screen when a game finishes, the audio bank of seven key samples, and the hooks that
 * create games, record the last score and route menu drawing, keys and music beats to the screen
 * and sound code.
 */
#include "games/scorchpile/scorchpile_profile.h"

#include "engine/audio/audio.h"
#include "games/scorchpile/scorchpile.h"
#include "games/scorchpile/scorchpile_screens.h"
#include "games/scorchpile/scorchpile_sound.h"

namespace scorchpile {

EngineProfile scorchpileProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = "Scorchpile Orrery";

    // No noise texture, no lights, no caches; the frame clear leaves blending as it is.
    s.video.noiseTexture = false;
    s.video.clearEnablesBlend = false;
    s.video.font = FontVariant::Glyphs79;
    // The panel and the screens both project with depth -40..40.
    s.video.orthoDepth = 40;

    s.states.tickRunner = TickRunnerMode::UpdateRunsClock;
    s.states.onFinished = OnFinished::Screen;
    s.states.finishedScreen = kGameOverMode;
    s.states.start.tempoFromGame = true;
    s.states.start.musicRestart = MusicRestart::ClockOnly;
    s.states.leave.clear = false;
    s.states.leave.keyRepeat.reset();
    s.states.leave.menuScale = false;
    s.states.leave.mix = LeaveMix::Own;
    s.states.leave.ownMix = &scorchpileMixPreset;
    s.states.leave.fogOff = false;
    s.states.leave.trailAlpha.reset();

    AudioSettings& a = s.audio;
    a.voiceSlots = 32;
    a.delayLineLength = 117600;
    a.tempo = 180;
    a.noteFrequencies.clear();
    // Seven frequencies, as many as the seven key samples named below.
    for (int32_t k : {-5, -3, -1, 0, 2, 4, 5}) a.noteFrequencies.push_back(pitchByPowerOfTwo(k));
    a.firstSampleId = 13;
    a.sampleNames = {"key0", "key1", "key2", "key3", "key4", "key5", "key6"};
    a.sampleFiles = SampleFiles::Wav;
    a.preloadSamples = true;
    // Instrument 12 plays key sample `note`; there is no bass instrument.
    a.instrumentMap = {{kKeySampleInstrument, 13, 0, 0}};

    FrameHooks& h = p.hooks.frame;
    // Each new game bumps gamesPlayed before it is created.
    h.createGame = [](int) -> GameState* {
        gamesPlayed += 1;
        return new Scorchpile();
    };
    // The finished game's score is kept in lastScore when a game finishes, before its
    // finishedScreen is shown.
    h.stateFinished = [](GameState& finished) { lastScore = finished.score; };
    h.drawMenu = drawScreen;
    h.menuKey = [](int key, int unicode) { screenKey(key, unicode); };
    p.hooks.audio.stateMusicBeat = [](int beat) { scorchpileMusicBeat(beat); };
    p.hooks.audio.idleMusicBeat = [](int beat) { playTitleMusic(beat); };
    return p;
}

}  // namespace scorchpile
