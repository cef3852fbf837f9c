// scorchpile's generated dat/: seven key notes as 16-bit stereo WAV files at 44100 Hz,
// each sounding its pitch of the game's scale, loud enough to hear and below the level
// where the mixer's wrap-around adds would break up.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

#ifdef ASSETGEN_PATH

namespace {

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> left;
};

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The canonical 44-byte header the generator writes, then the left channel.
Wav readWav(const std::string& bytes) {
    Wav w;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE") ||
        bytes.compare(12, 4, "fmt ") || bytes.compare(36, 4, "data")) {
        return w;
    }
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    w.format = le16(bytes, 20);
    w.channels = le16(bytes, 22);
    w.rate = le32(bytes, 24);
    w.bits = le16(bytes, 34);
    const uint32_t size = le32(bytes, 40);
    EXPECT_EQ(size, bytes.size() - 44);
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4) w.left.push_back(int16_t(le16(bytes, at)));
    return w;
}

// Power of one frequency over the first half second (Goertzel).
double powerAt(const std::vector<int16_t>& x, double hz) {
    const double k = 2 * std::cos(2 * M_PI * hz / 44100);
    double s1 = 0, s2 = 0;
    const size_t n = std::min<size_t>(x.size(), 22050);
    for (size_t i = 0; i < n; ++i) {
        const double s = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

}  // namespace

TEST(ScorchpileAssets, SevenKeyNotesOnTheScaleAsSixteenBitStereoWav) {
    TempDir out;
    const int status = std::system((std::string(ASSETGEN_PATH) + " " + out.path + " scorchpile").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const int semitones[7] = {-5, -3, -1, 0, 2, 4, 5};
    for (int k = 0; k < 7; ++k) {
        const std::string name = "dat/samples/key" + std::to_string(k) + ".wav";
        const Wav w = readWav(readFileBytes(out.file(name)));
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.channels, 2) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_EQ(w.rate, 44100u) << name;
        const double seconds = double(w.left.size()) / 44100;
        EXPECT_GE(seconds, 0.5) << name;
        EXPECT_LE(seconds, 2.0) << name;
        int peak = 0;
        for (int16_t v : w.left) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 32767 / 8) << name;
        EXPECT_LE(peak, 32767 / 2) << name;
        EXPECT_EQ(w.left.back(), 0) << name << " ends in silence";
        // Its own pitch is far stronger than a semitone either side.
        const double hz = 440 * std::pow(2.0, semitones[k] / 12.0);
        const double own = powerAt(w.left, hz);
        EXPECT_GT(own, 20 * powerAt(w.left, hz * std::pow(2.0, 1 / 12.0))) << name;
        EXPECT_GT(own, 20 * powerAt(w.left, hz / std::pow(2.0, 1 / 12.0))) << name;
    }
    // The set holds nothing else.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path)) files += entry.is_regular_file();
    EXPECT_EQ(files, 7u);
}

#endif
