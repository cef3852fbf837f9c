// Ferrite's built-in level editor, on while editMode is: free flight with w/s, d/a and
// e/q (Shift for speed), new records at the eye with 1 to 6, and o, p, t and m on what
// the crosshair targets. Records are only added and changed, never removed; the level
// file keeps them (level_file.h).
#pragma once
#include <cstdint>

class Ferrite;

constexpr float kFlySpeed = 0.3f;      // units per tick
constexpr float kFastFlySpeed = 0.8f;  // with Shift held
constexpr float kResizeStep = 0.5f;
constexpr float kMoveStep = 0.5f;
constexpr float kNewCubeHalfSize = 1.0f;

// The editor's keys, while editMode is on (keys are lower-case symbols).
void editorKeyDown(Ferrite& game, int32_t key);
void editorKeyUp(Ferrite& game, int32_t key);
// Step 4 of a tick in the editor: the eye moves by the flight input.
void flyEditor(Ferrite& game);
