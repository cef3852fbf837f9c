// What one program's engine differs in, put together from the layers' parts: each layer
// owns its settings and hooks (gfx: engine/gfx/video_profile.h, audio:
// engine/audio/audio_profile.h) and the frame owns the states', the input's and its own
// hooks, here. A program builds its EngineProfile (defaultProfile with its changes) and
// installs it with installProfile in main before initEngine (skerry, which starts itself
// from the pieces, installs the values of its options file after initPlatform and before
// initVideo and initAudio read them); each layer then reads only its own installed part,
// and a test that changes one value writes that part (videoSettings, audioSettings,
// stateSettings, ...). Tests put them back between cases with
// installProfile(defaultProfile()). The defaults are the engine in its latest state with
// no program data: no caption, no menu, no asset tables, no samples, no play-through. The
// album's values are in album/album_settings.h.
//
// The older engine states of the standalone programs (lanterndrone, skerry, ferrite,
// vexillon, vorn, scorchpile) are these settings and hooks too; each line says which
// programs change it. Where a program does a subset of the engine's steps in the same
// order it is a value; where it does something else, a hook.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/audio/audio_profile.h"
#include "engine/gfx/video_profile.h"

class GameState;
struct MixPreset;

// Code of the program's own that the frame calls. Unset hooks fall back as each says.
struct FrameHooks {
    // --- screens (appMode other than kStateMode: the menu, title and game-over screens)
    // Draws the screen of the current appMode after the frame is cleared; a screen over a
    // finished game may draw currentState beneath itself first. Main thread, once a frame
    // while appMode is not kStateMode; unset, that screen stays blank.
    std::function<void()> drawMenu;
    // A key the engine does not keep for itself (all but Escape and Print Screen) pressed
    // while appMode is not kStateMode; it reads appMode to tell its screens apart. Main
    // thread, from the events at the start of a frame. The standalone title screens pass
    // pressAnyKeyToStart (engine/frame/title_screen.h).
    std::function<void(int key, int unicode)> menuKey;
    // Escape on a screen other than the menu (appMode 0); unset, the program quits after
    // the frame, as Escape on the menu does. Main thread, from the events.
    std::function<void()> screenEscape;

    // --- states
    // Builds the game of a launch index (menuSelection), or returns null when the index
    // has none, which ends the program with status 2. Main thread, from startGame, before
    // the audio lock is taken (a constructor loads its assets). lanterndrone and scorchpile
    // also reset their own per-game words here.
    std::function<GameState*(int launchIndex)> createGame;
    // The tick runner found currentState finished; called before the engine acts on it
    // (states.onFinished), with the state still alive. Main thread, from runTicks.
    // scorchpile keeps the finished game's score here.
    std::function<void(GameState& finished)> stateFinished;

    // Ends the program with a status: 1 from a game that never drew itself (the base
    // draw), 2 from startGame for a launch index without a game. Main thread. The default
    // is std::exit; tests replace it to see the status.
    std::function<void(int status)> exitProgram;
};

// Every hook a program may set, by the layer that calls it.
struct ProgramHooks {
    FrameHooks frame;
    VideoHooks video;
    AudioHooks audio;
};

// A held key repeats after delayMs, every intervalMs; {0, 0} is off.
struct KeyRepeat {
    int delayMs = 0, intervalMs = 0;
};

struct InputSettings {
    // Set by initEngine; unset leaves the system's (off). lanterndrone turns it off
    // explicitly.
    std::optional<KeyRepeat> keyRepeatAtStart;
};

// How startGame restarts the music clock.
enum class MusicRestart {
    Preset0,    // sound-effect preset 0: two rng draws, then musicClock = 0 (album, lanterndrone)
    ClockOnly,  // musicClock = 0 without draws (scorchpile)
    None,       // the clock runs on from device open (ferrite; vorn has no audio)
};

// startGame's steps that differ; the rest (cursor hidden, gamePhase 0, the game built,
// appMode kStateMode) every program does.
struct StartSteps {
    // clearMode 0 before the two clears and the swap; lanterndrone keeps its trail.
    bool clearModeZero = true;
    // Tempo engines set the tempo from the new game's beatsPerMinute (lanterndrone,
    // ferrite, vorn, scorchpile).
    bool tempoFromGame = false;
    MusicRestart musicRestart = MusicRestart::Preset0;
    // sharedCamera = the new game's camera; ferrite's and vorn's start does not.
    bool copyCamera = true;
};

// The mix the sound eases toward after a game is left.
enum class LeaveMix {
    Menu,       // the menu's, audio's menuMixPreset (album, ferrite)
    Own,        // the program's own after-leaving preset, LeaveSteps::ownMix (scorchpile)
    Unchanged,  // the game's mix stays (lanterndrone, vorn)
};

// leaveState's steps that differ; the cursor shown, the best score kept and the state
// deleted every program does.
struct LeaveSteps {
    bool clear = true;  // colour and depth cleared; none of the standalone programs
    // Key repeat from now on (the album: 500 ms, then every 30 ms); unset, unchanged.
    std::optional<KeyRepeat> keyRepeat = KeyRepeat{500, 30};
    bool menuScale = true;  // the scale back to menuScale; none of the standalone programs
    // Named by kind, as the menu's preset is audio's to define.
    LeaveMix mix = LeaveMix::Menu;
    const MixPreset* ownMix = nullptr;  // LeaveMix::Own; null leaves the mix as well
    bool fogOff = true;  // scorchpile leaves fog alone
    // trailAlpha afterwards: 0.15 (album, lanterndrone); unset keeps it (ferrite, vorn,
    // scorchpile).
    std::optional<float> trailAlpha = 0.15f;
};

// How the tick runner runs a state.
enum class TickRunnerMode {
    BeatThenUpdate,   // each tick: beat when the clock crosses a beat, the clock, update
    UpdateRunsClock,  // each tick only update, which runs the clock itself (scorchpile)
};

// What the tick runner does with a finished state.
enum class OnFinished {
    PlayThrough,  // the next menu entry's game, or the menu after the last (the album)
    BackToTitle,  // left, back to the title screen (single-game builds, lanterndrone, ferrite, vorn)
    Screen,       // kept alive under the screen appMode finishedScreen (scorchpile's game over)
};

// The game states: the menu, the tick runner and switching states. The tick runner's beat
// length is audio's (AudioSettings::tickBeatLength), beside the music beat it follows.
struct StateSettings {
    // Entries of the menu that play-through runs through: the album's 6.
    int menuEntryCount = 0;
    TickRunnerMode tickRunner = TickRunnerMode::BeatThenUpdate;
    OnFinished onFinished = OnFinished::BackToTitle;
    int32_t finishedScreen = 2;  // the appMode of OnFinished::Screen
    // The runner copies the state's camera to sharedCamera after every call; ferrite's and
    // vorn's do not.
    bool copyCamera = true;
    StartSteps start;
    LeaveSteps leave;
};

// Every value a program may set, by the layer that reads it.
struct EngineSettings {
    VideoSettings video;
    InputSettings input;
    StateSettings states;
    AudioSettings audio;
};

struct EngineProfile {
    ProgramHooks hooks;
    EngineSettings settings;
};

// The frame's installed parts; gfx's and audio's are theirs.
extern FrameHooks frameHooks;
extern InputSettings inputSettings;
extern StateSettings stateSettings;

// The engine's defaults, with exitProgram ending the process.
EngineProfile defaultProfile();
// Gives each layer its part of p: the one way a program's profile reaches the engine.
// Main thread, while no game runs and the audio device is closed.
void installProfile(const EngineProfile& p);
// The settings of s, each layer's part, leaving the hooks as they are.
void installSettings(const EngineSettings& s);
