/*
 * Connects the album's games to the engine. launchTable maps a launch index to a constructor, a
 * music hook and the one phase the hook is limited to, -1 meaning any; createAlbumGame builds from
 * it, and albumMusicBeat looks the hook up again on every beat from menuSelection and gamePhase.
 * albumProfile puts these and the menu hooks into the default profile.
 */
#include "album/launcher.h"

#include "album/album_menu.h"
#include "album/album_settings.h"
#include "album/drift_loom/drift_loom.h"
#include "album/drift_loom/drift_loom_music.h"
#include "album/gavot/gavot.h"
#include "album/kessar_era/kessar_era.h"
#include "album/mirewold/mirewold.h"
#include "album/silt_keeper/silt_keeper.h"
#include "album/silt_keeper/silt_keeper_music.h"
#include "album/skerry/skerry.h"
#include "album/skerry/skerry_music.h"
#include "album/tolvane_glyph/tolvane_glyph.h"
#include "album/tolvane_glyph/tolvane_glyph_music.h"
#include "album/vantry_boiler/vantry_boiler.h"
#include "album/vantry_boiler/vantry_boiler_music.h"
#include "album/yarrow/yarrow.h"
#include "album/yarrow/yarrow_music.h"
#include "engine/frame/frame.h"

namespace {

// true shows each game's title card; the three constructors without it take no argument.
GameState* newVantryBoiler() { return new VantryBoiler(true); }
GameState* newTolvaneGlyph() { return new TolvaneGlyph(true); }
GameState* newKessarEra() { return new KessarEra(true); }
GameState* newMirewold() { return new Mirewold(); }
GameState* newGavot() { return new Gavot(); }
GameState* newDriftLoom() { return new DriftLoom(true); }
GameState* newYarrow() { return new Yarrow(true); }
GameState* newSkerry() { return new Skerry(); }
GameState* newSiltKeeper() { return new SiltKeeper(true); }
// Fits TolvaneGlyph's beat, which takes no number, to the table's music signature.
void tolvaneGlyphMusic(int32_t) { tolvaneGlyphMusicBeat(); }

}  // namespace

// Index 6 has no game: starting it ends the program, which the menu keys never do.
const LaunchEntry launchTable[kLaunchIndexCount] = {
    {newVantryBoiler, vantryBoilerMusicBeat, -1},  // 0 VantryBoiler
    {newTolvaneGlyph, tolvaneGlyphMusic, 8},       // 1 TolvaneGlyph: music only in phase 8
    {newKessarEra, nullptr, -1},                   // 2 KessarEra: silent
    {newMirewold, nullptr, -1},                    // 3 Mirewold: silent
    {newGavot, nullptr, -1},                       // 4 Gavot: silent
    {newDriftLoom, driftLoomMusicBeat, -1},        // 5 DriftLoom
    {nullptr, nullptr, -1},                        // 6 no game
    {newYarrow, yarrowMusicBeat, -1},              // 7 Yarrow: no menu entry reaches it
    {newSkerry, skerryMusicBeat, -1},              // 8 Skerry: no menu entry reaches it
    {newSiltKeeper, siltKeeperMusicBeat, -1},      // 9 SiltKeeper: no menu entry reaches it
};

GameState* createAlbumGame(int launchIndex) {
    // An index out of range or an entry with no constructor, as at 6, gives null.
    if (launchIndex < 0 || launchIndex >= kLaunchIndexCount) return nullptr;
    GameState* (*create)() = launchTable[launchIndex].create;
    return create ? create() : nullptr;
}

MusicStep musicStepFor(const LaunchEntry* table, int count, int launchIndex, int32_t phase) {
    if (launchIndex < 0 || launchIndex >= count) return nullptr;
    const LaunchEntry& e = table[launchIndex];
    // Example: TolvaneGlyph's entry has phase 8, so it plays only while gamePhase is 8; an entry
    // with -1 plays in any phase, and one with no hook gives null either way.
    if (e.musicPhase >= 0 && e.musicPhase != phase) return nullptr;
    return e.music;
}

void albumMusicBeat(int beat) {
    // The hook is found again every beat, so a change of game or phase takes effect on the next
    // beat.
    MusicStep step = musicStepFor(launchTable, kLaunchIndexCount, menuSelection, gamePhase);
    if (step) step(beat);
}

EngineProfile albumProfile() {
    EngineProfile p = defaultProfile();
    p.settings = albumSettings();
    p.hooks.frame.drawMenu = drawAlbumMenu;
    p.hooks.frame.menuKey = albumMenuKey;
    p.hooks.frame.createGame = createAlbumGame;
    p.hooks.audio.stateMusicBeat = albumMusicBeat;
    return p;
}
