// How every album game's constructor begins: the loading card, the asset working sets, the
// look of the frame, and the scale and mix the music hook plays with.
#pragma once
#include <optional>

#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/base/id_list.h"
#include "engine/frame/noise_overlay.h"

struct MixPreset;

struct GameOpening {
    const char* title;
    float background[3];  // the loading card's colours
    float text[3];
    IdList samples, models, textures;
    std::optional<OverlayMode> overlay;  // none: the overlay the last game chose stays
    ClearMode clear;
    IdList scale;
    const MixPreset* mix;
};

// Shows the card only with titleCard (the single-game builds start without it). The scale
// and the mix change in one hold of the audio lock, so the music hook never plays a beat
// with one game's scale and another's mix.
void openGame(const GameOpening& opening, bool titleCard);
