// DriftLoom's tables as the player meets them: the exit's warning, the creatures' passages
// and the ending text word for word, and each creature's place, model, size and first line.
#include <cmath>

#include "album/drift_loom/drift_loom.h"
#include "album/drift_loom/drift_loom_text.h"
#include "tests/album/drift_loom/drift_loom_fixture.h"
#include "engine/frame/frame_state.h"

namespace {

// The warning table has eleven entries and the last one is an empty string, so after "Zero." the
// screen goes blank while the exit is still open.
TEST(DriftLoomTexts, TheExitWarningReadsAsWrittenAndEndsEmpty) {
    const char* const written[] = {
        "Now you achieved to the state.",
        "Flashing you may press motion.",
        "You must find out the exit.",
        "Framework based on all CUBES.",
        "There you could be a way out.",
        "But the time will rune.",
        "You will the lost.",
        "Obligatory lost.",
        "Compelled KADR Force.",
        "Zero.",
        "",
    };
    // ASSERT rather than EXPECT, because the loop below indexes exactly eleven entries and a
    // shorter table must stop the test before it reads past the end.
    ASSERT_EQ(kDriftLoomExitLineCount, 11);
    for (int i = 0; i < 11; ++i) EXPECT_STREQ(DRIFTLOOM_EXIT_LINES[i], written[i]) << "exit line " << i;
}

// The 32 lines hold five passages, each followed by an empty separator, and then the ending line
// at index 31. The separators are where a passage stops showing text.
TEST(DriftLoomTexts, ThePassagesAndTheEndingReadAsWritten) {
    const char* const written[] = {
        "I am of the Lord boss,",
        "and you must find my emission.",
        "Fetch the quest of hazelnut",
        "it has been hidden away",
        "Do not unlock it using the key",
        "",
        "Where there is a hole can go under.",
        "indeed opening into GROUND",
        "Ground is not for people.",
        "So be still.",
        "",
        "I was come in from four stars.",
        "But I have stay where I am.",
        "You do not have to move to move.",
        "If you stay the same",
        "then everything will change.",
        "",
        "Listen into the music sound.",
        "it will guide when you are ready",
        "Never begin until it is time",
        "You must do failure",
        "Nothing is a failure",
        "Meditate on this.",
        "",
        "The best is not better than worst",
        "but it may do very quite good.",
        "The other three did not help things be.",
        "Objection can only decide \"it\".",
        "Listen unchanging that you can choose",
        "I cannot help you but it is much better than",
        "",
        "A thing is Worked.",
    };
    ASSERT_EQ(kDriftLoomCreatureLineCount, 32);
    for (int i = 0; i < 32; ++i) EXPECT_STREQ(DRIFTLOOM_CREATURE_LINES[i], written[i]) << "creature line " << i;
}

using DriftLoomCreatures = DriftLoomTest;

TEST_F(DriftLoomCreatures, EachCreaturesPlaceModelSizeAndFirstLine) {
    struct Row {
        Vec3 position;
        int32_t model;
        float radius;
        int32_t firstLine;
    } rows[5] = {
        {{0, -2, -4}, 7, 1.9f, 0},
        {{-2, 4, 6}, 8, 2.5f, 6},
        {{5, -6, 3}, 9, 3.2f, 11},
        {{-6, -5, -2}, 10, 4.0f, 17},
        {{7, 7, -7}, 11, 5.2f, 24},
    };
    // The size is asserted before the loop because rows is indexed by a counter that assumes the
    // container holds the creatures in index order.
    ASSERT_EQ(game->creatures.size(), 5u);
    int i = 0;
    for (const auto& c : game->creatures) {
        const Row& r = rows[i];
        EXPECT_EQ(c->index, i);
        EXPECT_FLOAT_EQ(c->position.x, r.position.x) << i;
        EXPECT_FLOAT_EQ(c->position.y, r.position.y) << i;
        EXPECT_FLOAT_EQ(c->position.z, r.position.z) << i;
        EXPECT_EQ(c->modelId(), r.model) << i;
        EXPECT_FLOAT_EQ(c->radius(), r.radius) << i;
        // DRIFTLOOM_FIRST_LINES is read directly here, so it is checked separately from the
        // creature objects.
        EXPECT_EQ(DRIFTLOOM_FIRST_LINES[i], r.firstLine) << i;
        ++i;
    }
}

// While a creature narrates, the camera circles it by a thousandth of a radian a tick.
TEST_F(DriftLoomCreatures, TheCameraCirclesANarratingCreatureSlowly) {
    captureAndNarrate(0);
    ASSERT_EQ(gamePhase, kDriftNarration);
    const Vec3 m = creature(0).position;
    // The camera starts 3 units along +x with the orbit about z, so its xy angle starts at 0. fabs
    // accepts either sense of turn, and hypot shows the distance of 3 is kept.
    game->orbitAxis = {0, 0, 1};
    standAt(m + Vec3{3, 0, 0});
    game->update();
    const Vec3 d = game->camera.position - m;
    EXPECT_NEAR(std::fabs(std::atan2(d.y, d.x)), 0.001, 1e-5);
    EXPECT_NEAR(std::hypot(d.x, d.y), 3, 1e-4);
}

}  // namespace
