// The Skerry world's picture: every object kind, the path ribbon, the waves, the selection
// bursts and the cursor, in the 3-D view the caller has set up. Shared by the programs
// that run the piece; the few ways they draw it differently are a SkerryPaintStyle.
// Nothing here changes the world.
#pragma once

#include "shared/skerry_world/skerry_world.h"

// The ids the drawing finds its models and textures under: a program's model and texture
// tables put them there (the dart and slab are built by the functions below).
constexpr int32_t kSkerrySphereModel = 0, kSkerrySpikesModel = 12, kSkerryMouseModel = 13,
                  kSkerryCerealModel = 14, kSkerryDartModel = 15, kSkerrySlabModel = 16,
                  kSkerryCubeModel = 17;
constexpr int32_t kSkerryIdleRings = 4, kSkerryWandRings = 5, kSkerryWaitRings = 6;

// How a program draws the world; the defaults are the album's.
struct SkerryPaintStyle {
    // With multisampling on for the frame, the shots, darts and food are still drawn
    // without it (skerry).
    bool plainShotsDartsFood = false;
    // The path's outline is drawn over its fill instead of under it (skerry).
    bool pathOutlineOverFill = false;
    // A wanderer is a dark body under an opaque white outline of width 1, instead of a
    // translucent outline under the body (skerry).
    bool wandererOutlineOnTop = false;
    // A sphere under the cursor gets a shell in the next colour (the album).
    bool sphereHighlight = true;
    // The depth test is on again after the cursor (the album); skerry leaves it off for
    // what it draws over the world.
    bool depthTestAfterCursor = true;
};

// The GL colour from the world's tint: factor >= 0 scales it, factor < 0 scales its
// distance from white (-1 is the inverted tint).
void setSkerryTintColour(const SkerryWorld& world, float factor);

// Draws the world, shots first and the cursor last, with blending and the depth test as
// the caller left them. `multisample`: the frame may multisample; it is switched on for
// the passes that use it and left on at the end, for the caller to switch off.
void paintSkerryWorld(const SkerryWorld& world, const SkerryPaintStyle& style, bool multisample);

// The two built models: the dart, an arrowhead along -x, and the slab, a bevelled plate
// with a block and a spike. GL polygons only, for the model table's builders.
void buildDartModel();
void buildSlabModel();
