// Local to the engine; games use engine/gfx/gfx.h.
// The GL state every frame starts from, set once when the context is made.
#pragma once

// initVideo, right after the mode is set: clears both buffers, starts GLEW, and sets
// smooth shading, alpha blending, depth test, back-face culling and the one light. The
// multisample visual stays off until a game asks for it.
void prepareGlState(bool multisample);
