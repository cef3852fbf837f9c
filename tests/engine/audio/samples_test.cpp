#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/audio/audio_ogg_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Samples from a loader that counts its calls and makes a small sample per name, so the
// working set can be followed without files.
class SamplesTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        profile.hooks.loadSample = [this](const std::string& name) {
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
        for (int32_t id = kFirstSampleId; id < kFirstSampleId + kAlbumSampleCount; ++id) {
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
    const int32_t odd[] = {3, 13, 200, -5, 14, 77};  // 77 is one past the album's table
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

// Recomputes the checksum of every whole page, as a file made to get past it would.
void fixPageChecksums(std::string& bytes) {
    auto crc = [](const std::string& b, size_t from, size_t n) {
        uint32_t c = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<uint8_t>(b[from + i]);
            c ^= uint32_t{byte} << 24;
            for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04c11db7u : c << 1;
        }
        return c;
    };
    size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        if (at + 27 + segments > bytes.size()) break;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += static_cast<uint8_t>(bytes[at + 27 + i]);
        if (at + length > bytes.size()) break;
        const uint32_t c = crc(bytes, at, length);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>(c >> (8 * i));
        at += length;
    }
}

// Truncated and mutated copies of a good file, half of them with their page checksums
// made good again: decoding must never crash, read out of bounds (the sanitizer builds
// check) or return more than the file could hold.
TEST_F(SamplesFileTest, DamagedFilesNeverCrashTheLoader) {
    const std::string good = encodeTestOgg(2, 6000);
    ASSERT_GT(good.size(), 200u);
    std::mt19937 gen(99);
    auto pick = [&](size_t n) { return static_cast<size_t>(gen() % n); };
    const std::string path = dir.file("fuzz.ogg");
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
        EXPECT_EQ(s.frames == 0, s.data == nullptr) << "round " << round;
        EXPECT_LE(s.frames, 6000u + 8192u) << "round " << round;
        freeSample(s);
    }
}

}  // namespace
