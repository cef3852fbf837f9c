// What one program's engine differs in, in two parts: its hooks, the code of its own the
// engine calls, and its settings, the values the engine reads. Every program fills the
// profile in main before initEngine and leaves it alone while the engine runs; tests
// reset it between cases. The defaults are the engine in its latest state with no
// program data: no caption, no menu, no asset tables, no play-through. The album's
// values are in album/album_settings.h.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/asset_tables.h"

class GameState;
struct Sample;

// Code of the program's own that the engine calls. Unset hooks fall back as each says.
struct ProgramHooks {
    // Draws the menu or title screen after the frame is cleared. Main thread, once a frame
    // while no game runs (appMode 0); unset, that screen stays blank.
    std::function<void()> drawMenu;
    // A key the engine does not keep for itself (all but Escape and Print Screen) pressed
    // while no game runs. Main thread, from the events at the start of a frame.
    std::function<void(int key, int unicode)> menuKey;
    // Builds the game of a launch index (menuSelection), or returns null when the index
    // has none, which ends the program with status 2. Main thread, from startGame.
    std::function<GameState*(int launchIndex)> createGame;
    // Whether a launch index has a game in this build; unset means every index has one.
    // Main thread, when play-through moves on from a finished game: it stops at the menu
    // on an entry without one, with that entry selected.
    std::function<bool(int launchIndex)> hasGame;
    // The music step while a game runs, with the beat number. Audio thread, under the
    // audio lock, at every music beat (settings.audio.musicBeatLength frames of output).
    std::function<void(int beat)> stateMusicBeat;
    // The music step while no game runs; unset, the engine's title music plays. Audio
    // thread, as stateMusicBeat.
    std::function<void(int beat)> idleMusicBeat;
    // Loads a sample by name. Main thread, from useSamples, outside the audio lock; unset,
    // the Ogg file dat/samples/<name>.ogg beside the program is decoded.
    std::function<Sample(const std::string& name)> loadSample;
    // Ends the program with a status: 1 from a game that never drew itself (the base
    // draw), 2 from startGame for a launch index without a game. Main thread. The default
    // is std::exit; tests replace it to see the status.
    std::function<void(int status)> exitProgram;
};

enum class LineScaleFrom { Height, Width, One };
enum class ScreenshotFormat { Png, Tga };
// The album's 82-glyph stroke font, or the older sets without "/" (81) or "<>/" (79).
enum class FontVariant { Glyphs82, Glyphs81, Glyphs79 };

// Values the audio engine reads when the mixer is prepared (initAudio) and, for the beat
// and grid lengths, on every buffer. The older engine states change them; the album
// programs keep these.
struct AudioSettings {
    int voiceSlots = 64;               // fixed voice slots before the overflow list
    int delayLineLength = 88200;       // frames of the effect delay line; lanterndrone's is longer
    uint32_t musicBeatLength = 11025;  // output frames between music hook calls
    // Grid of quantised note starts; the tempo engines use half their beat.
    uint32_t quantiseStep = 5512;
    bool easeMix = true;  // mix levels ease toward mixTarget per buffer; fixed where off
    // Delay-line levels at start (fixed for the whole run when easeMix is off).
    std::array<float, 9> startMixLevels{0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // Semitones from 440 Hz of the pitch classes that get a frequency and a tone buffer
    // (at most 12); programs with a shorter pitch table have fewer.
    std::vector<int32_t> pitchSemitones{-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1};
};

// Values the engine reads. Unless a line says otherwise they are read at start-up
// (initEngine, initVideo) and by the state switches (startGame, leaveState, runTicks).
struct EngineSettings {
    // The window's caption; every program names its window. The album programs and
    // lanterndrone say "quillorn".
    std::string caption;
    // Samples per beat of the tick runner. The tempo engines (lanterndrone, ferrite, vorn,
    // scorchpile) take it from each game's beatsPerMinute instead; skerry and vexillon
    // have their own.
    uint32_t beatLength = 11025;
    // Entries of the menu that play-through runs through: the album's 6.
    int menuEntryCount = 0;
    // A finished game starts the next menu entry's (the album) instead of returning to
    // the menu or title screen (the single-game builds and the standalone games).
    bool playThrough = false;
    // What lineScale follows: the screen height; the width in vexillon; 1 in skerry.
    LineScaleFrom lineScaleFrom = LineScaleFrom::Height;
    ScreenshotFormat screenshotFormat = ScreenshotFormat::Png;  // TGA in skerry
    // A 640 x 480 window instead of the full screen, and the 4-sample visual: skerry takes
    // both from its options file. ENGINE_WINDOWED=1 also asks for the window.
    bool windowed = false;
    bool multisample = true;
    FontVariant font = FontVariant::Glyphs82;  // the older engine states have fewer glyphs
    float orthoDepth = 40;  // setOrtho2D's depth range is -orthoDepth..orthoDepth; 10 in the older states
    // Rows of the asset tables, indexed by id: what useModels, useTextures and
    // useSamples load. The sample names start at id kFirstSampleId (14).
    std::vector<ModelInfo> modelTable;
    std::vector<TextureInfo> textureTable;
    std::vector<std::string> sampleNames;
    AudioSettings audio;
};

struct EngineProfile {
    ProgramHooks hooks;
    EngineSettings settings;
};

extern EngineProfile profile;

// The engine's defaults, with exitProgram ending the process.
EngineProfile defaultProfile();
