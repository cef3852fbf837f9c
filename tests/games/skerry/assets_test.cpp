// skerry's generated dat/: thirteen 16-bit stereo 44100 Hz WAV samples under the names the
// program loads (drums that start on their hit, bass notes on the scale's degrees), the
// four models, and the ring textures as PNG frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

const std::string kDat = std::string(SKERRY_DIR) + "/dat/";

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

struct Wav {
    bool ok = false;
    std::vector<int16_t> left, right;
};

// The plain RIFF header the generator writes: PCM, 2 channels, 44100 Hz, 16 bits.
Wav readWav(const std::string& name) {
    const std::string b = readFileBytes(kDat + "samples/" + name + ".wav");
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || b.compare(12, 4, "fmt ") ||
        b.compare(36, 4, "data")) {
        ADD_FAILURE() << name << ": not a plain RIFF WAVE file";
        return w;
    }
    EXPECT_EQ(le32(b, 4), b.size() - 8) << name;
    EXPECT_EQ(le16(b, 20), 1) << name;  // PCM
    EXPECT_EQ(le16(b, 22), 2) << name;
    EXPECT_EQ(le32(b, 24), 44100u) << name;
    EXPECT_EQ(le32(b, 28), 44100u * 4) << name;
    EXPECT_EQ(le16(b, 32), 4) << name;
    EXPECT_EQ(le16(b, 34), 16) << name;
    EXPECT_EQ(le32(b, 40), b.size() - 44) << name;
    for (size_t at = 44; at + 4 <= b.size(); at += 4) {
        w.left.push_back(int16_t(le16(b, at)));
        w.right.push_back(int16_t(le16(b, at + 2)));
    }
    w.ok = true;
    return w;
}

int peak(const std::vector<int16_t>& x, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::abs(int(x[i])));
    return p;
}

// Power of one frequency over the first half second (Goertzel).
double powerAt(const std::vector<int16_t>& x, double hz) {
    const double k = 2 * std::cos(2 * M_PI * hz / 44100);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < std::min<size_t>(x.size(), 22050); ++i) {
        const double s = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(SkerryAssets, DrumsAreShortAndStartOnTheirHit) {
    for (int k = 1; k <= 6; ++k) {
        const std::string name = "RX5bd0" + std::to_string(k);
        const Wav w = readWav(name);
        ASSERT_TRUE(w.ok);
        const double seconds = static_cast<double>(w.left.size()) / 44100;
        EXPECT_GT(seconds, 0.1) << name;
        EXPECT_LT(seconds, 0.5) << name;
        // Loud within the first 10 ms, never at full scale (voices add with wrap-around),
        // and faded to silence at the end.
        EXPECT_GT(peak(w.left, 0, 441), 8000) << name;
        EXPECT_LT(peak(w.left, 0, w.left.size()), 24000) << name;
        EXPECT_LT(peak(w.left, w.left.size() - 20, w.left.size()), 200) << name;
        EXPECT_EQ(w.left, w.right) << name;
    }
}

TEST(SkerryAssets, BassNotesSitTwoOctavesBelowTheScaleDegrees) {
    const int scale[7] = {-10, -8, -7, -5, -3, -2, 1};
    for (int k = 0; k < 7; ++k) {
        const std::string name = "bass" + std::to_string(k);
        const Wav w = readWav(name);
        ASSERT_TRUE(w.ok);
        EXPECT_GT(w.left.size(), 22050u) << name;
        EXPECT_LT(peak(w.left, 0, w.left.size()), 24000) << name;
        EXPECT_GT(peak(w.left, 0, w.left.size()), 4000) << name;
        const double hz = 110.0 * std::pow(2.0, scale[k] / 12.0);
        // The fundamental beats the semitones on either side of it.
        const double at = powerAt(w.left, hz);
        EXPECT_GT(at, 4 * powerAt(w.left, hz * std::pow(2.0, 1.0 / 12))) << name;
        EXPECT_GT(at, 4 * powerAt(w.left, hz / std::pow(2.0, 1.0 / 12))) << name;
    }
}

TEST(SkerryAssets, ModelsAndRingFramesAreThere) {
    for (const char* m : {"sphere", "spikes", "mouse", "cereal"}) {
        const std::string b = readFileBytes(kDat + "models/" + m + ".ac");
        EXPECT_EQ(b.compare(0, 5, "AC3Db"), 0) << m;
        EXPECT_NE(b.find("OBJECT poly"), std::string::npos) << m;
    }
    std::vector<std::string> frames;
    for (int i = 0; i < 15; ++i) frames.push_back("idle" + std::to_string(i / 10) + std::to_string(i % 10));
    frames.push_back("wand00");
    frames.push_back("wait00");
    for (const std::string& f : frames) {
        const std::string b = readFileBytes(kDat + "img/" + f + ".png");
        EXPECT_EQ(b.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << f;
    }
}

}  // namespace
