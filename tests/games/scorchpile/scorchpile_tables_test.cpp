// The arena and the program's screens as the game has them: every block's height, the
// boxes each phase wants, the music's rows in play and on the screens, and the words of
// the game-over screen.
#include <sstream>
#include <vector>

#include "games/scorchpile/scorchpile_screens.h"
#include "tests/games/scorchpile/scorchpile_fixture.h"
#include "tests/support/music_rows.h"

using namespace scorchpile;
using namespace music_rows;

namespace {

// Heights of the blocks (bx, by), one row per bx, by 0 to 23 across.
const char* const kHeights[24] = {
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",  // bx 0
    "1 3 1 5 5 5 2 2 2 1 1 3 5 5 5 4 3 3 2 2 3 3 4 1",  // bx 1
    "1 3 1 5 5 5 1 1 1 1 2 2 2 2 3 3 3 2 1 1 1 1 4 1",  // bx 2
    "1 3 1 3 3 3 1 1 0 0 0 0 0 0 0 2 1 1 0 0 0 1 4 1",  // bx 3
    "1 3 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 1 4 1",  // bx 4
    "1 3 0 0 0 0 0 1 0 0 0 0 0 0 0 0 1 1 1 0 0 1 4 1",  // bx 5
    "1 3 0 1 1 1 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0 1 4 1",  // bx 6
    "1 3 0 1 4 1 0 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 4 1",  // bx 7
    "1 3 0 1 1 1 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 4 1",  // bx 8
    "1 3 0 0 0 0 0 0 0 0 0 0 2 2 2 2 3 0 0 0 0 0 4 1",  // bx 9
    "1 3 2 2 2 0 1 1 1 1 0 0 1 0 0 0 3 0 0 2 2 2 4 1",  // bx 10
    "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 0 3 0 0 2 2 3 3 1",  // bx 11
    "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 0 3 0 0 2 3 3 3 1",  // bx 12
    "1 3 0 0 1 0 2 2 2 2 0 0 3 3 3 3 3 0 0 2 3 3 3 1",  // bx 13
    "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 0 2 0 0 2 2 5 5 1",  // bx 14
    "1 1 0 0 0 0 1 1 1 2 0 0 0 1 1 1 2 0 0 2 2 5 5 1",  // bx 15
    "1 1 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 2 2 5 5 1",  // bx 16
    "1 1 0 0 0 0 0 0 0 2 0 0 0 1 1 1 1 0 0 2 2 2 2 1",  // bx 17
    "1 1 0 0 0 0 0 0 0 2 0 0 0 1 1 0 0 0 0 2 2 2 2 1",  // bx 18
    "1 1 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 2 2 2 2 1",  // bx 19
    "1 1 1 1 1 1 1 1 1 1 0 0 1 2 2 3 3 3 3 3 3 3 3 1",  // bx 20
    "1 1 1 1 1 1 2 2 1 1 1 1 1 2 2 3 3 3 3 3 3 3 3 1",  // bx 21
    "1 1 1 2 2 1 1 1 1 2 2 1 1 2 2 3 3 3 3 3 3 3 3 1",  // bx 22
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",  // bx 23
};

TEST(ScorchpileTables, EveryBlockHasItsHeight) {
    for (int bx = 0; bx < 24; ++bx) {
        std::istringstream row(kHeights[bx]);
        for (int by = 0; by < 24; ++by) {
            int h = -1;
            row >> h;
            EXPECT_EQ(blockHeight(bx, by), h) << "block (" << bx << ", " << by << ")";
        }
    }
}

TEST(ScorchpileTables, TheGameOverScreenSaysItsLines) {
    struct Line {
        const char* text;
        float drop;
        Colour colour;
        float scale, width;
    };
    const Line gameOver[] = {
        {"Game Over", 0, {1, 1, 1, 1}, 36, 2},
        {"Score: 90", 80, {1, 1, 1, 1}, 15, 1},
        {"Previous Best: 40", 30, {1, 1, 1, 1}, 15, 1},
        {"Press [Z] to restart.", 50, {0.5f, 0.5f, 0.5f, 1}, 12, 1},
    };
    // The second game over, the game just ended beating the best of the earlier ones.
    const std::vector<ScreenLine> got = gameOverLines(90, 40, 2);
    ASSERT_EQ(got.size(), std::size(gameOver));
    for (size_t i = 0; i < got.size(); ++i) {
        const Line& want = gameOver[i];
        EXPECT_EQ(got[i].text, want.text);
        EXPECT_FLOAT_EQ(got[i].drop, want.drop) << want.text;
        EXPECT_FLOAT_EQ(got[i].colour.r, want.colour.r) << want.text;
        EXPECT_FLOAT_EQ(got[i].colour.g, want.colour.g) << want.text;
        EXPECT_FLOAT_EQ(got[i].colour.b, want.colour.b) << want.text;
        EXPECT_FLOAT_EQ(got[i].colour.a, want.colour.a) << want.text;
        EXPECT_FLOAT_EQ(got[i].scale, want.scale) << want.text;
        EXPECT_FLOAT_EQ(got[i].lineWidth, want.width) << want.text;
    }
}

// Which chord tone k of the current chord a key sample plays (its note d mod 7).
int keyTone(const Note& n) {
    for (int k = 0; k < 4; ++k)
        if (n.note == chordTable[currentChord].degrees[k] % 7) return k;
    return -1;
}

TEST_F(ScorchpileTest, TheMusicPlaysItsRowsInPlayAndOnTheScreens) {
    constexpr uint32_t B = 14700;  // a beat at 180 per minute
    auto tone = [](double odds, int forms) {
        Layer l{"tone", [](const Note& n) { return n.instrument == 2; }};
        l.odds = odds;
        l.volume = 0.1f;
        l.echoSend = 1;
        l.attack = B;
        l.hold = 2 * B;
        l.release = B;
        l.form = [](const Note& n) { return n.octave == 1 && n.note >= 0 && n.note <= 3 ? n.note : -1; };
        l.forms = forms;
        return l;
    };
    Layer key{"key", [](const Note& n) { return n.instrument == 12; }, every(8)};
    key.volume = 0.05f;
    key.echoSend = 0.1f;
    key.form = keyTone;
    key.forms = 4;
    checkLayers("play", {key, tone(0.25, 4)},
                [](int b) {
                    recordedNotes.clear();
                    scorchpileMusicBeat(b);
                    return recordedNotes;
                },
                0, 8191);
    checkLayers("screens", {tone(0.25, 4)},
                [](int b) {
                    recordedNotes.clear();
                    playTitleMusic(b);
                    return recordedNotes;
                },
                0, 8191);
}

TEST(ScorchpileTables, EachPhaseWantsItsBoxes) {
    // Red and blue boxes wanted in each 1200 ticks of the game, none once it is over.
    const int32_t wanted[10][2] = {{5, 2}, {6, 5}, {9, 8}, {3, 4}, {4, 5}, {5, 7}, {3, 8}, {6, 5}, {8, 9}, {10, 10}};
    for (uint32_t phase = 0; phase < 10; ++phase) {
        for (const uint32_t tick : {phase * 1200, phase * 1200 + 1199}) {
            EXPECT_EQ(phaseTarget(tick).red, wanted[phase][0]) << "tick " << tick;
            EXPECT_EQ(phaseTarget(tick).blue, wanted[phase][1]) << "tick " << tick;
        }
    }
    EXPECT_EQ(phaseTarget(12000).red, 0);
    EXPECT_EQ(phaseTarget(12000).blue, 0);
}

}  // namespace
