// vexillon's generated dat/: the monster model, the drum and bass samples as 16-bit
// stereo WAV files on the game's scale, and a corpus the game can use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_profile.h"
#include "tests/support/temp_dir.h"

namespace {

// Header fields and the left channel only; all zero and empty when the header was not recognised.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> left;
};

// The uint8_t casts stop char bytes above 127 from sign-extending before the shifts.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The plain 44-byte header the generator writes, then the left channel.
Wav readWav(const std::string& bytes) {
    Wav w;
    // Fixed offsets of the canonical 44-byte header: "fmt " at 12 and "data" at 36. Any mismatch
    // returns an empty Wav, which fails the checks that follow.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE") ||
        bytes.compare(12, 4, "fmt ") || bytes.compare(36, 4, "data")) {
        return w;
    }
    w.format = le16(bytes, 20);
    w.channels = le16(bytes, 22);
    w.rate = le32(bytes, 24);
    w.bits = le16(bytes, 34);
    // The data chunk's size at offset 40 must equal the rest of the file.
    EXPECT_EQ(le32(bytes, 40), bytes.size() - 44);
    // Steps four bytes per frame, two 16-bit channels, and keeps the first. A trailing partial
    // frame is dropped.
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4) w.left.push_back(int16_t(le16(bytes, at)));
    return w;
}

// Power of one frequency over the first `frames` frames (Goertzel).
double powerAt(const std::vector<int16_t>& x, double hz, size_t frames = 22050) {
    // Goertzel coefficient at a 44100 Hz rate. The default of 22050 frames is half a second.
    const double k = 2 * std::cos(2 * M_PI * hz / 44100);
    double s1 = 0, s2 = 0;
    const size_t n = std::min(x.size(), frames);
    for (size_t i = 0; i < n; ++i) {
        const double s = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Squared magnitude of the bin from the last two states.
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

int peakOf(const std::vector<int16_t>& x, size_t from, size_t to) {
    int peak = 0;
    // Converting to int before std::abs keeps -32768 from overflowing. `to` is clamped to the
    // size.
    for (size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::abs(int(x[i])));
    return peak;
}

class VexillonAssets : public ::testing::Test {
protected:
    // The generator runs once for the whole suite into one temp directory, and every test reads
    // from it. A nonzero or abnormal exit fails the setup.
    static void SetUpTestSuite() {
        out = new TempDir;
        const int status = std::system((std::string(ASSETGEN_PATH) + " " + out->path + " vexillon").c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    static void TearDownTestSuite() {
        delete out;
        out = nullptr;
    }
    static TempDir* out;
};
TempDir* VexillonAssets::out = nullptr;

TEST_F(VexillonAssets, TheSetHoldsTheModelTheElevenSamplesAndTheCorpus) {
    std::set<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(out->path)) {
        if (e.is_regular_file()) files.insert(std::filesystem::relative(e.path(), out->path).string());
    }
    // An exact set, so stray files fail too: three drums plus eight bass notes make the eleven
    // samples.
    std::set<std::string> expected = {"dat/models/monster.ac", "dat/text/grit.txt", "dat/samples/bd.wav",
                                      "dat/samples/sd.wav", "dat/samples/hh.wav"};
    for (int k = 0; k < 8; ++k) expected.insert("dat/samples/bass" + std::to_string(k) + ".wav");
    EXPECT_EQ(files, expected);
}

TEST_F(VexillonAssets, TheMonsterIsASmallSpikyBall) {
    std::vector<ModelObject> objects;
    ASSERT_TRUE(readAc3dFile(out->file("dat/models/monster.ac"), objects));
    ASSERT_EQ(objects.size(), 1u);
    const ModelObject& m = objects[0];
    // A burst sprays three sparks from every vertex: tens of them, not thousands.
    EXPECT_GE(m.vertices.size(), 20u);
    EXPECT_LE(m.vertices.size(), 100u);
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_GE(m.surfaces.size(), 40u);
    float nearest = 10, farthest = 0;
    int horns = 0;
    for (const Vec3& v : m.vertices) {
        const float r = std::sqrt(dot(v, v));
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        // Vertices farther out than 1.5 count as horn tips; there must be exactly 12.
        horns += r > 1.5f;
    }
    EXPECT_GT(nearest, 0.8f);
    EXPECT_LT(farthest, 2.0f) << "the game's hit radius is about its size";
    EXPECT_EQ(horns, 12);
    for (const Vec3& n : m.normals) EXPECT_NEAR(std::sqrt(dot(n, n)), 1, 1e-3);
}

TEST_F(VexillonAssets, SamplesAreSixteenBitStereoAtTheMixersRate) {
    for (const char* name : {"bd", "sd", "hh", "bass0", "bass1", "bass2", "bass3", "bass4", "bass5", "bass6", "bass7"}) {
        const Wav w = readWav(readFileBytes(out->file(std::string("dat/samples/") + name + ".wav")));
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.channels, 2) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_EQ(w.rate, 44100u) << name;
        ASSERT_FALSE(w.left.empty()) << name;
        const int peak = peakOf(w.left, 0, w.left.size());
        // The peak must lie between 4095 and 16383.
        EXPECT_GT(peak, 32767 / 8) << name << " is heard";
        EXPECT_LE(peak, 32767 / 2) << name << " leaves room: the mixer's adds wrap around";
        EXPECT_EQ(w.left.back(), 0) << name << " ends in silence";
        const double seconds = double(w.left.size()) / 44100;
        EXPECT_LE(seconds, 1.5) << name;
    }
}

// The loader reads through the installed profile and the asset root; both are restored at the end.
TEST_F(VexillonAssets, TheEnginesLoaderTakesEverySampleWhole) {
    installProfile(vexillonProfile());
    const std::string previousRoot = assetRoot();
    setAssetRoot(out->path);
    for (const std::string& name : audioSettings.sampleNames) {
        const Wav w = readWav(readFileBytes(out->file("dat/samples/" + name + ".wav")));
        testing::internal::CaptureStderr();
        Sample s = loadSample(name);
        // Loading must write nothing to stderr.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_EQ(s.frames, w.left.size()) << name;
        // Frame 100's left value must match the file, as a spot check that the data is read whole.
        if (s.frames > 100) {
            EXPECT_EQ(s.data[100].left, w.left[100]) << name;
        }
        freeSample(s);
    }
    setAssetRoot(previousRoot);
    installProfile(defaultProfile());
}

TEST_F(VexillonAssets, DrumsStartOnTheirHit) {
    for (const char* name : {"bd", "sd", "hh"}) {
        const Wav w = readWav(readFileBytes(out->file(std::string("dat/samples/") + name + ".wav")));
        const int whole = peakOf(w.left, 0, w.left.size());
        // 441 frames are the first 10 ms at 44100 Hz.
        EXPECT_GE(peakOf(w.left, 0, 441), whole * 3 / 4) << name << " peaks in its first 10 ms";
        EXPECT_LE(w.left.size(), 44100u / 2) << name << " is short";
    }
}

TEST_F(VexillonAssets, BassNotesSoundTheScaleTwoOctavesDown) {
    // E, F-sharp, G-sharp, A, B, C-sharp, D, and E again an octave up.
    const int semitones[8] = {-5, -3, -1, 0, 2, 4, 5, 7};
    for (int k = 0; k < 8; ++k) {
        const std::string name = "bass" + std::to_string(k);
        const Wav w = readWav(readFileBytes(out->file("dat/samples/" + name + ".wav")));
        // For example, bass3 at 0 semitones gives 110 Hz, and bass0 at -5 gives about 82.4 Hz.
        const double hz = 440 * std::pow(2.0, semitones[k] / 12.0) / 4;
        const double own = powerAt(w.left, hz);
        // Power at its own pitch must be over ten times the power a semitone above and a semitone
        // below.
        EXPECT_GT(own, 10 * powerAt(w.left, hz * std::pow(2.0, 1 / 12.0))) << name;
        EXPECT_GT(own, 10 * powerAt(w.left, hz / std::pow(2.0, 1 / 12.0))) << name;
    }
}

TEST_F(VexillonAssets, TheCorpusIsMadeForTheGame) {
    const std::string text = readFileBytes(out->file("dat/text/grit.txt"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is used too";
    const std::string font =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?()+-*_:;'%#";
    std::istringstream in(text);
    std::string line;
    int usable = 0, singleWords = 0;
    std::set<std::string> distinct;
    while (std::getline(in, line)) {
        EXPECT_LE(line.size(), 20u) << line;
        for (char c : line) EXPECT_NE(font.find(c), std::string::npos) << "'" << line << "'";
        // Lines under four characters are still checked for width and characters but are not
        // counted.
        if (line.size() < 4) continue;
        ++usable;
        distinct.insert(line);
        // A single word is a usable line of letters only.
        if (std::all_of(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            ++singleWords;
    }
    EXPECT_GT(usable, 1000) << "a run takes a thousand lines from a random start";
    EXPECT_GT(singleWords, 400) << "typed words find their twins";
    EXPECT_GT(distinct.size(), 900u);
}

TEST_F(VexillonAssets, TheSameBytesOnEveryRun) {
    TempDir again;
    // A second run into a fresh directory must reproduce these four files byte for byte.
    const int status = std::system((std::string(ASSETGEN_PATH) + " " + again.path + " vexillon").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* f : {"dat/text/grit.txt", "dat/models/monster.ac", "dat/samples/bd.wav", "dat/samples/bass3.wav"})
        EXPECT_EQ(readFileBytes(again.file(f)), readFileBytes(out->file(f))) << f;
}

}  // namespace
