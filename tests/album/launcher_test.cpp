#include "album/album_menu.h"
#include "engine/core/main_loop.h"
#include "engine/platform/events.h"
#include "engine/platform/keys.h"
#include "tests/album/album_fixture.h"

namespace {

class FinishingState : public GameState {
public:
    explicit FinishingState(int* deleted) : deleted(deleted) {}
    ~FinishingState() override { *deleted += 1; }
    void draw() override {}
    int* deleted;
};

class Menu : public AlbumTest {};
class Launcher : public AlbumTest {};

}  // namespace

TEST_F(Menu, UpAndDownMoveTheSelectionWithinTheSixEntries) {
    struct Case { int from, key, to; } cases[] = {
        {0, 273, 0}, {3, 273, 2}, {5, 274, 5}, {2, 274, 3}, {4, 97, 4}, {1, 32, 1},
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
        appMode = 0;
    }
}

TEST_F(Menu, AnEntryWhoseGameIsNotBuiltStartsNothing) {
    for (int entry = 1; entry < 6; ++entry) {
        if (hasAlbumGame(entry)) continue;
        menuSelection = entry;
        EXPECT_NO_THROW(albumMenuKey(13, 13));  // no exit either
        EXPECT_EQ(appMode, 0);
        EXPECT_EQ(currentState, nullptr);
        EXPECT_EQ(menuSelection, entry);
    }
}

TEST_F(Menu, EscapeQuitsAfterTheFrameAndNeverReachesTheMenuKeys) {
    int menuKeys = 0;
    profile.hooks.menuKey = [&](int, int) { menuKeys += 1; };
    EXPECT_TRUE(dispatchEvent(keyDown(kKeyEscape, 27)));  // the loop finishes the frame
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(menuKeys, 0);
}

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

TEST_F(Launcher, OnlyBuiltGamesAreLaunchable) {
    EXPECT_TRUE(hasAlbumGame(0));
    for (int index : {-1, 6, 10}) EXPECT_FALSE(hasAlbumGame(index)) << index;
    // Every launchable index builds a game; every other one builds nothing.
    for (int index = -1; index <= 10; ++index) {
        GameState* game = createAlbumGame(index);
        EXPECT_EQ(game != nullptr, hasAlbumGame(index)) << index;
        delete game;
    }
}

TEST_F(Launcher, PlayThroughGoesToTheNextEntryOrBackToTheMenu) {
    // From the last entry the menu returns at entry 1; where the next entry's game is not
    // built yet the menu returns with that entry selected.
    struct Case { int from, selected; };
    std::vector<Case> cases{{5, 0}};
    for (int from = 0; from < 5; ++from) {
        if (!hasAlbumGame(from + 1)) cases.push_back({from, from + 1});
    }
    for (const Case& c : cases) {
        int deleted = 0;
        menuSelection = c.from;
        currentState = new FinishingState(&deleted);
        currentState->finished = true;
        appMode = 1;
        runTicks(0);
        EXPECT_EQ(deleted, 1) << c.from;
        EXPECT_EQ(appMode, 0) << c.from;
        EXPECT_EQ(currentState, nullptr);
        EXPECT_EQ(menuSelection, c.selected) << c.from;
    }
}

TEST_F(Launcher, VantryBoilerFinishingHandsOverAndRestoresTheClearMode) {
    menuSelection = 0;
    startGame();
    ASSERT_EQ(clearMode, 2);
    currentState->finished = true;
    runTicks(1);
    EXPECT_EQ(clearMode, 0);
    if (hasAlbumGame(1)) {
        EXPECT_EQ(appMode, 1);
    } else {
        EXPECT_EQ(appMode, 0);
    }
    EXPECT_EQ(menuSelection, 1);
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

TEST_F(Launcher, MusicStepFollowsTheLaunchIndexAndPhase) {
    static int calls[3];
    const LaunchEntry table[] = {
        {nullptr, [](int32_t) { calls[0] += 1; }, -1},
        {nullptr, [](int32_t) { calls[1] += 1; }, 8},
        {nullptr, nullptr, -1},
    };
    struct Case { int index, phase; int expected; } cases[] = {
        {0, 0, 0}, {0, 8, 0}, {1, 0, -1}, {1, 8, 1}, {2, 0, -1}, {3, 0, -1}, {-1, 0, -1},
    };
    for (const Case& c : cases) {
        MusicStep step = musicStepFor(table, 3, c.index, c.phase);
        if (c.expected < 0) {
            EXPECT_EQ(step, nullptr) << c.index << " " << c.phase;
            continue;
        }
        ASSERT_NE(step, nullptr);
        step(0);
        EXPECT_EQ(calls[c.expected], 1);
        calls[c.expected] = 0;
    }
}

TEST_F(Launcher, TheAlbumHookPlaysVantryBoilerOnlyForItsIndex) {
    for (int index : {0, 2, 3, 4, 6, 10}) {
        recordedNotes.clear();
        menuSelection = index;
        albumMusicBeat(0);  // beat 0 always clicks in VantryBoiler
        EXPECT_EQ(!recordedNotes.empty(), index == 0) << index;
    }
}
