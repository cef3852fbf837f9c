// The frame's input rules: which keys reach the game in which phase, what a key typed
// right after the focus was lost does, and the window's close.
#include "engine/frame/main_loop.h"
#include "games/vexillon/vexillon_frame.h"
#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

// Sets only the type, the key code and the character; every other field keeps the value
// InputEvent's default construction gives it.
InputEvent keyDown(int32_t key, int32_t unicode) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.unicode = unicode;
    return e;
}

// Each case starts from a reset tower holding one typed word, so blockCount() begins at 1. Where
// typing is allowed, Space makes it 2 and Return 3. Where it is not, both leave it at 1, and no
// key changes the phase.
TEST_F(VexillonTest, LettersAndWordEndsReachTheGameOnlyInPhasesZeroAndTwo) {
    struct Case {
        int32_t phase;
        bool types;
    } cases[] = {{kTyping, true}, {kSinking, false}, {kMonsters, true}, {kEnding, false}};
    for (const Case& c : cases) {
        resetTower();
        typed("keep", {0, 0, 0});  // so phase 2 has a typed block
        gamePhase.store(c.phase);
        handleKey('a', 'a');
        handleKey('B', 'B');
        EXPECT_EQ(currentWord, c.types ? "aB" : "") << c.phase;
        handleKey(kKeySpace, ' ');
        EXPECT_EQ(blockCount(), c.types ? 2 : 1) << "Space finishes the word";
        handleKey('c', 'c');
        handleKey(kKeyReturn, 13);
        EXPECT_EQ(blockCount(), c.types ? 3 : 1) << "so does Return";
        EXPECT_EQ(gamePhase.load(), c.phase);
    }
}

// From typing, Escape moves the game to sinking. In the ending it leaves the phase alone and takes
// phaseTimer from 10 to 9.
TEST_F(VexillonTest, EscapeReachesTheGameInEveryPhase) {
    typed("keep", {0, 0, 0});
    handleKey(kKeyEscape, 27);
    EXPECT_EQ(gamePhase.load(), kSinking);
    gamePhase.store(kEnding);
    phaseTimer = 10;
    handleKey(kKeyEscape, 27);
    EXPECT_EQ(phaseTimer, 9);
}

// Key 300 is passed for every case, so the character code alone decides. 0x141 has low byte 0x41
// and types "A", and 0x3039 types "9". 0xE4, '~' and 0x120 (low byte 0x20, a space) type nothing.
TEST_F(VexillonTest, OnlyTheLowByteOfTheCharacterCounts) {
    struct Case {
        int32_t unicode;
        const char* typed;
    } cases[] = {{0x141, "A"}, {0xE4, ""}, {0, ""}, {0x3039, "9"}, {'~', ""}, {0x120, ""}};
    for (const Case& c : cases) {
        currentWord.clear();
        handleKey(300, c.unicode);
        EXPECT_EQ(currentWord, c.typed) << std::hex << c.unicode;
    }
}

TEST_F(VexillonTest, PrintScreenTypesNothing) {
    handleKey(kKeyPrint, 0);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(gamePhase.load(), kTyping);
}

// handleEvent returns true for the focus event, key presses and key releases, and false only for
// Quit. The first key after the focus is lost just clears focusLost. The next one types normally.
TEST_F(VexillonTest, AKeyAfterLosingTheFocusOnlyGivesItBack) {
    InputEvent lost;
    lost.type = InputType::Focus;
    lost.gained = false;
    EXPECT_TRUE(handleEvent(lost));
    EXPECT_TRUE(focusLost);
    EXPECT_TRUE(handleEvent(keyDown(kKeyEscape, 27)));
    EXPECT_FALSE(focusLost);
    EXPECT_EQ(gamePhase.load(), kTyping) << "even Escape is swallowed";
    EXPECT_TRUE(handleEvent(keyDown('x', 'x')));
    EXPECT_EQ(currentWord, "x");
    InputEvent up;
    up.type = InputType::KeyUp;
    up.key = 'y';
    EXPECT_TRUE(handleEvent(up));
    EXPECT_EQ(currentWord, "x") << "no key-up handling";
    InputEvent close;
    close.type = InputType::Quit;
    EXPECT_FALSE(handleEvent(close));
}

}  // namespace
