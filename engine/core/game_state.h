// The contract between the engine and a game: the GameState base class, the tick runner
// and switching between the menu and a running state.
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
    virtual void update() {}
    virtual void beat(int32_t /*beatIndex*/) {}
    // Every game draws itself; reaching the base means a game forgot to.
    virtual void draw();
    virtual void keyDown(int32_t /*key*/, int32_t /*unicode*/) {}
    virtual void keyUp(int32_t /*key*/, int32_t /*unicode*/) {}
    virtual void mouseDown(float /*x*/, float /*y*/, uint8_t /*button*/) {}
    virtual void mouseUp(float /*x*/, float /*y*/, uint8_t /*button*/) {}
    virtual void mouseMove(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/) {}
    virtual void setColour(float r, float g, float b, float a);
    virtual bool escape() { return false; }
    // Read once by the tempo engines when a game starts.
    virtual int32_t beatsPerMinute() { return 180; }

    Camera camera;
    int32_t score = 0;
    std::list<int32_t> heldKeys;
    uint32_t tickCount = 0;
    uint32_t sampleClock = 0;
    bool finished = false;
};

extern Camera sharedCamera;

void runTicks(int32_t n);
// Deletes the running state, puts the engine back to its menu settings and returns to the
// menu (appMode 0), all in one hold of the audio lock.
void leaveState();
// The same, with what follows set in that hold: appMode nextMode and menuSelection
// nextSelection (appMode 1 when the caller starts that game next).
void leaveStateFor(int32_t nextMode, int32_t nextSelection);
void startGame();
