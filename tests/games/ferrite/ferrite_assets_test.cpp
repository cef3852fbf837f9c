// The dat/ the generator wrote for ferrite: its model, its texture frames, its bass
// samples, and a first level that plays.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/ray_tests.h"
#include "tests/games/ferrite/ferrite_fixture.h"

using namespace ferrite_test;

namespace {

// FERRITE_DAT names the generated dat directory that every path below is joined onto.
const std::filesystem::path kDat = FERRITE_DAT;

// substr(0, n) on a shorter file yields fewer bytes, so a truncated file fails the comparison
// instead of throwing.
std::string head(const std::filesystem::path& path, size_t n) { return readFileBytes(path).substr(0, n); }

}  // namespace

TEST(FerriteAssets, EveryFileTheProgramLoadsIsThereInItsFormat) {
    // Each check reads only a format's leading magic: "AC3D" for the model, FF D8 (JPEG start of
    // image) for the frames, "OggS" for the samples.
    EXPECT_EQ(head(kDat / "models/sphere_s.ac", 4), "AC3D");
    for (int i = 0; i < 20; ++i) {
        char name[32];
        // Two decimal digits from i / 10 and i % 10: i = 7 gives img/math07.jpg, i = 19 gives
        // img/math19.jpg.
        std::snprintf(name, sizeof name, "img/math%d%d.jpg", i / 10, i % 10);
        EXPECT_EQ(head(kDat / name, 2), "\xFF\xD8") << name;
    }
    for (const char* bass : {"bass1", "bass3", "bass4", "bass7", "bass8", "bassA", "bassB"}) {
        EXPECT_EQ(head(kDat / "samples" / (std::string(bass) + ".ogg"), 4), "OggS") << bass;
    }
}

class FerriteFirstLevel : public FerriteTest {};

TEST_F(FerriteFirstLevel, ReadsWholeAndRewritesItselfUnchanged) {
    const std::string shipped = readFileBytes(kDat / "text/hfv.txt");
    LevelRead read = readLevelText(shipped, 20);
    ASSERT_TRUE(read.complete) << read.problem;
    // Byte-for-byte equality means the shipped file is already in the exact form levelText writes.
    EXPECT_EQ(levelText(read.level), shipped);
}

TEST_F(FerriteFirstLevel, TheModuleLiesUnderTheStartCrosshair) {
    Ferrite* g = game(readFileBytes(kDat / "text/hfv.txt"));
    // One update picks the target along the new view direction, diagonally down from the start.
    g->camera.direction = normalize3({-1, -1, -1});
    g->update();
    ASSERT_GE(g->targetItem, 0);
    EXPECT_EQ(g->level.items[static_cast<size_t>(g->targetItem)].type, kItemModule);
}

TEST_F(FerriteFirstLevel, HasWhatAGameNeedsAndEveryNodeCanBeReached) {
    const Level level = readLevelText(readFileBytes(kDat / "text/hfv.txt"), 20).level;
    ASSERT_GT(level.nodes.size(), 8u);  // the teleporter's node 8
    std::multiset<int32_t> items, gates;
    for (const LevelItem& i : level.items) items.insert(i.type);
    for (const LevelGate& g : level.gates) gates.insert(g.type);
    EXPECT_EQ(items.count(kItemModule), 1u);
    // At 5 energy a crystal, reaching 20 takes at least 4 crystals.
    EXPECT_GE(items.count(kItemCrystal) * 5, 20u);  // 5 energy a crystal, 20 a teleport
    for (int32_t type : {kItemRedKey, kItemGreenKey, kItemBlueKey}) EXPECT_EQ(items.count(type), 1u) << type;
    for (int32_t type : {kGateRed, kGateGreen, kGateBlue, kGateTeleporter}) EXPECT_GE(gates.count(type), 1u) << type;

    // With every door open, sight lines within the pick range join all nodes to the start.
    std::vector<bool> reached(level.nodes.size(), false);
    std::vector<size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
        const size_t from = todo.back();
        todo.pop_back();
        for (size_t to = 0; to < level.nodes.size(); ++to) {
            const Vec3 d = level.nodes[to].position - level.nodes[from].position;
            // Squared distances compared against 100 squared avoid a square root; sightClear sees
            // only cubes, so gates never block.
            if (reached[to] || dot(d, d) > 100.0f * 100.0f) continue;
            if (!sightClear(level.cubes, level.nodes[from].position, level.nodes[to].position)) continue;
            reached[to] = true;
            todo.push_back(to);
        }
    }
    for (size_t n = 0; n < reached.size(); ++n) EXPECT_TRUE(reached[n]) << "node " << n;
}

#ifdef ASSETGEN_PATH
// A rebuild runs the generator again: it must not put the first level back over the
// player's edited one.
TEST_F(FerriteFirstLevel, TheGeneratorKeepsALevelThatIsAlreadyThere) {
    // The generator takes the test root and the program name; a nonzero exit status fails the
    // test.
    const std::string run = std::string(ASSETGEN_PATH) + " " + root.string() + " ferrite";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(levelOnDisk(), readFileBytes(kDat / "text/hfv.txt"));
    // Overwrites the level and deletes the model: the second run must keep the edited level yet
    // make the missing model again.
    writeLevel(nineNodes());
    std::filesystem::remove(root / "dat/models/sphere_s.ac");
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(levelOnDisk(), nineNodes());
    EXPECT_TRUE(std::filesystem::exists(root / "dat/models/sphere_s.ac")) << "the rest is made anew";
}
#endif

// The samples the program loads at start-up: the album's basses of the scale's notes, by
// their album instrument numbers, and nothing else.
TEST_F(FerriteTest, TheBassSamplesOfTheScaleAreLoadedByTheirAlbumNumbers) {
    videoSettings.modelTable.clear();  // only the samples are looked at here
    videoSettings.textureTable.clear();
    audioSettings.enabled = true;
    audioSettings.preloadSamples = false;
    // Static so the hook's lambda can reach it without a capture; cleared so earlier runs leave
    // nothing in it.
    static std::vector<std::string> loaded;
    loaded.clear();
    audioHooks.loadSample = [](const std::string& name) {
        loaded.push_back(name);
        Sample s;
        s.frames = 1;
        // One zeroed frame marks a sample as produced by this hook, which the frames == 1 checks
        // below rely on.
        s.data = new StereoFrame[1]{};
        return s;
    };
    // The bank gets one slot per configured sample name before loading fills it.
    resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
    loadFerriteAssets();
    const struct {
        int32_t id;
        const char* name;
    } basses[] = {{66, "bass1"}, {68, "bass3"}, {69, "bass4"}, {72, "bass7"},
                  {73, "bass8"}, {75, "bassA"}, {76, "bassB"}};
    std::vector<std::string> wanted;
    for (const auto& b : basses) {
        wanted.push_back(b.name);
        const Sample* s = bankSample(b.id);
        ASSERT_NE(s, nullptr) << b.id;
        EXPECT_EQ(s->frames, 1u) << "sample " << b.id << " (" << b.name << ") is not loaded";
        EXPECT_STREQ(sampleName(b.id), b.name);
    }
    // Equality also fixes the load order and rules out any further sample being requested.
    EXPECT_EQ(loaded, wanted);
    freeSampleBank();
}
