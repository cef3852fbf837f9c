// Words, links, the tower and the phases of the typing game, headless.
#include <cmath>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

// True only when all three components are finite; the stress test uses it to catch NaN or infinity
// spreading through positions, velocities and impulses.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Counts every occurrence of the slot index rather than testing membership, because a links list
// can hold the same index more than once.
int linkCount(const VexillonWord& from, int32_t to) {
    return static_cast<int>(std::count(from.links.begin(), from.links.end(), to));
}

TEST_F(VexillonTest, OnlyLettersDigitsAndSpaceAreTyped) {
    // Of these nine codes only 'a', 'Z' and '5' are taken. Zero, punctuation, tab and 0xE4 are all
    // dropped, so the word stays "aZ5".
    for (int ch : {int{'a'}, int{'Z'}, int{'5'}, 0, int{'!'}, int{'^'}, 0xE4, int{'\t'}, int{'.'}}) addLetter(ch);
    EXPECT_EQ(currentWord, "aZ5");
    EXPECT_EQ(sparks.size(), 12u) << "four sparks for each letter taken";
    // 63 matches the test's name: 26 lower-case letters, 26 upper-case letters, 10 digits and the
    // space.
    EXPECT_EQ(allowedCharacters.size(), 63u);
}

TEST_F(VexillonTest, LetterSparksStartAtTheWordsRightEnd) {
    // With the focus at the origin, an eye at x = 24 looks back along -x at height 6.
    cameraEye = {24, 0, 6};
    addLetter('w');
    addLetter('w');
    // The expected y of the newest spark is half of this measured width, which is the right end of
    // "ww".
    const float w = measureText("ww", 3);
    ASSERT_EQ(sparks.size(), 8u);
    // The eye looks along -x, so the word runs along y.
    EXPECT_FLOAT_EQ(sparks.back().position.y, w * 0.5f);
    EXPECT_FLOAT_EQ(sparks.back().position.z, 6);
    // Sparks of a letter leave toward the eye, which sits on +x.
    EXPECT_FLOAT_EQ(sparks.back().direction.x, 1);
}

TEST_F(VexillonTest, AFinishedWordBecomesABlockFacingTheCamera) {
    cameraEye = {0, 24, 6};
    dropPoint = {3, 4, 6};
    // type() feeds each letter and then finishes the word, so this places one block at dropPoint.
    type("tower");
    ASSERT_EQ(blockCount(), 1);
    const VexillonWord& b = *wordBlocks[0];
    EXPECT_EQ(b.text, "tower");
    EXPECT_FALSE(b.corpus);
    EXPECT_FLOAT_EQ(b.position.x, 3);
    // Worked example: the eye minus the drop point is (-3, 20, 0) with length sqrt(409), about
    // 20.22, so n is about (-0.148, 0.989, 0). The block's right is then about (-0.989, -0.148),
    // which is n turned a quarter in the ground plane.
    const Vec3 n = normalize3(Vec3{0, 24, 6} - Vec3{3, 4, 6});
    EXPECT_FLOAT_EQ(b.normal.x, n.x);
    EXPECT_FLOAT_EQ(b.right.x, -n.y);
    EXPECT_FLOAT_EQ(b.right.y, n.x);
    EXPECT_FLOAT_EQ(b.textUp.z, 1);
    EXPECT_FLOAT_EQ(b.halfWidth, measureText("tower", 3) / 2);
    // The word is pushed one way and the focus the other.
    EXPECT_FLOAT_EQ(b.velocity.z, -0.1f);
    EXPECT_FLOAT_EQ(b.velocity.x, -focusVelocity.x);
    EXPECT_FLOAT_EQ(b.velocity.y, -focusVelocity.y);
    EXPECT_NEAR(std::hypot(focusVelocity.x, focusVelocity.y), 0.05f, 1e-6);
    // The tower was empty, so the new block took slot 0. Finishing the word clears the typed text,
    // logs it in brackets and restarts the beat count.
    EXPECT_EQ(previousWordIndex, 0);
    EXPECT_TRUE(currentWord.empty());
    EXPECT_EQ(vexillon_test::logText, "[tower]");
    EXPECT_EQ(beatsSinceWord, 0);
}

TEST_F(VexillonTest, AFocusFarFromTheAxisIsPulledBack) {
    dropPoint = {30, 0, 6};  // 30 units out, beyond the radius of 10
    // Seeding the same value before finishWord and again before the replay makes the test draw the
    // same angle the code drew.
    rng.seed(5);
    currentWord = "far";
    finishWord();
    rng.seed(5);
    // The angle is one of 1000 equal steps around the circle: rng() % 1000 scaled by 2π/1000.
    const float a = static_cast<float>(rng() % 1000) * kTwoPi / 1000.0f;
    // The focus gets the random 0.05 push plus an extra -0.05 in x. That extra term points back
    // toward the axis because the drop point lies on +x, 30 units out.
    EXPECT_NEAR(focusVelocity.x, 0.05f * std::sin(a) - 0.05f, 1e-6);
    EXPECT_NEAR(focusVelocity.y, 0.05f * std::cos(a), 1e-6);
}

TEST_F(VexillonTest, AnEmptyWordMakesNothing) {
    // Finishing with nothing typed, and again after the rejected code 0, creates no block and logs
    // nothing.
    finishWord();
    addLetter(0);
    finishWord();
    EXPECT_EQ(blockCount(), 0);
    EXPECT_EQ(vexillon_test::logText, "");
}

TEST_F(VexillonTest, QuitInAnyCaseEndsTheGameAndStillBecomesABlock) {
    struct Case {
        const char* word;
        bool quits;
    } cases[] = {{"quit", true}, {"QUIT", true}, {"QuIt", true}, {"quitter", false}, {"qui", false}};
    for (const Case& c : cases) {
        // Both the flag and the tower are reset for each case, so one case's block or quit cannot
        // leak into the next.
        quitRequested = false;
        resetTower();
        type(c.word);
        EXPECT_EQ(quitRequested, c.quits) << c.word;
        EXPECT_EQ(blockCount(), 1) << c.word;
    }
}

TEST_F(VexillonTest, TheSameWordTwiceIsLinkedTwice) {
    type("echo");
    type("echo");
    const VexillonWord& second = *wordBlocks[1];
    // The second "echo" links to slot 0 twice: once as the previous word and once for equal text.
    // The links are mirrored, so slot 0 also holds slot 1 twice.
    EXPECT_EQ(linkCount(second, 0), 2) << "once as the previous word, once as the same text";
    EXPECT_EQ(linkCount(*wordBlocks[0], 1), 2);
}

TEST_F(VexillonTest, APhaseZeroWordLinksEqualTextsWithinReach) {
    struct Case {
        const char* what;
        bool corpus;
        const char* text;
        // The rows show the reach rules. Corpus lines link only within 50 in height; 40 links, but
        // 60 above or below does not. Typed blocks still link 60 higher, and link 99 across but
        // not 100. Text matches ignore case, but "stones" does not match "stone".
        Vec3 at;  // the new word is typed at (0, 0, 100)
        bool linked;
    } cases[] = {
        {"corpus line 40 higher", true, "Stone", {0, 0, 140}, true},
        {"corpus line 60 higher", true, "stone", {0, 0, 160}, false},
        {"corpus line 60 lower", true, "stone", {0, 0, 40}, false},
        {"typed block 60 higher", false, "STONE", {0, 0, 160}, true},
        {"typed block 99 away", false, "stone", {99, 0, 100}, true},
        {"typed block 100 away", false, "stone", {100, 0, 100}, false},
        {"other text", false, "stones", {0, 0, 100}, false},
    };
    for (const Case& c : cases) {
        resetTower();
        dropPoint = {0, 0, 100};
        // Made with createWord rather than typed, this block is not the previous word. Any link to
        // it therefore comes from matching text, and the "other text" row expects none.
        VexillonWord* o = typed(c.text, c.at);
        // The corpus flag is set after creation so one helper can build both kinds of block.
        o->corpus = c.corpus;
        type("stone");
        // The block placed in the tower first holds slot 0, so the newly typed word is always in
        // slot 1.
        const VexillonWord& b = *wordBlocks[1];
        EXPECT_EQ(linkCount(b, o->index), c.linked ? 1 : 0) << c.what;
        EXPECT_EQ(linkCount(*o, b.index), c.linked ? 1 : 0) << c.what;
    }
}

TEST_F(VexillonTest, APhaseTwoWordHangsOnTheFarSideAndLinksOnlyTypedBlocks) {
    // In phase 2 a typed block links at any horizontal distance but only within 50 in height. This
    // one is 2 below the drop height of 12, while highTyped is 58 above and stays unlinked.
    VexillonWord* nearTyped = typed("wall", {500, 300, 10});  // any horizontal distance
    VexillonWord* highTyped = typed("wall", {0, 0, 70});      // but within 50 in height
    VexillonWord* line = corpusBlock("wall", {0, 0, 10});
    // Three blocks already exist, so the phase 2 word will land in slot 3.
    gamePhase.store(kMonsters);
    dropPoint = {-32, 0, 12};
    type("wall");
    VexillonWord* first = wordBlocks[3].get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->corpus);
    // The word drops at x = -32 and faces +x, toward the axis, instead of facing the camera.
    EXPECT_FLOAT_EQ(first->normal.x, 1) << "reads from the axis side";
    EXPECT_EQ(first->links, std::vector<int32_t>{nearTyped->index});
    EXPECT_TRUE(highTyped->links.empty());
    EXPECT_TRUE(line->links.empty());
    // The second "wall" matches the first in text and follows it as the previous word. Even so, it
    // links only to nearTyped, although previousWordIndex still moves to its slot.
    type("wall");  // never linked to the phase 2 word before it
    EXPECT_EQ(wordBlocks[4]->links, std::vector<int32_t>{nearTyped->index});
    EXPECT_EQ(previousWordIndex, 4);
}

TEST_F(VexillonTest, FreedSlotsAreReusedMostRecentFirst) {
    // Slots 0 to 3 get corpus lines just above the ground and slot 4 gets the typed "hold".
    // Linking slot 1 to it leaves three lines unheld.
    for (int i = 0; i < 4; ++i) corpusBlock("line", {0, 0, 0.01f});
    typed("hold", {0, 0, 5});
    linkWords(*wordBlocks[1], *wordBlocks[4]);
    vexillon_test::corpusLines = {"x"};
    ticks(1);  // the three unlinked lines sink below the ground
    // The freed slots are listed in ascending order. createWord takes them from the back (3, then
    // 2, then 0) and only then opens the new slot 5.
    EXPECT_EQ(freeWordSlots, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(createWord("a", {}, {0, 1, 0}, {1, 0, 0})->index, 3);
    EXPECT_EQ(createWord("b", {}, {0, 1, 0}, {1, 0, 0})->index, 2);
    EXPECT_EQ(createWord("c", {}, {0, 1, 0}, {1, 0, 0})->index, 0);
    EXPECT_EQ(createWord("d", {}, {0, 1, 0}, {1, 0, 0})->index, 5);
}

TEST_F(VexillonTest, UnlinkingRemovesEveryOccurrence) {
    VexillonWord* a = typed("a", {});
    VexillonWord* b = typed("b", {});
    VexillonWord* c = typed("c", {});
    linkWords(*a, *b);
    // Linking a and b twice stores each index twice on both sides. unlinkWord has to clear both
    // copies, as well as c's link.
    linkWords(*a, *b);
    linkWords(*c, *b);
    unlinkWord(*b);
    EXPECT_TRUE(a->links.empty());
    EXPECT_TRUE(b->links.empty());
    EXPECT_TRUE(c->links.empty());
}

TEST_F(VexillonTest, CorpusLinesHangOnTheFourWalls) {
    int seen[4] = {};
    int lowest = 0, highest = 0;
    // 400 lines are listed so that every dropCorpusLine call below finds one.
    for (int i = 0; i < 400; ++i) vexillon_test::corpusLines.push_back("line");
    for (int i = 0; i < 400; ++i) dropCorpusLine(7);
    for (auto& b : wordBlocks) {
        ASSERT_TRUE(b->corpus);
        EXPECT_FLOAT_EQ(b->position.z, 7);
        // Four walls stand at ±24. A wall's normal points inward, so the wall at x = -24 faces +x.
        // The block's right is always the normal turned a quarter in the ground plane.
        const float w = 24;  // towerRange x towerScale
        int side;
        float along;
        if (b->normal.x == 1) {
            side = 0, along = b->position.y;
            EXPECT_FLOAT_EQ(b->position.x, -w);
        } else if (b->normal.y == 1) {
            side = 1, along = b->position.x;
            EXPECT_FLOAT_EQ(b->position.y, -w);
        } else if (b->normal.x == -1) {
            side = 2, along = b->position.y;
            EXPECT_FLOAT_EQ(b->position.x, w);
        } else {
            side = 3, along = b->position.x;
            EXPECT_FLOAT_EQ(b->position.y, w);
        }
        ++seen[side];
        EXPECT_FLOAT_EQ(b->right.x, -b->normal.y);
        EXPECT_FLOAT_EQ(b->right.y, b->normal.x);
        // Both extremes start at 0 and the cast truncates toward zero. A result of exactly -20 and
        // 20 therefore means offsets reach past magnitude 20 but stay below 21 on each side.
        lowest = std::min(lowest, static_cast<int>(along));
        highest = std::max(highest, static_cast<int>(along));
    }
    // Over 400 drops, every wall must receive more than 50 lines.
    for (int s : seen) EXPECT_GT(s, 50);
    EXPECT_EQ(lowest, -20) << "the offset is drawn signed";
    EXPECT_EQ(highest, 20);
}

TEST_F(VexillonTest, UnlinkedCorpusLinesSinkAndLinkedOnesHang) {
    struct Case {
        int32_t phase;
        bool linked;
        float after;  // height after one tick, from 1
    } cases[] = {{kTyping, false, 0.96f}, {kTyping, true, 1}, {kSinking, false, 0}, {kMonsters, false, 0.96f}};
    for (const Case& c : cases) {
        resetTower();
        gamePhase.store(c.phase);
        VexillonWord* line = corpusBlock("line", {0, 0, 1});
        VexillonWord* word = typed("word", {0, 0, 0});
        if (c.linked) linkWords(*line, *word);
        // Every case is stepped with both ground flags already true.
        prevTypedOnGround = typedOnGround = true;
        stepWord(*line);
        EXPECT_NEAR(line->position.z, c.after, 1e-6) << c.phase;
        // corpusSinking is raised whenever an unheld line moves down. The loop clears it by hand
        // because the step only sets it.
        EXPECT_EQ(corpusSinking, !c.linked);
        EXPECT_FALSE(line->remove);
        corpusSinking = false;
    }
    // At 0.01, one step of 0.04 takes this line below ground, which marks it for removal.
    VexillonWord* low = corpusBlock("low", {0, 0, 0.01f});
    stepWord(*low);
    EXPECT_TRUE(low->remove);
}

TEST_F(VexillonTest, ATypedBlockOnTheGroundNeverMovesAgain) {
    VexillonWord* b = typed("rest", {1, 2, 0.05f});
    b->velocity = {0.5f, 0, -0.2f};
    // The first step carries the block from 0.05 to below ground, driven by its -0.2 vertical
    // velocity.
    stepWord(*b);
    EXPECT_LT(b->position.z, 0);
    // The second step clamps it to 0 and raises typedOnGround.
    stepWord(*b);
    EXPECT_TRUE(typedOnGround);
    EXPECT_FLOAT_EQ(b->position.z, 0);
    const Vec3 at = b->position;
    // After landing, a large impulse and a pull still leave x unchanged for ten steps. A typed
    // block is also never marked for removal the way a corpus line is.
    b->impulse = {5, 5, 5};
    pullLinkedWords(*b);  // takes no link forces
    for (int i = 0; i < 10; ++i) stepWord(*b);
    EXPECT_FLOAT_EQ(b->position.x, at.x);
    EXPECT_FALSE(b->remove);
}

TEST_F(VexillonTest, LinksAreSpringsOfRestLengthTen) {
    struct Case {
        float distance;
        bool corpus;
        float impulseX;  // after one beat's pull; a kick moves it into the velocity
        // The pull on b points along the link by (distance - 10) × 0.015, and corpus links pull
        // twice as hard. When an impulse is large enough to kick, as 0.3 is, it goes into velocity
        // and half of it stays as impulse. A result under 0.005 settles to zero: 0.2 × 0.015 is
        // 0.003.
        float velocityX;
    } cases[] = {
        {10, false, 0, 0},
        {20, false, 0.15f, 0},      // (20 - 10) x 0.015 / 20 x 20
        {20, true, 0.15f, 0.3f},    // twice as strong: 0.3 kicks, half of it stays
        {5, false, -0.075f, 0},     // pushed apart
        {10.2f, false, 0, 0},       // 0.003 is below 0.005: settles to 0
    };
    for (const Case& c : cases) {
        resetTower();
        VexillonWord* b = typed("b", {0, 0, 5});
        VexillonWord* o = typed("o", {c.distance, 0, 5});
        o->corpus = c.corpus;
        linkWords(*o, *b);
        pullLinkedWords(*b);
        EXPECT_NEAR(b->impulse.x, c.impulseX, 1e-6) << c.distance;
        EXPECT_NEAR(b->velocity.x, c.velocityX, 1e-6) << c.distance;
        // The kick timer starts at 24 only when a kick happened.
        EXPECT_EQ(b->kickTimer, c.velocityX != 0 ? 24 : 0);
        EXPECT_NEAR(b->impulse.z, -0.01f, 1e-6) << "gravity";
    }
}

TEST_F(VexillonTest, BlocksAtTheSamePlaceDoNotPoisonTheTower) {
    // Two words typed at one spot, linked twice, and a third linked to them.
    VexillonWord* a = typed("same", {0, 0, 5});
    // a and b share one position, so the vector between them has zero length.
    VexillonWord* b = typed("same", {0, 0, 5});
    VexillonWord* c = typed("other", {3, 0, 5});
    linkWords(*a, *b);
    linkWords(*a, *b);
    linkWords(*b, *c);
    // In each beat every block is pulled before any block steps, as in one full tick of the tower.
    for (int beat = 0; beat < 50; ++beat) {
        for (auto& w : wordBlocks) pullLinkedWords(*w);
        for (auto& w : wordBlocks) stepWord(*w);
    }
    for (auto& w : wordBlocks) {
        EXPECT_TRUE(finite(w->position)) << w->text;
        EXPECT_TRUE(finite(w->velocity)) << w->text;
        EXPECT_TRUE(finite(w->impulse)) << w->text;
    }
}

TEST_F(VexillonTest, PhaseTwoLinksDragEachOtherAlong) {
    gamePhase.store(kMonsters);
    VexillonWord* b = typed("b", {0, 0, 5});
    VexillonWord* o = typed("o", {3, 0, 5});
    linkWords(*o, *b);
    // In phase 2 the partner's velocity drags b. An x velocity of 5 produces a kick of 0.25, half
    // of which, 0.125, stays as impulse. A y velocity of 0.05 produces only 0.0025, which is below
    // the 0.003 settle threshold.
    o->velocity = {5, 0.05f, 0};
    pullLinkedWords(*b);
    EXPECT_NEAR(b->velocity.x, 0.25f, 1e-6) << "a kick";
    EXPECT_NEAR(b->impulse.x, 0.125f, 1e-6);
    EXPECT_FLOAT_EQ(b->impulse.y, 0) << "0.0025 settles below 0.003";
    EXPECT_FLOAT_EQ(b->impulse.z, 0) << "no gravity in phase 2";
}

TEST_F(VexillonTest, EscapeStartsTheSinkingWithADivider) {
    VexillonWord* b = typed("move", {0, 0, 5});
    b->velocity = {1, 1, 1};
    b->impulse = {0.1f, 0.1f, 0.1f};
    addLetter('a');
    addLetter('b');
    // Escape first finishes "ab" under phase 0 rules and logs it, then writes the divider. It also
    // stops every block by zeroing its velocity and impulse.
    onEscapeKey();
    EXPECT_EQ(gamePhase.load(), kSinking);
    EXPECT_EQ(vexillon_test::logText, "[ab]|") << "the pending word is finished in the old phase";
    EXPECT_FLOAT_EQ(b->velocity.x, 0);
    EXPECT_FLOAT_EQ(b->impulse.z, 0);
    onEscapeKey();
    EXPECT_EQ(gamePhase.load(), kSinking) << "Escape does nothing while the lines sink";
}

TEST_F(VexillonTest, AUsedUpCorpusStartsTheSinking) {
    vexillon_test::corpusLines = {"only"};
    // The single line drops on the first beat. On the second beat the list is empty, so the
    // sinking starts and a divider is logged.
    typingGameBeat();
    EXPECT_EQ(blockCount(), 1);
    EXPECT_EQ(gamePhase.load(), kTyping);
    typingGameBeat();
    EXPECT_EQ(gamePhase.load(), kSinking);
    EXPECT_EQ(vexillon_test::logText, "|");
}

TEST_F(VexillonTest, ALineDropsOnEveryBeatOfPhaseZero) {
    for (int i = 0; i < 10; ++i) vexillon_test::corpusLines.push_back("line");
    cameraFocus.z = 30;
    for (int i = 0; i < 5; ++i) typingGameBeat();
    ASSERT_EQ(blockCount(), 5);
    EXPECT_FLOAT_EQ(wordBlocks[0]->position.z, 230) << "200 above the focus";
    // Dropping a line does not count as a word, so beatsSinceWord climbs once per beat.
    EXPECT_EQ(beatsSinceWord, 5);
}

TEST_F(VexillonTest, TheRunGoesThroughItsPhasesToTheEnd) {
    // One typed word holding one corpus line; one line it does not hold.
    VexillonWord* word = typed("hold", {0, 0, 20});
    VexillonWord* held = corpusBlock("held", {0, 24, 20});
    corpusBlock("free", {24, 0, 20});
    linkWords(*word, *held);
    onEscapeKey();
    ASSERT_EQ(gamePhase.load(), kSinking);
    int tick = 0;
    while (gamePhase.load() == kSinking && tick < 100) ticks(1), ++tick;
    // Worked count: the free line falls from 20 by 1 a tick and is below ground after tick 21. In
    // tick 22 it is gone and phase 2 begins, with one monster and a timer of 300.
    EXPECT_EQ(tick, 22) << "the free line falls 1 a tick; the tick after it is gone, phase 2";
    EXPECT_EQ(gamePhase.load(), kMonsters);
    EXPECT_EQ(monsters.size(), 1u);
    EXPECT_EQ(phaseTimer, 300);
    EXPECT_EQ(blockCount(), 2);

    // The last typed block goes: the tick after, the ending begins, without a divider.
    word->remove = true;
    ticks(1);
    EXPECT_EQ(gamePhase.load(), kMonsters);
    ticks(1);
    EXPECT_EQ(gamePhase.load(), kEnding);
    EXPECT_EQ(phaseTimer, 300);
    // Entering the ending adds no second divider to the log.
    EXPECT_EQ(vexillon_test::logText, "|");
    onEscapeKey();  // shortens the ending by a tick
    EXPECT_EQ(phaseTimer, 299);
    // 299 ticks remain after Escape, so the game quits on the last of them and not before.
    ticks(298);
    EXPECT_FALSE(quitRequested);
    ticks(1);
    EXPECT_TRUE(quitRequested);
}

TEST_F(VexillonTest, EscapeWhileMonstersAttack) {
    gamePhase.store(kMonsters);
    onEscapeKey();
    // With the monster list empty, Escape in phase 2 ends the game.
    EXPECT_TRUE(quitRequested) << "no monster alive: the game ends";

    quitRequested = false;
    // Three typed blocks and one lower corpus line. Only typed blocks count, so the lowest
    // candidates are the two at height 2, in slots 1 and 2.
    typed("high", {0, 0, 9});
    VexillonWord* low1 = typed("low", {5, 0, 2});
    VexillonWord* low2 = typed("low", {9, 0, 2});
    corpusBlock("lower", {0, 0, 1});
    monsters.push_back(VexillonMonster{});
    onEscapeKey();
    EXPECT_FALSE(quitRequested);
    // The tie at height 2 is broken by the lower slot, so low1 is removed. Exactly one note is
    // played.
    EXPECT_TRUE(low1->remove) << "the lowest typed block, the lowest slot on a tie";
    EXPECT_FALSE(low2->remove);
    ASSERT_EQ(vexillon_test::notes.size(), 1u);
    EXPECT_EQ(vexillon_test::notes[0].instrument, 9);
}

TEST_F(VexillonTest, EscapeWithAMonsterButNoTypedBlockDoesNothing) {
    gamePhase.store(kMonsters);
    // A corpus line alone gives Escape nothing to remove: no block is marked and no note is
    // played.
    corpusBlock("line", {0, 0, 3});
    monsters.push_back(VexillonMonster{});
    onEscapeKey();
    EXPECT_FALSE(quitRequested);
    EXPECT_FALSE(wordBlocks[0]->remove);
    EXPECT_TRUE(vexillon_test::notes.empty());
}

TEST_F(VexillonTest, MonstersComeEveryFourthBeatThenEverySecond) {
    // The typed block gives spawned monsters something to aim at and keeps phase 2 from turning
    // into the ending.
    typed("bait", {0, 0, 0});
    gamePhase.store(kMonsters);
    phaseTimer = 8;
    int spawned[16] = {};
    for (int beat = 0; beat < 16; ++beat) {
        // The sample clock is moved forward by one beat of 14700 samples before each beat is run.
        sampleClock = int64_t{beat} * 14700;  // a beat of 14700 samples
        const size_t before = monsters.size();
        typingGameBeat();
        spawned[beat] = static_cast<int>(monsters.size() - before);
    }
    // Spawns come on beats 0, 4 and 8, while the timer counts down from 8, then on every second
    // beat: 10, 12 and 14.
    const int expected[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    for (int beat = 0; beat < 16; ++beat) EXPECT_EQ(spawned[beat], expected[beat]) << "beat " << beat;
    EXPECT_EQ(phaseTimer, 0) << "counted down once a beat, not to 0 at once";
}

TEST_F(VexillonTest, TheTowerSquareWidensOneStepATick) {
    // The typed block keeps phase 2 from ending, so the ticks below run in phase 2.
    typed("stay", {0, 0, 0});
    gamePhase.store(kMonsters);
    ticks(1);
    // From the starting 2 and 12, one tick adds 0.004 to the scale and 0.1 to the range.
    EXPECT_FLOAT_EQ(towerScale, 2.004f);
    EXPECT_FLOAT_EQ(towerRange, 12.1f);
    towerScale = 3.999f;
    towerRange = 95.95f;
    // The first of these ticks takes the scale to 4.003 and the range to 96.05. The second adds
    // nothing, because growth stops once the values pass 4 and 96.
    ticks(2);
    EXPECT_NEAR(towerScale, 4.003f, 1e-5);
    EXPECT_NEAR(towerRange, 96.05f, 1e-4);
}

TEST_F(VexillonTest, MonstersSpawnOnTheEdgeAndAimAtABlock) {
    typed("target", {10, -20, 0});
    int edges[4] = {};
    for (int i = 0; i < 200; ++i) {
        const VexillonMonster m = spawnMonster();
        EXPECT_FLOAT_EQ(m.size, 1);
        EXPECT_FLOAT_EQ(m.position.z, 1);
        EXPECT_FALSE(m.dead);
        // A spawn sits exactly on one edge of the ±512 square. Its position along that edge runs
        // from -512 to 511.
        const bool onX = std::fabs(m.position.x) == 512, onY = std::fabs(m.position.y) == 512;
        ASSERT_TRUE(onX || onY);
        const float along = onX ? m.position.y : m.position.x;
        EXPECT_GE(along, -512);
        EXPECT_LE(along, 511);
        // Four buckets: which edge axis the monster is on, and which side by the sign of x + y.
        ++edges[(onX ? 0 : 1) + (m.position.x + m.position.y > 0 ? 2 : 0)];
        const Vec3 toTarget = normalize3({10 - m.position.x, -20 - m.position.y, 0});
        // Monsters head horizontally for the only block, at speed 0.3.
        EXPECT_NEAR(m.velocity.x, toTarget.x * 0.3f, 1e-5);
        EXPECT_NEAR(m.velocity.y, toTarget.y * 0.3f, 1e-5);
    }
    for (int e : edges) EXPECT_GT(e, 20);
}

TEST_F(VexillonTest, AMonsterWithNothingToAimAtDies) {
    // With no block in the tower there is nothing to aim at, so the monster is born dead with size
    // 0.
    const VexillonMonster m = spawnMonster();
    EXPECT_TRUE(m.dead);
    EXPECT_FLOAT_EQ(m.size, 0);
}

TEST_F(VexillonTest, AMonsterLeavingTheSquareGrowsAndTurns) {
    typed("target", {0, 0, 0});
    VexillonMonster m;
    m.position = {512, 0, 3};
    m.size = 3;
    m.velocity = {0.3f, 0, 0};
    // The step carries the monster to 512.3, outside the square. It grows from 3 to 4, reverses
    // its x velocity, steps back to 512 and takes a height equal to its new size.
    stepMonster(m);
    EXPECT_FLOAT_EQ(m.size, 4);
    EXPECT_FLOAT_EQ(m.velocity.x, -0.3f);
    EXPECT_NEAR(m.position.x, 512.0f, 1e-3) << "out by one step, back by one";
    EXPECT_FLOAT_EQ(m.position.z, 4);
    m.size = 7;
    m.position = {-513, 0, 7};
    // Size 7 is the cap, so leaving the square again does not grow the monster.
    stepMonster(m);
    EXPECT_FLOAT_EQ(m.size, 7) << "no larger than 7";
}

TEST_F(VexillonTest, AMonsterHittingAWordTakesTheFirstLineItHolds) {
    VexillonWord* word = typed("guard", {0, 0, 2});
    VexillonWord* firstLine = corpusBlock("first", {0, 24, 30});
    VexillonWord* secondLine = corpusBlock("second", {24, 0, 30});
    VexillonWord* friendWord = typed("friend", {5, 5, 5});
    linkWords(*friendWord, *word);
    // Among the blocks linked to the word, firstLine is the first corpus line in its links list.
    // friendWord comes earlier but is typed, so it is skipped.
    linkWords(*firstLine, *word);
    linkWords(*secondLine, *word);
    VexillonMonster m;
    m.position = {0, 0, 2};
    m.size = 1;
    stepMonster(m);
    EXPECT_TRUE(m.dead);
    EXPECT_FALSE(word->remove) << "the word survives";
    EXPECT_EQ(word->kickTimer, 24);
    EXPECT_TRUE(firstLine->remove);
    EXPECT_FALSE(secondLine->remove);
    // Every block linked to the hit word, whether it is removed or not, gets the same downward
    // impulse.
    for (VexillonWord* o : {friendWord, firstLine, secondLine}) EXPECT_FLOAT_EQ(o->impulse.z, -0.21f);
}

TEST_F(VexillonTest, AMonsterHitsByHalfWidthsAlongTheTextsUpAxis) {
    struct Case {
        // A hit needs the squared distance below 1.1 × (size + 1)², which is 4.4 here. The offset
        // along textUp is first divided by the half width: 8.5 / 4.2 ≈ 2.02, and its square is
        // about 4.1, so that is a hit. For 9.0 the figure is 2.14, squared 4.59, a miss.
        Vec3 monster;  // the block "abcd" (half width 4.2) stands at the origin
        bool unlinked;
        bool hit;
    } cases[] = {
        {{0, 0, 0}, true, true},
        {{1.5f, 0, 0}, true, true},   // 2.25 < 1.1 x (1 + 1)^2 = 4.4
        {{2.2f, 0, 0}, true, false},  // 4.84
        {{0, 0, 8.5f}, true, true},  // 8.5 / 4.2 half widths up: 4.1
        {{0, 0, 9.0f}, true, false},
    };
    for (const Case& c : cases) {
        resetTower();
        VexillonWord* b = typed("abcd", {0, 0, 0});
        // "abcd" measures 8.4 wide, so its half width is 4.2.
        ASSERT_FLOAT_EQ(b->halfWidth, 4.2f);
        VexillonMonster m;
        m.position = c.monster;
        m.size = 1;
        stepMonster(m);
        EXPECT_EQ(m.dead, c.hit) << c.monster.x << "," << c.monster.z;
        EXPECT_EQ(b->remove, c.hit);
    }
}

TEST_F(VexillonTest, ATextThatDrawsNothingIsStillSafeToHit) {
    // Four tabs measure zero width, so the vertical distance is divided by a half width of 0.
    VexillonWord* b = corpusBlock("\t\t\t\t", {0, 0, 3});
    EXPECT_FLOAT_EQ(b->halfWidth, 0);
    VexillonMonster m;
    m.position = {0.5f, 0, 3.5f};
    m.size = 1;
    stepMonster(m);
    // With zero width, any height difference counts as endless widths away, so the monster misses.
    // Level with the block, only the 0.5 sideways offset is left, and 0.25 is below 4.4, so it
    // hits.
    EXPECT_FALSE(m.dead) << "above it, at once many widths away";
    m.position = {0.5f, 0, 3};
    stepMonster(m);
    EXPECT_TRUE(m.dead) << "level with it";
}

TEST_F(VexillonTest, ABurstSpraysThreeSparksFromEachVertex) {
    ModelObject object;
    object.vertices = {{1, 0, 0}, {0, 1, 0}};
    object.normals = {{1, 0, 0}, {0, 1, 0}};
    // Two objects of two vertices each, at three sparks per vertex, give 12 sparks.
    monsterModel.objects = {object, object};
    VexillonMonster m;
    m.position = {10, 10, 4};
    m.size = 4;
    burstMonster(m);
    ASSERT_EQ(sparks.size(), 12u);
    // A spark starts at the vertex scaled by the size, plus the monster position: (1, 0, 0) × 4 +
    // (10, 10, 4) gives x = 14. Spark 3 is the first spark from the second vertex and travels
    // along that vertex's normal.
    EXPECT_FLOAT_EQ(sparks[0].position.x, 14);
    EXPECT_FLOAT_EQ(sparks[3].position.y, 14);
    EXPECT_FLOAT_EQ(sparks[3].direction.y, 1);
    EXPECT_EQ(vexillon_test::notes.size(), 1u);
    monsterModel = Model{};
    // With an empty model, a burst adds no sparks.
    burstMonster(m);
    EXPECT_EQ(sparks.size(), 12u) << "a missing model makes no sparks";
}

TEST_F(VexillonTest, MonstersDieOnTheirFirstHitAndBurst) {
    ModelObject object;
    object.vertices = {{0, 0, 1}};
    object.normals = {{0, 0, 1}};
    monsterModel.objects = {object};
    typed("prey", {0, 0, 1});
    VexillonMonster m;
    // Moving 0.3 toward +y, the monster reaches the block at the origin within one tick.
    m.position = {0, -0.3f, 1};
    m.velocity = {0, 0.3f, 0};
    m.size = 1;
    monsters.push_back(m);
    gamePhase.store(kMonsters);
    ticks(1);
    EXPECT_TRUE(monsters.empty());
    // The dead monster is erased from the list in the same tick, and its one-vertex model bursts
    // into 3 sparks.
    EXPECT_EQ(sparks.size(), 3u);
    ticks(1);
    // The hit only marks the block; it leaves the tower one tick later.
    EXPECT_EQ(blockCount(), 0) << "the block was removed in the tick after the hit";
}

TEST_F(VexillonTest, SparksDriftAndLiveAbout400Ticks) {
    // The sparks are pushed straight into the list, with no monster or letter behind them.
    vexillon_test::corpusLines.assign(100, "line");
    for (int i = 0; i < 300; ++i) sparks.push_back(makeSpark({1, 2, 3}, {0, 0, 1}));
    for (const VexillonSpark& s : sparks) {
        // Each velocity component is drawn within ±0.04. A lowest x below -0.03 shows that
        // negative values occur.
        for (float c : {s.velocity.x, s.velocity.y, s.velocity.z}) {
            EXPECT_GE(c, -0.04f);
            EXPECT_LE(c, 0.04f);
        }
    }
    float lowest = 1;
    for (const VexillonSpark& s : sparks) lowest = std::min(lowest, s.velocity.x);
    EXPECT_LT(lowest, -0.03f) << "drawn signed";
    // Life 1 down by 0.0025 a tick, gone at 0.0025: 399 steps in exact sums, one more in
    // float's.
    ticks(398);
    EXPECT_EQ(sparks.size(), 300u);
    // After 398 ticks the life is near 0.005, with two decrements to go.
    EXPECT_LT(sparks[0].life, 0.0051f);
    ticks(2);
    EXPECT_TRUE(sparks.empty());

    // The same sums replayed in float, tick by tick: a spark is there exactly while its
    // life stays above 0.0025.
    for (int i = 0; i < 300; ++i) sparks.push_back(makeSpark({1, 2, 3}, {0, 0, 1}));
    float life = 1;
    for (int tick = 1; tick <= 400; ++tick) {
        ticks(1);
        life -= 0.0025f;
        // A spark survives a tick only while its life stays above 0.0025, so it vanishes in the
        // tick that takes it to 0.0025 or below.
        const bool alive = life > 0.0025f;
        ASSERT_EQ(sparks.size(), alive ? 300u : 0u) << "tick " << tick;
        if (alive) ASSERT_FLOAT_EQ(sparks[0].life, life) << "tick " << tick;
    }
}

}  // namespace
