/*
 * Starts a game's look and sound from a GameOpening: the optional title card, the sample, model
 * and texture sets, then scale and mix together, then the overlay and clear modes.
 */
#include "album/game_opening.h"

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"

void openGame(const GameOpening& o, bool titleCard) {
    if (titleCard) {
        showTitleCard(o.title, o.background[0], o.background[1], o.background[2], o.text[0],
                      o.text[1], o.text[2]);
    }
    useSamples(o.samples);
    useModels(o.models);
    useTextures(o.textures);
    {
        AudioLock lock;
        setScale(o.scale);
        setMixTarget(o.mix);
    }
    if (o.overlay) setOverlayMode(*o.overlay);
    setClearMode(o.clear);
}
