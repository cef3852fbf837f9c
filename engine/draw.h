// Drawing services games call inside a frame: clearing, projections, camera, fog,
// materials, texture frames, orientation and the glitch jitter.
#pragma once
#include <cstdint>

class GameState;
struct TextureSet;

extern float billboardMatrix[16];
extern int32_t jitterCounter;

void clearFrame();
void setOrtho2D();
void applyCamera(const GameState& state, float far, float fovy);
void setFog(float start, float end, float r, float g, float b);
void disableFog();
void setMaterial(int32_t index);
void drawTextureFrame(const TextureSet& set, float halfSize, int32_t frame);
void rotateToDirection(float dx, float dy, float dz);
float glitchJitter();
