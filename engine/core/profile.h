// What one program's engine state differs in. Every program fills one profile before it
// starts the engine; the engine reads its values and calls its hooks instead of carrying
// copies of itself for older states.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/asset_tables.h"

class GameState;
struct Sample;

enum class LineScaleFrom { Height, Width, One };
enum class ScreenshotFormat { Png, Tga };
// The album's 82-glyph stroke font, or the older sets without "/" (81) or "<>/" (79).
enum class FontVariant { Glyphs82, Glyphs81, Glyphs79 };

struct AudioProfile {
    int voiceSlots = 64;            // fixed voice slots before the overflow list
    int delayLineLength = 88200;    // frames of the effect delay line
    uint32_t musicBeatLength = 11025;  // output frames between music hook calls
    uint32_t quantiseStep = 5512;   // grid of quantised note starts
    bool easeMix = true;            // mix levels ease toward mixTarget per buffer
    // Delay-line levels at start (fixed for the whole run when easeMix is off).
    std::array<float, 9> startMixLevels{0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // Semitones from 440 Hz of the pitch classes that get a frequency and a tone buffer
    // (at most 12).
    std::vector<int32_t> pitchSemitones{-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1};
    // Samples are outside input, and decoding one costs time on the main thread and 4
    // bytes a frame: the longest sample, and the samples of one working set together,
    // beyond which a file is refused. Several times what the program's samples need.
    uint32_t maxSampleFrames = 10 * 44100;
    uint64_t sampleSetFrames = 120 * 44100;
    // Loads a sample by name; unset, the Ogg file dat/samples/<name>.ogg is decoded.
    std::function<Sample(const std::string& name)> loadSample;
};

struct EngineProfile {
    std::string caption = "quillorn";
    // Samples per beat of the tick runner (2646000 / tempo in the tempo engines).
    uint32_t beatLength = 11025;
    int menuEntryCount = 6;
    bool playThrough = true;
    LineScaleFrom lineScaleFrom = LineScaleFrom::Height;
    ScreenshotFormat screenshotFormat = ScreenshotFormat::Png;
    bool windowed = false;
    bool multisample = true;
    FontVariant font = FontVariant::Glyphs82;
    float orthoDepth = 40;  // setOrtho2D depth range is -orthoDepth..orthoDepth
    // Asset rows by id; an id list ends with the table's size.
    std::vector<ModelInfo> modelTable = albumModelTable();
    std::vector<TextureInfo> textureTable = albumTextureTable();
    AudioProfile audio;

    // Menu (appMode 0): drawing and the keys the engine does not own.
    std::function<void()> drawMenu;
    std::function<void(int key, int unicode)> menuKey;
    // Builds the game of a launch index, or returns null when the index has none.
    std::function<GameState*(int launchIndex)> createGame;
    // Whether a launch index has a game in this build; unset means every index has one.
    // Play-through stops at the menu on an entry without one, with that entry selected.
    std::function<bool(int launchIndex)> hasGame;
    // Music step while a state runs, called on the audio thread at every music beat.
    std::function<void(int beat)> stateMusicBeat;
    // Music step while no state runs.
    std::function<void(int beat)> idleMusicBeat;
    // Ends the program; tests replace it to observe exit statuses.
    std::function<void(int status)> exitProgram;
};

extern EngineProfile profile;

// The album program's values; tests and programs start from it.
EngineProfile defaultProfile();
