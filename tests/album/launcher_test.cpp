/*
 * Checks the album launcher through its globals: menu keys move and act on menuSelection,
 * startGame and the tick runner build, finish and hand over games, and createAlbumGame and the
 * launch table bind each index to a game and a music step. menuSelection is state shared by the
 * menu, startGame, runTicks and the music hook, so each test sets it first. Tests that start a
 * game end with leaveState and then setAppMode(0), so the next case begins in menu mode with no
 * current state.
 */
#include "album/album_menu.h"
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
#include "album/yarrow/yarrow.h"
#include "album/yarrow/yarrow_music.h"
#include "engine/frame/main_loop.h"
#include "engine/platform/events.h"
#include "engine/platform/keys.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

// A do-nothing game state that adds one to the caller's int when destroyed, so a test can check
// that the tick runner deleted a finished game exactly once.
class FinishingState : public GameState {
public:
    explicit FinishingState(int* deleted) : deleted(deleted) {}
    ~FinishingState() override { *deleted += 1; }
    void draw() override {}
    int* deleted;
};

class Menu : public AlbumTest {};
class Launcher : public AlbumTest {};

template <typename Game>
bool runs(GameState* g) {
    // True when the state's dynamic type is Game or derives from it, which gives each table row a
    // type check callable through a plain function pointer.
    return dynamic_cast<Game*>(g) != nullptr;
}

// The game of each menu entry, in menu order.
struct EntryGame {
    const char* name;
    bool (*is)(GameState*);
};
// Row n is the game behind menu entry n, used to check both Return on an entry and the hand-over
// from entry n-1 to entry n; its six rows match the six menu entries.
const EntryGame entryGames[6] = {
    {"VantryBoiler", runs<VantryBoiler>}, {"TolvaneGlyph", runs<TolvaneGlyph>},
    {"KessarEra", runs<KessarEra>},       {"Mirewold", runs<Mirewold>},
    {"Gavot", runs<Gavot>},               {"DriftLoom", runs<DriftLoom>},
};

}  // namespace

TEST_F(Menu, UpAndDownMoveTheSelectionWithinTheSixEntries) {
    // As traced by these cases, 273 lowers the selection by one and 274 raises it, clamped to
    // 0..5; other keys such as 97 and 32 leave it, and appMode stays 0 throughout.
    struct Case { int from, key, to; } cases[] = {
        {0, 273, 0}, {3, 273, 2}, {5, 274, 5}, {2, 274, 3}, {4, 97, 4}, {1, 32, 1},
        // Next to the ends: Up still reaches the first entry and Down the sixth.
        {1, 273, 0}, {4, 274, 5},
    };
    for (const Case& c : cases) {
        menuSelection = c.from;
        albumMenuKey(c.key, 0);
        EXPECT_EQ(menuSelection, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(appMode, 0);
    }
}

TEST_F(Menu, ReturnAndZStartVantryBoiler) {
    for (int key : {13, 122}) {
        menuSelection = 0;
        albumMenuKey(key, key);
        ASSERT_EQ(appMode, 1) << key;
        EXPECT_NE(dynamic_cast<VantryBoiler*>(currentState), nullptr);
        EXPECT_EQ(clearMode, 2);  // the game's own clear mode, set after startGame's 0
        leaveState();
        setAppMode(0);
    }
}

TEST_F(Menu, EscapeQuitsAfterTheFrameAndNeverReachesTheMenuKeys) {
    int menuKeys = 0;
    frameHooks.menuKey = [&](int, int) { menuKeys += 1; };
    EXPECT_TRUE(dispatchEvent(keyDown(kKeyEscape, 27)));  // the loop finishes the frame
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(menuKeys, 0);
}

// Only 0..5 are menu entries with games here; for these indices startGame throws ExitCalled with
// status 2 and leaves currentState null.
TEST_F(Launcher, IndicesWithoutAGameEndTheProgramWithStatusTwo) {
    for (int index : {6, 10, 11, 99}) {
        menuSelection = index;
        try {
            startGame();
            ADD_FAILURE() << "index " << index << " started";
        } catch (const ExitCalled& e) {
            EXPECT_EQ(e.status, 2) << index;
        }
        EXPECT_EQ(currentState, nullptr);
    }
}

// Index -1 is below the table, 6 is an empty slot and 10 is past the end; deleting the null result
// in those cases does nothing.
TEST_F(Launcher, EveryIndexButSixUpToNineBuildsAGame) {
    for (int index = -1; index <= 10; ++index) {
        GameState* game = createAlbumGame(index);
        const bool hasOne = index >= 0 && index <= 9 && index != 6;
        EXPECT_EQ(game != nullptr, hasOne) << index;
        delete game;
    }
}

TEST_F(Launcher, PlayThroughGoesToTheNextEntryOrBackToTheMenu) {
    // A finished game hands over to the next entry's game at once; after the last entry
    // the menu returns at entry 1.
    for (int from = 0; from < 6; ++from) {
        // Counts destructor runs of the finishing state; runTicks(0) must delete it once before
        // starting the next game.
        int deleted = 0;
        menuSelection = from;
        currentState = new FinishingState(&deleted);
        currentState->finished = true;
        setAppMode(1);
        runTicks(0);
        EXPECT_EQ(deleted, 1) << from;
        // Play-through from the last entry wraps to the menu rather than to index 6, and resets
        // the selection to 0.
        if (from == 5) {
            EXPECT_EQ(appMode, 0);
            EXPECT_EQ(currentState, nullptr);
            EXPECT_EQ(menuSelection, 0);
            continue;
        }
        ASSERT_EQ(appMode, 1) << from;
        EXPECT_EQ(menuSelection, from + 1);
        EXPECT_TRUE(entryGames[from + 1].is(currentState)) << entryGames[from + 1].name;
        leaveState();
        setAppMode(0);
    }
}

// VantryBoiler sets clearMode 2 on start; finishing it restores 0 and hands over to entry 1, whose
// game starts at gamePhase 0.
TEST_F(Launcher, VantryBoilerFinishingHandsOverAndRestoresTheClearMode) {
    menuSelection = 0;
    startGame();
    ASSERT_EQ(clearMode, 2);
    currentState->finished = true;
    runTicks(1);
    EXPECT_EQ(clearMode, 0);
    // Straight into the next entry's game, without the menu in between.
    EXPECT_EQ(appMode, 1);
    EXPECT_EQ(menuSelection, 1);
    EXPECT_NE(dynamic_cast<TolvaneGlyph*>(currentState), nullptr);
    EXPECT_EQ(gamePhase, 0);
}

TEST_F(Menu, ReturnOnEveryEntryStartsItsGame) {
    for (int entry = 0; entry < 6; ++entry) {
        menuSelection = entry;
        albumMenuKey(13, 13);
        ASSERT_EQ(appMode, 1) << entryGames[entry].name;
        EXPECT_TRUE(entryGames[entry].is(currentState)) << entryGames[entry].name;
        EXPECT_EQ(menuSelection, entry);
        leaveState();
        setAppMode(0);
    }
}

TEST_F(Launcher, EscapeInAGameReturnsToTheMenuWithItsEntrySelected) {
    menuSelection = 0;
    startGame();
    ASSERT_EQ(appMode, 1);
    EXPECT_TRUE(dispatchEvent(keyDown(kKeyEscape, 27)));
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(menuSelection, 0);
    EXPECT_FALSE(quitRequested);
}

// The launch table itself: each index's game and the music step the audio callback runs
// for it, in the phase that gates it.
TEST_F(Launcher, LaunchTableBindsEachIndexToItsGameAndMusic) {
    // onlyInPhase of -1 means the step is the same in every phase; otherwise a step exists only in
    // that phase.
    struct Case {
        int index;
        const char* game;  // null: the index has none
        bool (*is)(GameState*);
        MusicStep music;  // null: silent, or (TolvaneGlyph) a step of its own
        int32_t onlyInPhase;
    } cases[] = {
        {0, "VantryBoiler", runs<VantryBoiler>, vantryBoilerMusicBeat, -1},
        {1, "TolvaneGlyph", runs<TolvaneGlyph>, nullptr, 8},
        {2, "KessarEra", runs<KessarEra>, nullptr, -1},
        {3, "Mirewold", runs<Mirewold>, nullptr, -1},
        {4, "Gavot", runs<Gavot>, nullptr, -1},
        {5, "DriftLoom", runs<DriftLoom>, driftLoomMusicBeat, -1},
        {6, nullptr, nullptr, nullptr, -1},
        {7, "Yarrow", runs<Yarrow>, yarrowMusicBeat, -1},
        {8, "Skerry", runs<Skerry>, skerryMusicBeat, -1},
        {9, "SiltKeeper", runs<SiltKeeper>, siltKeeperMusicBeat, -1},
    };
    for (const Case& c : cases) {
        GameState* game = createAlbumGame(c.index);
        if (!c.game) {
            EXPECT_EQ(game, nullptr) << c.index;
        } else {
            ASSERT_NE(game, nullptr) << c.index;
            EXPECT_TRUE(c.is(game)) << c.index << " is not " << c.game;
        }
        delete game;
        // Phases 0, 3 and 8 are sampled; for TolvaneGlyph only phase 8, its onlyInPhase, yields a
        // step.
        for (int32_t phase : {0, 3, 8}) {
            const MusicStep step = musicStepFor(launchTable, kLaunchIndexCount, c.index, phase);
            if (c.onlyInPhase < 0) {
                EXPECT_EQ(step, c.music) << c.index << " in phase " << phase;
                continue;
            }
            if (phase != c.onlyInPhase) {
                EXPECT_EQ(step, nullptr) << c.index << " in phase " << phase;
                continue;
            }
            // TolvaneGlyph's step takes no beat: a bass drum on every beat.
            ASSERT_NE(step, nullptr) << c.index;
            recordedNotes.clear();
            // Any beat will do, and 5 is arbitrary: the step must record exactly one note.
            step(5);
            ASSERT_EQ(recordedNotes.size(), 1u);
            EXPECT_EQ(recordedNotes[0].instrument, 14);
        }
    }
    // Indices outside 0..kLaunchIndexCount-1 on either side give no step, not an out-of-range
    // read.
    for (int index : {-1, 10, 11}) {
        EXPECT_EQ(musicStepFor(launchTable, kLaunchIndexCount, index, 0), nullptr) << index;
    }
}

// albumMusicBeat picks the step from menuSelection, so only index 0 records notes; 6 and 10 check
// that an empty slot and an out-of-range index stay silent.
TEST_F(Launcher, TheAlbumHookPlaysVantryBoilerOnlyForItsIndex) {
    for (int index : {0, 2, 3, 4, 6, 10}) {
        recordedNotes.clear();
        menuSelection = index;
        albumMusicBeat(0);  // beat 0 always clicks in VantryBoiler
        EXPECT_EQ(!recordedNotes.empty(), index == 0) << index;
    }
}
