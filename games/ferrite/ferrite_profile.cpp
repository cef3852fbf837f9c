#include "games/ferrite/ferrite_profile.h"

#include "engine/audio/note.h"
#include "engine/gfx/gfx.h"
#include "games/ferrite/ferrite.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/ferrite_music.h"

EngineProfile ferriteProfile() {
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = kFerriteTitle;
    s.video.modelTable = ferriteModelTable();
    s.video.textureTable = ferriteTextureTable();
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
    // The album's sample ids and key and bass instruments.
    audio.firstSampleId = kFirstSampleInstrument;
    audio.instrumentMap = {{kInstrumentKeySample, 53, 7, 12}, {kInstrumentBassSample, 65, 0, 12}};

    p.hooks.frame.createGame = [](int) -> GameState* { return new Ferrite(); };
    p.hooks.frame.drawMenu = [] { drawPressAnyKeyTitle(kFerriteTitle); };
    p.hooks.frame.menuKey = pressAnyKeyToStart;
    p.hooks.audio.stateMusicBeat = [](int beat) { ferriteMusicBeat(beat); };
    return p;
}
