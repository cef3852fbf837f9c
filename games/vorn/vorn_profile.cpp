#include "games/vorn/vorn_profile.h"

#include "engine/gfx/gfx.h"
#include "games/vorn/vorn.h"

EngineProfile vornProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = kVornTitle;
    s.video.noiseTexture = false;

    s.states.onFinished = OnFinished::BackToTitle;  // never used: Vorn does not finish
    s.states.copyCamera = false;
    s.states.start.tempoFromGame = true;
    s.states.start.musicRestart = MusicRestart::None;
    s.states.start.copyCamera = false;
    // Leaving keeps the screen, key repeat, trail and (absent) sound as they are; only
    // the cursor, the best score and fog change.
    s.states.leave.clear = false;
    s.states.leave.keyRepeat.reset();
    s.states.leave.menuScale = false;
    s.states.leave.mix = LeaveMix::Unchanged;
    s.states.leave.fogOff = true;
    s.states.leave.trailAlpha.reset();

    s.audio.enabled = false;
    s.audio.tempo = 180;

    p.hooks.frame.drawMenu = [] { drawPressAnyKeyTitle(kVornTitle); };
    p.hooks.frame.menuKey = pressAnyKeyToStart;
    p.hooks.frame.createGame = [](int) -> GameState* { return new Vorn(); };
    return p;
}
