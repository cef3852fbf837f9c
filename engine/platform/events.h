// Input as the engine dispatches it: one event per system event, in the engine's own
// terms. Main thread. Games get their input through GameState; a program that runs its
// own frame loop (skerry, vexillon) polls here, through engine/frame/main_loop.h.
#pragma once
#include <cstdint>

enum class InputType {
    None,  // an event the engine does not use
    Focus,
    KeyDown,
    KeyUp,
    MouseMotion,
    MouseButtonDown,
    MouseButtonUp,
    Quit,  // the window was closed
};

struct InputEvent {
    InputType type = InputType::None;
    bool gained = false;  // Focus: the window got (true) or lost it
    int32_t key = 0;      // KeyDown, KeyUp: a Key code (keys.h)
    int32_t unicode = 0;  // KeyDown: the character the key typed; 0 for none and on KeyUp
    // Mouse events: the pointer in window pixels, y counted from the top.
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;  // MouseMotion: the move since the last one
    uint8_t button = 0;      // MouseButton*: 1 left, 2 middle, 3 right, 4 and 5 the wheel
};

// runMainLoop, at the start of each frame until it returns false: the next pending event.
bool pollEvent(InputEvent& event);
