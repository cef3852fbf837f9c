// The generated dat/ holds what each game's working set asks for: after a game is built,
// every sample and model it reads is loaded.
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/gfx/models.h"
#include "tests/album/album_fixture.h"

namespace {

class WorkingSets : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        resetAudioState();  // a sample bank to load into
    }
    void TearDown() override {
        audio_internal::prepareAudioState();
        AlbumTest::TearDown();
    }
};

}  // namespace

TEST_F(WorkingSets, EachGameFindsItsSamplesAndModelsInDat) {
    struct Case {
        int launchIndex;
        std::vector<int32_t> samples, models;
    } cases[] = {
        {3, {}, {}},
        {4, {65, 67, 70, 72, 74, 75}, {}},
        {7, {14, 15}, {}},
        {9, {47, 48, 49, 50, 51, 52, 66, 68, 69, 72, 73, 75, 76}, {1}},
    };
    for (const Case& c : cases) {
        GameState* game = createAlbumGame(c.launchIndex);
        ASSERT_NE(game, nullptr) << c.launchIndex;
        int loaded = 0;
        for (const Sample& s : sampleBank) loaded += s.frames > 0 ? 1 : 0;
        EXPECT_EQ(loaded, static_cast<int>(c.samples.size())) << c.launchIndex;
        for (int32_t id : c.samples) EXPECT_GT(bankSample(id)->frames, 0u) << c.launchIndex << ": " << id;
        for (int32_t id : c.models) {
            ASSERT_TRUE(modelCache.at(id)) << c.launchIndex << ": " << id;
            EXPECT_FALSE(modelCache[id]->objects.empty()) << c.launchIndex << ": " << id;
        }
        delete game;
    }
}
