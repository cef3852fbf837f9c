// Drawing as a game sees it: everything here runs on the main thread, inside a game's
// draw (the working sets and the overlay mode in its constructor). The folder's other
// headers are the engine's own.
#pragma once

#include "engine/gfx/draw.h"           // projections, camera, fog, materials, texture frames
#include "engine/gfx/font.h"           // drawText, measureText
#include "engine/gfx/materials.h"      // setMaterial
#include "engine/gfx/models.h"         // useModels, drawModel, setModelBuilder
#include "engine/gfx/screen.h"         // the screen size and scales, setClearMode
#include "engine/gfx/textures.h"       // useTextures, textureSet
#include "engine/gfx/title_card.h"     // the loading card
#include "engine/platform/window.h"     // videoReady: whether there is a GL context
