// Drawing services games call inside their draw, on the main thread: projections,
// camera, fog, texture frames and orientation; and the frame's start, which the engine
// makes.
#pragma once
#include <cstdint>

#include "engine/base/vec.h"

struct Camera;
struct TextureSet;

// Turns an object's local axes to face the camera (column-major): local x along
// direction x up, local y along the re-derived up, local +z back toward the viewer.
// Written by applyCamera; the axes are not normalised.
extern float billboardMatrix[16];

// drawFrame, startGame and the loading card: resets the matrices and blending and starts
// the frame by clearMode (the trail also clears depth, and blending is switched on, as
// the profile's video settings say).
void clearFrame();
// Clears colour and depth; nothing without a window (leaveState).
void clearBuffers();
// A pixel projection, y from the bottom, with depths -depth..depth, and a fresh modelview
// matrix.
void setPixelProjection(float depth);
// A pixel projection, y from the bottom, with the profile's depth range.
void setOrtho2D();
// The camera as a perspective of fovy degrees out to far; also writes the billboard
// matrix.
void applyCamera(const Camera& camera, float far, float fovy);
void setFog(float start, float end, float r, float g, float b);
void disableFog();
// Multisampling on or off for the passes that want it; nothing when the window has no
// multisample visual or the extension is missing.
void setMultisampling(bool on);
// Frame numbers wrap around the set's frame count.
void drawTextureFrame(const TextureSet& set, float halfSize, int32_t frame);
// One quad over the whole screen in the current colour, in a pixel projection
// (setOrtho2D): a backdrop, a fade or a flash.
void fullScreenQuad();
// The title screens' units on the current modelview matrix: the origin at the window's
// centre, one unit screenHeight / 768 pixels.
void centreTitleUnits();
// How the menu and the title screens lay themselves out: a pixel projection (depth
// -40..40) and, on a fresh modelview matrix, centreTitleUnits.
void setTitleProjection();
// Multiplies the current matrix by the rotation that turns +z onto the direction.
void rotateToDirection(float dx, float dy, float dz);

// The billboard matrix of a camera direction and up hint.
void computeBillboardMatrix(Vec3 direction, Vec3 up, float out[16]);
// The matrix rotateToDirection multiplies by; false when it leaves the matrix unchanged.
bool directionRotation(float dx, float dy, float dz, float out[16]);
