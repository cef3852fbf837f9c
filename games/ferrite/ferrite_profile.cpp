#include "games/ferrite/ferrite_profile.h"

#include "engine/gfx/gfx.h"
#include "games/ferrite/ferrite.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/ferrite_music.h"

EngineProfile ferriteProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.caption = kFerriteTitle;
    s.modelTable = ferriteModelTable();
    s.textureTable = ferriteTextureTable();
    s.video.font = FontVariant::Glyphs81;

    // The short start and leave: the music clock runs on from the device's opening, the
    // tempo comes from the game and stays, and the title screen afterwards keeps the
    // game's key repeat (off), scale and trail.
    StateSettings& states = s.states;
    states.onFinished = OnFinished::BackToTitle;
    states.copyCamera = false;
    states.start.tempoFromGame = true;
    states.start.musicRestart = MusicRestart::None;
    states.start.copyCamera = false;
    states.leave.clear = false;
    states.leave.keyRepeat.reset();
    states.leave.menuScale = false;
    states.leave.trailAlpha.reset();

    AudioSettings& audio = s.audio;
    audio.tempo = 180;
    audio.delayLineLength = 117600;
    audio.sampleNames = ferriteSampleNames();

    p.hooks.createGame = [](int) -> GameState* { return new Ferrite(); };
    p.hooks.drawMenu = [] { drawPressAnyKeyTitle(kFerriteTitle); };
    p.hooks.menuKey = pressAnyKeyToStart;
    p.hooks.stateMusicBeat = [](int beat) { ferriteMusicBeat(beat); };
    return p;
}
