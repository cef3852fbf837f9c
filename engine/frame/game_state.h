// The contract between the engine and a game: the GameState base class, the tick runner
// and switching between the menu and a running state. The engine calls a game's virtual
// operations on the main thread: input from the events at the start of a frame, beat and
// update from runTicks, draw once a frame; the game is built by the program's createGame
// hook and deleted by leaveState.
#pragma once
#include <cstdint>
#include <list>

#include "engine/base/camera.h"
#include "engine/audio/shared_camera.h"
#include "engine/frame/frame_state.h"  // appMode
#include "engine/base/vec.h"
#include "engine/frame/frame_state.h"  // currentState, gamePhase
#include "engine/gfx/draw.h"

class GameState {
public:
    GameState();
    virtual ~GameState();
    // One 16 ms tick. The base does nothing, except under the tick runner where update
    // runs the clock (scorchpile's): there it is runClock.
    virtual void update();
    // Before the tick whose samples cross a beat boundary, with the new beat's number
    // (scorchpile's states take no number and ignore it).
    virtual void beat(int32_t /*beatIndex*/) {}
    // Every game draws itself; reaching the base means a game forgot to.
    virtual void draw();
    virtual void keyDown(int32_t /*key*/, int32_t /*unicode*/) {}
    virtual void keyUp(int32_t /*key*/, int32_t /*unicode*/) {}
    virtual void mouseDown(float /*x*/, float /*y*/, uint8_t /*button*/) {}
    virtual void mouseUp(float /*x*/, float /*y*/, uint8_t /*button*/) {}
    virtual void mouseMove(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/) {}
    virtual void setColour(float r, float g, float b, float a);
    // Escape was pressed; returning false leaves the game for the menu.
    virtual bool escape() { return false; }
    // Read once by the tempo engines when a game starts (lanterndrone 420, ferrite 200).
    virtual int32_t beatsPerMinute() { return 180; }

    // One tick of the clock as the runner that leaves it to update does it: beat when
    // the tick's 705 samples cross a beat, then tickCount + 1 and sampleClock + 705. A
    // state of that runner whose update is its own calls it there.
    void runClock();

    Camera camera;  // copied to sharedCamera after every run of ticks
    int32_t score = 0;
    std::list<int32_t> heldKeys;
    uint32_t tickCount = 0;
    uint32_t sampleClock = 0;
    bool finished = false;
};

// The state's camera as a perspective of fovy degrees out to far; also writes the
// billboard matrix.
inline void applyCamera(const GameState& state, float far, float fovy) { applyCamera(state.camera, far, fovy); }

// The main loop, each frame a game runs: n ticks (fewer when the game finishes), each
// calling beat first when its 705 samples cross a beat boundary (or only update, under the
// runner that leaves the clock to it); then the camera to sharedCamera. A finished game
// is handled as the profile's states.onFinished says: play-through to the next menu
// entry's game, back to the title, or kept alive under a screen.
void runTicks(int32_t n);
// Escape, a finished game, a screen's key and shutdown: deletes the game, puts the engine
// back to the menu's state as the profile's leave steps say (cursor, key repeat, mix,
// scale, fog, trail) and shows the menu or title screen (appMode kMenuMode).
void leaveState();
// leaveState, then appMode and menuSelection as given, in the same hold of the audio
// lock, so no music beat falls between the game's end and what follows it.
void leaveStateFor(int32_t nextMode, int32_t nextSelection);
// The menu or title screen's keys, and play-through: builds the game of menuSelection
// through the createGame hook and runs it, with the profile's start steps.
void startGame();
