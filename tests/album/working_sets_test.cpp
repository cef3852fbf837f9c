// The generated dat/ holds what each game's working set asks for: after a game is built,
// every sample and model it reads is loaded.
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/gfx/models.h"
#include "engine/gfx/textures.h"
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

// Each game's working sets: the samples it loads (and so finds in dat/), its models and its
// texture sets, and nothing else of the previous game's.
TEST_F(WorkingSets, EachGameFindsItsSamplesAndModelsInDat) {
    auto range = [](int32_t from, int32_t to) {
        std::vector<int32_t> ids;
        for (int32_t id = from; id <= to; ++id) ids.push_back(id);
        return ids;
    };
    auto join = [](std::vector<int32_t> a, std::initializer_list<int32_t> b) {
        a.insert(a.end(), b);
        return a;
    };
    const std::vector<int32_t> vantrySamples = join(range(23, 46), {65, 68, 70, 73, 75});
    const std::vector<int32_t> drumsAndBasses = join(range(47, 52), {66, 68, 69, 72, 73, 75, 76});
    struct Case {
        int launchIndex;
        std::vector<int32_t> samples, models, textures;
    } cases[] = {
        {0, vantrySamples, {}, {}},
        {1, {14}, {}, {}},
        {2, {65, 67, 70, 72, 74, 75}, {}, {}},
        {3, {}, {}, {}},
        {4, {65, 67, 70, 72, 74, 75}, {}, {}},
        {5, {14, 15, 22, 19, 20, 21, 66, 67, 69, 70, 72, 74, 75}, {7, 8, 9, 10, 11, 17, 1}, {}},
        {7, {14, 15}, {}, {}},
        {8, drumsAndBasses, {0, 12, 13, 14, 15, 17, 16}, {4, 5, 6}},
        {9, drumsAndBasses, {1}, {3}},
        {3, {}, {}, {}},  // after the fullest sets, everything is freed again
    };
    // The built models (the dart, the slab and the unit cube) have no file to read.
    auto isFileModel = [](int32_t id) { return id < 15; };
    for (const Case& c : cases) {
        GameState* game = createAlbumGame(c.launchIndex);
        ASSERT_NE(game, nullptr) << c.launchIndex;
        int loaded = 0;
        for (const Sample& s : sampleBank) loaded += s.frames > 0 ? 1 : 0;
        EXPECT_EQ(loaded, static_cast<int>(c.samples.size())) << c.launchIndex;
        for (int32_t id : c.samples) EXPECT_GT(bankSample(id)->frames, 0u) << c.launchIndex << ": " << id;
        int models = 0;
        for (const auto& m : modelCache) models += m != nullptr;
        EXPECT_EQ(models, static_cast<int>(c.models.size())) << c.launchIndex;
        for (int32_t id : c.models) {
            ASSERT_TRUE(modelCache.at(id)) << c.launchIndex << ": " << id;
            if (isFileModel(id)) {
                EXPECT_FALSE(modelCache[id]->objects.empty()) << c.launchIndex << ": " << id;
            }
        }
        std::vector<int32_t> textures;
        for (size_t id = 0; id < textureCache.size(); ++id) {
            if (textureCache[id]) textures.push_back(static_cast<int32_t>(id));
        }
        EXPECT_EQ(textures, c.textures) << c.launchIndex;
        delete game;
    }
}
