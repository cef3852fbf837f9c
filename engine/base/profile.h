// What one program's engine differs in, in two parts: its hooks, the code of its own the
// engine calls, and its settings, the values the engine reads. Every program fills the
// profile in main before initEngine and leaves it alone while the engine runs (skerry,
// which starts itself from the pieces, sets the values of its options file after
// initPlatform and before initVideo and initAudio read them); tests reset it between
// cases. The defaults are the engine in its latest state with no
// program data: no caption, no menu, no asset tables, no play-through. The album's
// values are in album/album_settings.h.
//
// The older engine states of the standalone programs (lanterndrone, skerry, ferrite,
// vexillon, vorn, scorchpile) are these settings and hooks too; each line says which
// programs change it. Where a program does a subset of the engine's steps in the same
// order it is a value; where it does something else, a hook.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/asset_tables.h"

class GameState;
struct Sample;
struct MixPreset;

// What the voice-end hook learns of the voice that ended.
struct EndedVoice {
    int32_t instrument;  // after the instrument mapping: a sample id for a sample voice
    // Frames the voice sounded after its delay: 0 for a sample that was never loaded (an
    // empty clip).
    uint32_t soundedFrames;
};

// Code of the program's own that the engine calls. Unset hooks fall back as each says.
struct ProgramHooks {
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

    // --- audio
    // The music step while a game runs, with the beat number. Audio thread, under the
    // audio lock, at every music beat (the music beat length of output frames).
    std::function<void(int beat)> stateMusicBeat;
    // The music step while no game runs; unset, the engine's title music plays. Audio
    // thread, as stateMusicBeat. lanterndrone and scorchpile bring their own.
    std::function<void(int beat)> idleMusicBeat;
    // Loads a sample by name. Main thread, from useSamples or the preload, outside the
    // audio lock; unset, the file of audio.sampleFiles beside the program is decoded.
    std::function<Sample(const std::string& name)> loadSample;
    // A voice whose instrument is audio.voiceEndHookFrom or above has ended. Audio thread,
    // under the audio lock, from the mixer once the voice's last frame is rendered and
    // before the voice is freed (a note the hook starts takes another slot). musicClock is
    // then at the next frame, where the notes it starts begin, so quantised ones land on
    // the grid; a chain of empty clips therefore moves on at most one clip a frame and
    // never spins inside one buffer. lanterndrone starts its next mono clip here.
    std::function<void(const EndedVoice& voice)> voiceEnded;

    // --- drawing
    // After initVideo has set the window and the engine's GL state: the program's own GL
    // state (lanterndrone's additive flat state, skerry's fog and models, vexillon's and
    // scorchpile's differences). Main thread, once at start-up.
    std::function<void()> afterVideo;
    // Draws one end point of a glyph's stroke (glyph units, before drawText's scale); set,
    // drawText issues each glyph as one GL_LINES block through it instead of calling the
    // glyph's display list. Main thread, inside drawText between glBegin and glEnd; it
    // must issue exactly one vertex. lanterndrone's wobbly text.
    std::function<void(float x, float y)> glyphVertex;
    // Sees each text drawText is asked for, with its scale, line width and centring,
    // before it is drawn. Main thread, from drawText. No program sets it: tests read with
    // it what a screen says.
    std::function<void(const char* text, float scale, float lineWidth, bool centred)> textDrawn;
    // The tick count glitchJitter's sine follows; unset, currentState's tickCount (0 with
    // no state). Main thread, at every glitchJitter call. skerry, which has no GameState,
    // passes its game's tick count.
    std::function<uint32_t()> jitterTicks;

    // Ends the program with a status: 1 from a game that never drew itself (the base
    // draw), 2 from startGame for a launch index without a game. Main thread. The default
    // is std::exit; tests replace it to see the status.
    std::function<void(int status)> exitProgram;
};

enum class LineScaleFrom { Height, Width, One };
enum class ScreenshotFormat { Png, Tga };
// The album's 82-glyph stroke font, or the older sets without "/" (81) or "<>/" (79).
enum class FontVariant { Glyphs82, Glyphs81, Glyphs79 };

// The window, the GL state and how frames start. Read by initVideo, clearFrame, drawText,
// setOrtho2D and saveScreenshot.
struct VideoSettings {
    // A window instead of the full screen, and the 4-sample visual: skerry takes both from
    // its options file. ENGINE_WINDOWED=1 also asks for the window.
    bool windowed = false;
    bool multisample = true;
    // The window's size: the desktop's, capped at these (skerry 1024 x 768).
    int windowedMaxWidth = 640, windowedMaxHeight = 480;
    // Ask for the swap to wait for the display's refresh; skerry and vexillon do not.
    bool swapControl = true;
    // The cursor at start-up (initEngine); lanterndrone hides it from the start.
    bool cursorShownAtStart = true;
    // The film-grain texture is made at start-up and refilled every frame a game runs;
    // lanterndrone, vexillon, vorn and scorchpile have none.
    bool noiseTexture = true;
    // clearMode and trailAlpha as initVideo leaves them: lanterndrone starts on the trail
    // (clear mode 1) at alpha 0.1.
    int32_t startClearMode = 0;
    float startTrailAlpha = 0.15f;
    // The trail clear (clear mode 1) also clears the depth buffer after its quad
    // (lanterndrone).
    bool trailClearsDepth = false;
    // clearFrame switches blending on; scorchpile's leaves it as the frame before did.
    bool clearEnablesBlend = true;
    // What lineScale follows: the screen height; the width in vexillon; 1 in skerry.
    LineScaleFrom lineScaleFrom = LineScaleFrom::Height;
    FontVariant font = FontVariant::Glyphs82;  // the older engine states have fewer glyphs
    float orthoDepth = 40;  // setOrtho2D's depth range is -orthoDepth..orthoDepth; 10 in the older states
    ScreenshotFormat screenshotFormat = ScreenshotFormat::Png;  // TGA in skerry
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

// The game states: the menu, the tick runner and switching states.
struct StateSettings {
    // Entries of the menu that play-through runs through: the album's 6.
    int menuEntryCount = 0;
    // Samples per beat of the tick runner when the program has no tempo (tempo engines
    // take 2646000 / beatsPerMinute).
    uint32_t beatLength = 11025;
    TickRunnerMode tickRunner = TickRunnerMode::BeatThenUpdate;
    OnFinished onFinished = OnFinished::BackToTitle;
    int32_t finishedScreen = 2;  // the appMode of OnFinished::Screen
    // The runner copies the state's camera to sharedCamera after every call; ferrite's and
    // vorn's do not.
    bool copyCamera = true;
    StartSteps start;
    LeaveSteps leave;
};

// Where sample files come from.
enum class SampleFiles {
    Ogg,  // "dat/samples/<name>.ogg" (the album, lanterndrone, ferrite)
    Wav,  // "dat/samples/<name>.wav", 16-bit PCM (skerry, vexillon, scorchpile)
};

// (instrument, note) -> a sample: instrument becomes firstSample + (note + noteShift),
// taken modulo `wrap` (integer remainder, sign of the dividend) when wrap is not 0.
struct InstrumentMapping {
    int32_t instrument;
    int32_t firstSample;
    int32_t noteShift;
    int32_t wrap;
};

// Values the audio engine reads when the mixer is prepared (initAudio) and, as said, on
// the audio thread.
struct AudioSettings {
    // No device, no samples, no music; notes start nothing (vorn; skerry with its sound
    // option off).
    bool enabled = true;
    int voiceSlots = 64;               // fixed voice slots before the overflow list; 32 in skerry, vexillon, scorchpile
    int delayLineLength = 88200;       // frames of the effect delay line; 58800 to 117600 in the older states
    // Beats per minute at device open (lanterndrone 420, ferrite, vorn and scorchpile
    // 180): the music beat is 2646000 / tempo frames and the quantise grid half of it,
    // both followed at once when setTempo changes it. 0: the fixed lengths below.
    int32_t tempo = 0;
    uint32_t musicBeatLength = 11025;  // output frames between music hook calls; skerry 7350, vexillon 14700
    uint32_t quantiseStep = 5512;      // grid of quantised note starts without a tempo
    bool easeMix = true;  // mix levels ease toward mixTarget per buffer; fixed where off
    // Delay-line levels at start (fixed for the whole run when easeMix is off).
    std::array<float, 9> startMixLevels{0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // The scale set before the device starts, so the first beat already plays in it:
    // lanterndrone's 8, 10, 11, 13, 15, 16, 19. The menu scale elsewhere.
    std::vector<int32_t> startScale{0, 2, 4, 7, 9};
    // The pitch of each note (at most 12), each with a tone buffer: skerry's, vexillon's
    // and scorchpile's 7 scale degrees, computed by the formula each names (scales.h:
    // pitchByPowerOfTwo, pitchByRatioPower, pitchByRepeatedRatio). Empty, the album's 12
    // pitch classes (scales.h: albumNoteFrequencies), which audio computes.
    std::vector<float> noteFrequencies;
    // The 2 pi the tone buffers' phase is computed with: the double value, or the float
    // 6.2831855 of skerry and vexillon.
    double toneTwoPi = 6.283185307179586;

    // The sample table: ids from firstSampleId, one per name; every instrument from
    // firstSampleId on plays the sample of its id. The album's start at 14, skerry's and
    // vexillon's at 12, scorchpile's at 13.
    int32_t firstSampleId = 14;
    std::vector<std::string> sampleNames;
    SampleFiles sampleFiles = SampleFiles::Ogg;
    // Every sample of the table loaded by initAudio before the device opens and kept for
    // the whole run; useSamples then does nothing (lanterndrone, skerry, vexillon,
    // scorchpile).
    bool preloadSamples = false;
    // Instruments that pick a sample by note: the album's key (12) and bass (13) samples;
    // lanterndrone's at 20 and 32; scorchpile's key samples 13 + note; none in skerry and
    // vexillon.
    std::vector<InstrumentMapping> instrumentMap{{12, 53, 7, 12}, {13, 65, 0, 12}};
    // Voices of this instrument or above run hooks.voiceEnded when they end (lanterndrone:
    // 61, its mono clips).
    int32_t voiceEndHookFrom = INT32_MAX;
    // A positional voice with no direction to pan by (at the listener, or straight above
    // or below it) sounds in the centre (skerry); the album's engine leaves its frames
    // silent.
    bool centreUnpannable = false;
    // Samples are outside input, and decoding one costs main-thread time and 4 bytes a
    // frame: a file longer than maxSampleFrames, or one that would take the samples of a
    // working set (or of the preloaded table) together past sampleSetFrames, is refused.
    // Several times the longest sample any program has (2.5 s, the album's) and twice the
    // largest set (lanterndrone's whole table, 150 s; the album's 63 together are 61 s):
    // 53 MB decoded at most. A program with more sound sets its own.
    uint32_t maxSampleFrames = 10 * 44100;
    uint64_t sampleSetFrames = 300 * 44100;
};

// Values the engine reads. Unless a line says otherwise they are read at start-up
// (initEngine, initVideo) and by the state switches (startGame, leaveState, runTicks).
struct EngineSettings {
    // The window's caption; every program names its window. The album programs and
    // lanterndrone say "quillorn".
    std::string caption;
    // Rows of the asset tables, indexed by id: what useModels and useTextures load.
    std::vector<ModelInfo> modelTable;
    std::vector<TextureInfo> textureTable;
    VideoSettings video;
    InputSettings input;
    StateSettings states;
    AudioSettings audio;
};

struct EngineProfile {
    ProgramHooks hooks;
    EngineSettings settings;
};

extern EngineProfile profile;

// The engine's defaults, with exitProgram ending the process.
EngineProfile defaultProfile();
