#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/audio/audio_ogg_fixture.h"
#include "tests/engine/audio/ogg_pages.h"
#include "tests/engine/audio/ogg_setup.h"
#include "tests/support/temp_dir.h"

namespace {

// Samples from a loader that counts its calls and makes a small sample per name, so the
// working set can be followed without files.
class SamplesTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        audioHooks.loadSample = [this](const std::string& name) {
            loads.push_back(name);
            if (missing.count(name)) return Sample{};
            Sample s;
            s.frames = 100;
            s.data = new StereoFrame[s.frames];
            return s;
        };
    }
    static bool loaded(int32_t id) { return bankSample(id)->frames > 0; }
    static std::vector<int32_t> loadedIds() {
        std::vector<int32_t> ids;
        for (int32_t id = kFirstSampleId; id < kFirstSampleId + engine_test_profile::kSampleCount; ++id) {
            if (loaded(id)) ids.push_back(id);
        }
        return ids;
    }

    std::vector<std::string> loads;
    std::map<std::string, bool> missing;
};

TEST_F(SamplesTest, NamesCoverEveryIdentifier) {
    struct Case {
        int32_t id;
        const char* name;
    } cases[] = {{14, "bd"},     {18, "baby"},      {19, "dl_dist0"}, {22, "breath"},
                 {23, "vb_explode"}, {25, "vb_click"}, {26, "vb_drum0"}, {35, "vb_drum9"},
                 {36, "vb_synth0"},  {41, "vb_synth5"}, {42, "vb_dist0"}, {46, "vb_dist4"},
                 {47, "r_bd01"},     {52, "r_bd06"},   {53, "key0"},     {62, "key9"},
                 {63, "keyA"},       {64, "keyB"},     {65, "bass0"},    {75, "bassA"},
                 {76, "bassB"},      {77, ""},         {13, ""},         {78, ""}};
    for (const Case& c : cases) EXPECT_STREQ(sampleName(c.id), c.name) << c.id;
    EXPECT_EQ(sampleBank.size(), 63u);
}

TEST_F(SamplesTest, WorkingSetLoadsListedAndFreesTheRest) {
    const int32_t drums[] = {14, 15, 77};
    useSamples(drums);
    EXPECT_EQ(loads, (std::vector<std::string>{"bd", "sd"}));
    loads.clear();
    useSamples(drums);  // the same list again loads and frees nothing
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(loadedIds(), (std::vector<int32_t>{14, 15}));

    const int32_t rhythm[] = {47, 48, 49, 50, 51, 52, 15, 77};
    useSamples(rhythm);
    EXPECT_EQ(loads.size(), 6u);  // "sd" stays loaded from before
    EXPECT_EQ(loadedIds(), (std::vector<int32_t>{15, 47, 48, 49, 50, 51, 52}));

    const int32_t none[] = {77};
    useSamples(none);
    EXPECT_TRUE(loadedIds().empty());
}

TEST_F(SamplesTest, PlayingSampleStaysUntilItIsIdle) {
    const int32_t rhythm[] = {47, 48, 49, 50, 51, 52, 77};
    useSamples(rhythm);
    play(TestNote().instrument(49));  // 100 frames
    const int32_t drums[] = {14, 15, 77};
    useSamples(drums);
    EXPECT_EQ(loadedIds(), (std::vector<int32_t>{14, 15, 49}));
    render(100);
    EXPECT_EQ(activeVoices(), 0);
    loads.clear();
    useSamples(drums);
    EXPECT_EQ(loadedIds(), (std::vector<int32_t>{14, 15}));
    EXPECT_TRUE(loads.empty());
}

TEST_F(SamplesTest, MissingSampleIsSilentAndTriedAgain) {
    missing["growl"] = true;
    const int32_t list[] = {17, 77};
    useSamples(list);
    EXPECT_FALSE(loaded(17));
    dryOnly();
    play(TestNote().instrument(17).delay(10).hold(500));
    EXPECT_EQ(voices[0].hold, 0u);
    for (const StereoFrame& f : render(10)) EXPECT_EQ(f.left, 0);
    EXPECT_EQ(activeVoices(), 0);  // ends once its delay has passed
    useSamples(list);
    EXPECT_EQ(loads, (std::vector<std::string>{"growl", "growl"}));
}

TEST_F(SamplesTest, OutOfRangeIdentifiersAreIgnored) {
    const int32_t odd[] = {3, 13, 200, -5, 14, 77};  // 77 is one past the table
    useSamples(odd);
    EXPECT_EQ(loadedIds(), (std::vector<int32_t>{14}));
}

class SamplesFileTest : public AudioFixture {
protected:
    TempDir dir;
};

TEST_F(SamplesFileTest, StereoFileDecodesToItsFrames) {
    const std::string path = dir.write("stereo.ogg", encodeTestOgg(2, 10000));
    Sample s = decodeSampleFile(path);
    ASSERT_EQ(s.frames, 10000u);
    // Left a 440 Hz sine, right the opposite of one at 880 Hz, both at half scale.
    for (int i : {1000, 1012, 5000}) {
        EXPECT_NEAR(s.data[i].left, 16383 * std::sin(2 * M_PI * 440 * i / 44100.0), 800) << i;
        EXPECT_NEAR(s.data[i].right, -16383 * std::sin(2 * M_PI * 880 * i / 44100.0), 800) << i;
    }
    freeSample(s);
}

TEST_F(SamplesFileTest, FileRateIsNotConsulted) {
    // A 22050 Hz file keeps its frames, so it plays at twice the speed and an octave up.
    Sample s = decodeSampleFile(dir.write("half.ogg", encodeTestOgg(2, 5000, 22050)));
    EXPECT_EQ(s.frames, 5000u);
    freeSample(s);
}

TEST_F(SamplesFileTest, OneChannelFileHasItOnBothSides) {
    Sample s = decodeSampleFile(dir.write("mono.ogg", encodeTestOgg(1, 5000)));
    ASSERT_EQ(s.frames, 5000u);
    int audible = 0;
    for (uint32_t i = 0; i < s.frames; ++i) {
        ASSERT_EQ(s.data[i].left, s.data[i].right) << i;
        audible += s.data[i].left != 0;
    }
    EXPECT_GT(audible, 4000);
    freeSample(s);
}

TEST_F(SamplesFileTest, ThreeChannelFileKeepsTheFirstTwo) {
    Sample s = decodeSampleFile(dir.write("three.ogg", encodeTestOgg(3, 4000)));
    ASSERT_EQ(s.frames, 4000u);
    EXPECT_NEAR(s.data[1000].right, -16383 * std::sin(2 * M_PI * 880 * 1000 / 44100.0), 800);
    freeSample(s);
}

// Every channel count a file may have, at each rate a sample may be made at: the two
// channels a sample keeps sound as what was encoded in them, a sine apiece (the first at
// 440 Hz, the second the opposite of one at 880 Hz, both at half scale), the same loudness
// and the same shape within what lossy coding changes. A decoder that reads a file wrongly
// gives noise, twice as loud and clipping.
TEST_F(SamplesFileTest, EveryChannelCountAndRateDecodesToWhatWasEncoded) {
    constexpr int kFrames = 6000;
    for (const int rate : {22050, 44100, 48000}) {
        for (int channels = 1; channels <= 8; ++channels) {
            const std::string what = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
            Sample s = decodeSampleBytes(encodeTestOgg(channels, kFrames, rate), kFrames);
            ASSERT_EQ(s.frames, static_cast<uint32_t>(kFrames)) << what;
            // A one-channel file has it on both sides.
            const int encodedRight = channels >= 2 ? 1 : 0;
            for (const int side : {0, 1}) {
                const int channel = side == 0 ? 0 : encodedRight;
                const double sign = channel % 2 ? -1.0 : 1.0;
                double decodedSquares = 0, encodedSquares = 0, product = 0;
                for (int i = 0; i < kFrames; ++i) {
                    const double encoded = sign * 0.5 * 32767 * std::sin(2 * M_PI * 440 * (channel + 1) * i / rate);
                    const double decoded = side == 0 ? s.data[i].left : s.data[i].right;
                    decodedSquares += decoded * decoded;
                    encodedSquares += encoded * encoded;
                    product += decoded * encoded;
                }
                const char* name = side == 0 ? "left" : "right";
                EXPECT_NEAR(std::sqrt(decodedSquares / encodedSquares), 1.0, 0.05) << what << ", " << name << " loudness";
                EXPECT_GT(product / std::sqrt(decodedSquares * encodedSquares), 0.99) << what << ", " << name << " shape";
            }
            freeSample(s);
        }
    }
}

TEST_F(SamplesFileTest, MissingOrBrokenFileGivesAnEmptySample) {
    for (const std::string& path :
         {dir.file("absent.ogg"), dir.write("empty.ogg", ""), dir.write("text.ogg", "OggS not really"),
          dir.path}) {
        Sample s = decodeSampleFile(path);
        EXPECT_EQ(s.frames, 0u) << path;
        EXPECT_EQ(s.data, nullptr) << path;
    }
}

TEST_F(SamplesFileTest, SamplesAreReadFromDatBesideTheProgram) {
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    dir.write("dat/samples/hh.ogg", encodeTestOgg(2, 3000));
    const int32_t list[] = {16, 14, 77};
    useSamples(list);
    setAssetRoot(before);
    EXPECT_EQ(bankSample(16)->frames, 3000u);
    EXPECT_EQ(bankSample(14)->frames, 0u);  // "bd" is not there
}

// Samples longer than the longest a program may have are refused, not cut, and decoding
// stops at the limit: ten minutes of silence in a small file costs only the limit's worth.
TEST_F(SamplesFileTest, SamplesBeyondTheLongestAreRefused) {
    const std::string silence = longSilenceOgg(600);
    ASSERT_LT(silence.size(), 200000u);
    const uint32_t defaultLimit = audioSettings.maxSampleFrames;
    struct Case { const char* what; std::string bytes; uint32_t limit, frames; } cases[] = {
        {"ten minutes of silence", silence, defaultLimit, 0},
        {"two seconds made the same way", longSilenceOgg(2), defaultLimit, 87 * 1024},
        {"under the limit", encodeTestOgg(2, 4000), 5000, 4000},
        {"at the limit", encodeTestOgg(2, 5000), 5000, 5000},
        {"a frame over", encodeTestOgg(2, 5001), 5000, 0},
    };
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    for (const auto& c : cases) {
        const std::string path = dir.write("dat/samples/hh.ogg", c.bytes);
        Sample s = decodeSampleFile(path, c.limit);
        EXPECT_EQ(s.frames, c.frames) << c.what;
        freeSample(s);
        // The working set refuses it the same way under the profile's limit.
        audioSettings.maxSampleFrames = c.limit;
        audioSettings.sampleSetFrames = c.limit;
        useSamples({16});
        EXPECT_EQ(bankSample(16)->frames, c.frames) << c.what;
        useSamples({});
    }
    setAssetRoot(before);
}

// The listed samples together stay within the set's budget; what is loaded already counts
// first, and a refused sample loads once a later list leaves room.
TEST_F(SamplesFileTest, ASetOfSamplesStaysWithinItsBudget) {
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    for (const char* name : {"bd", "sd", "hh"}) dir.write(std::string("dat/samples/") + name + ".ogg", encodeTestOgg(2, 4000));
    audioSettings.sampleSetFrames = 10000;
    struct Step { std::vector<int32_t> list; std::vector<uint32_t> frames; } steps[] = {
        {{14, 15, 16}, {4000, 4000, 0}},  // the third would make 12000
        {{16}, {0, 0, 4000}},
        {{16, 14, 15}, {4000, 0, 4000}},  // 16 is loaded and counts first
    };
    for (const auto& step : steps) {
        useSamples(step.list);
        for (int32_t id = 14; id <= 16; ++id) {
            EXPECT_EQ(bankSample(id)->frames, step.frames[id - 14]) << "sample " << id << " after list " << step.list[0];
        }
    }
    setAssetRoot(before);
}

// A preloaded table of Ogg files is decoded across threads: whatever their number, the bank
// is the one a single thread makes, each sample in its own place, the missing and broken
// files empty, and the longest and the budget refusing the same files as one by one.
TEST_F(SamplesFileTest, TableDecodedAcrossThreadsIsTheSameBank) {
    constexpr int kMissing = -1, kBroken = -2;
    struct File { int frames; uint32_t kept; } files[] = {
        {3000, 3000}, {4000, 4000}, {kMissing, 0}, {2500, 2500},
        {kBroken, 0}, {7000, 0},  // longer than the longest
        {5000, 5000}, {6000, 6000},  // at the longest
        {5500, 5500}, {4500, 0},     // 4000 of the budget left
        {4000, 4000}, {1000, 0},     // the budget is spent
    };
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    AudioSettings& audio = audioSettings;
    audio.sampleFiles = SampleFiles::Ogg;
    audio.preloadSamples = true;
    audio.maxSampleFrames = 6000;
    audio.sampleSetFrames = 30000;
    audio.sampleNames.clear();
    for (const File& f : files) {
        const std::string name = "t" + std::to_string(audio.sampleNames.size());
        audio.sampleNames.push_back(name);
        const std::string path = "dat/samples/" + name + ".ogg";
        if (f.frames == kBroken) dir.write(path, "OggS and nothing a decoder can use");
        if (f.frames > 0) dir.write(path, encodeTestOgg(2, f.frames));
    }
    auto bankAfter = [&](unsigned workers) {
        audio_internal::prepareAudioState();
        preloadSampleTable(workers);
        std::vector<std::vector<StereoFrame>> bank;
        for (const Sample& s : sampleBank) bank.emplace_back(s.data, s.data + s.frames);
        return bank;
    };
    const auto oneByOne = bankAfter(1);
    ASSERT_EQ(oneByOne.size(), std::size(files));
    for (size_t i = 0; i < oneByOne.size(); ++i) EXPECT_EQ(oneByOne[i].size(), files[i].kept) << "sample " << i;
    // 0: the decoding started early, as a program starts it before its window opens.
    for (unsigned workers : {2u, 3u, 8u, 40u, 0u}) {
        if (workers == 0) startPreloadingSampleTable();
        const auto bank = bankAfter(workers);
        ASSERT_EQ(bank.size(), oneByOne.size()) << workers << " threads";
        for (size_t i = 0; i < bank.size(); ++i) {
            ASSERT_EQ(bank[i].size(), oneByOne[i].size()) << "sample " << i << ", " << workers << " threads";
            EXPECT_TRUE(std::equal(bank[i].begin(), bank[i].end(), oneByOne[i].begin(),
                                   [](StereoFrame a, StereoFrame b) { return a.left == b.left && a.right == b.right; }))
                << "sample " << i << ", " << workers << " threads";
        }
    }
    setAssetRoot(before);
}

// Files crafted past the page checksums, as a fuzzer made them: codebook values of -1000,
// which decode to floats far beyond a 16-bit sample, and a codebook of 65535 dimensions,
// whose value count is far beyond an int. The decoder takes both without undefined
// behaviour (the sanitizer build is the check): the first saturates, the second is refused.
TEST_F(SamplesFileTest, FilesCraftedPastTheChecksumsDecodeWithoutUndefinedBehaviour) {
    Sample s = decodeSampleBytes(encodeTestOgg(2, 6000, 44100, codebookValuesOutOfRange), 44100);
    ASSERT_EQ(s.frames, 6000u);
    int saturated = 0;
    for (uint32_t i = 0; i < s.frames; ++i) saturated += s.data[i].left == -32768 || s.data[i].left == 32767;
    EXPECT_GT(saturated, 100);
    freeSample(s);
    s = decodeSampleBytes(encodeTestOgg(2, 6000, 44100, codebookOfManyDimensions), 44100);
    EXPECT_EQ(s.frames, 0u);
    freeSample(s);
}

// A mapping may declare sixteen submaps, the most its field holds; the last one's floor must
// not be taken for the first one's residue. The crafted file has more floors than residues,
// so a decoder that mixes them up reads past its residues. Its channels are all in the first
// submap, so it decodes as the same file untouched.
TEST_F(SamplesFileTest, MappingOfSixteenSubmapsDecodesAsTheFileUntouched) {
    const std::string plain = encodeTestOgg(2, 6000);
    const std::string crafted = encodeTestOgg(2, 6000, 44100, [](std::string& setup) { sixteenSubmaps(setup, 2); });
    ASSERT_NE(crafted, plain);
    Sample expected = decodeSampleBytes(plain, 44100);
    Sample s = decodeSampleBytes(crafted, 44100);
    ASSERT_EQ(expected.frames, 6000u);
    ASSERT_EQ(s.frames, 6000u);
    EXPECT_TRUE(std::equal(s.data, s.data + s.frames, expected.data,
                           [](StereoFrame a, StereoFrame b) { return a.left == b.left && a.right == b.right; }));
    freeSample(expected);
    freeSample(s);
}

// Truncated and mutated copies of good files, half of them with their page checksums
// made good again: decoding must never crash, read out of bounds (the sanitizer builds
// check) or return more than the file could hold. The six-channel file reads its five
// main channels as one interleaved vector, the stereo file its two.
TEST_F(SamplesFileTest, DamagedFilesNeverCrashTheLoader) {
    const std::string path = dir.file("fuzz.ogg");
    for (const int channels : {2, 6}) {
        const std::string good = encodeTestOgg(channels, 6000);
        ASSERT_GT(good.size(), 200u);
        std::mt19937 gen(99);
        auto pick = [&](size_t n) { return static_cast<size_t>(gen() % n); };
        for (int round = 0; round < 600; ++round) {
            std::string bytes = good;
            switch (round % 4) {
                case 0:
                    bytes.resize(pick(bytes.size()));
                    break;
                case 1:
                    for (int i = 0, n = 1 + static_cast<int>(pick(8)); i < n; ++i) {
                        bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
                    }
                    break;
                case 2:
                    for (int i = 0, n = 1 + static_cast<int>(pick(32)); i < n; ++i) {
                        bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                    }
                    break;
                default: {
                    const size_t at = pick(bytes.size());
                    bytes.replace(at, std::min<size_t>(pick(64), bytes.size() - at),
                                  std::string(pick(64), static_cast<char>(pick(256))));
                    break;
                }
            }
            if (round % 8 >= 4) fixPageChecksums(bytes);
            dir.write("fuzz.ogg", bytes);
            Sample s = decodeSampleFile(path);
            EXPECT_EQ(s.frames == 0, s.data == nullptr) << channels << " channels, round " << round;
            EXPECT_LE(s.frames, 6000u + 8192u) << channels << " channels, round " << round;
            freeSample(s);
        }
    }
}

}  // namespace
