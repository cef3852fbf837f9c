// The contract between the engine and a game: the GameState base class, the tick runner
// and switching between the menu and a running state. The engine calls a game's virtual
// operations on the main thread: input from the events at the start of a frame, beat and
// update from runTicks, draw once a frame; the game is built by the program's createGame
// hook and deleted by leaveState.
#pragma once
#include <cstdint>
#include <list>

#include "engine/core/vec.h"

struct Camera {
    Vec3 position{0, 0, 0};
    Vec3 direction{1, 0, 0};
    Vec3 up{0, 1, 0};
};

class GameState {
public:
    GameState();
    virtual ~GameState();
    // One 16 ms tick.
    virtual void update() {}
    // Before the tick whose samples cross a beat boundary, with the new beat's number.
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
    // Read once by the tempo engines when a game starts.
    virtual int32_t beatsPerMinute() { return 180; }

    Camera camera;  // copied to sharedCamera after every run of ticks
    int32_t score = 0;
    std::list<int32_t> heldKeys;
    uint32_t tickCount = 0;
    uint32_t sampleClock = 0;
    bool finished = false;
};

// The running game's camera as the audio listener follows it; written under the audio
// lock, read by the audio thread.
extern Camera sharedCamera;

// The main loop, each frame a game runs: n ticks (fewer when the game finishes), each
// calling beat first when its 705 samples cross a beat boundary. A finished game is left,
// and play-through starts the next menu entry's game.
void runTicks(int32_t n);
// Escape, a finished game and shutdown: deletes the game and puts the engine back to the
// menu's state (cursor, key repeat, mix, scale, fog, trail).
void leaveState();
// The menu or title screen's keys, and play-through: builds the game of menuSelection
// through the createGame hook and runs it.
void startGame();
