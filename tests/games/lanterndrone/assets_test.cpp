// lanterndrone's generated dat/: every name of its sample table is there, decodes at
// 44100 Hz (the clips in one channel), keeps its loudness in range, the keyed samples
// sound their pitch, and the decoded bank stays small.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/samples.h"
#include "games/lanterndrone/lanterndrone_profile.h"

namespace {

std::string samplePath(const std::string& name) {
    return std::string(LANTERNDRONE_DAT) + "/samples/" + name + ".ogg";
}

struct Info {
    int channels = 0, rate = 0;
};

// Channels and rate from the Vorbis identification header, which the first page holds:
// "\x01vorbis", a 32-bit version, one byte of channels, the 32-bit rate (little-endian).
Info fileInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[128] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i + 16 <= got; ++i) {
        if (std::memcmp(head + i, "\x01vorbis", 7) != 0) continue;
        const auto* b = reinterpret_cast<const unsigned char*>(head + i + 7);
        const int rate = b[5] | b[6] << 8 | b[7] << 16 | b[8] << 24;
        return {b[4], rate};
    }
    return {};
}

struct Loudness {
    int peak = 0;
    double rms = 0;  // over the frames above a thousandth of full scale
};

Loudness loudness(const Sample& s) {
    Loudness l;
    double sum = 0;
    uint32_t counted = 0;
    for (uint32_t i = 0; i < s.frames; ++i) {
        const int a = std::abs(int(s.data[i].left)), b = std::abs(int(s.data[i].right));
        l.peak = std::max({l.peak, a, b});
        if (std::max(a, b) > 32) {
            sum += double(a) * a + double(b) * b;
            counted += 2;
        }
    }
    l.rms = counted ? std::sqrt(sum / counted) : 0;
    return l;
}

// Strength of one frequency in a windowed stretch, by a rotating phasor.
double strength(const std::vector<double>& x, double hz) {
    const double w = 2 * M_PI * hz / 44100;
    const double c = std::cos(w), sn = std::sin(w);
    double re = 0, im = 0, pr = 1, pi = 0;
    for (const double v : x) {
        re += v * pr;
        im += v * pi;
        const double next = pr * c - pi * sn;
        pi = pr * sn + pi * c;
        pr = next;
    }
    return re * re + im * im;
}

// The strongest pitch from an octave below to two above the expected one, in quarter
// semitones, over a Hann-windowed stretch of the left channel after the attack; returns
// its distance from the expected pitch in semitones.
double pitchError(const Sample& s, double expected) {
    const uint32_t from = std::min<uint32_t>(2205, s.frames / 8);
    // Low notes need a longer stretch to tell a semitone apart.
    const uint32_t count = std::min<uint32_t>(expected < 110 ? 32768 : 12288, s.frames - from);
    std::vector<double> x(count);
    for (uint32_t i = 0; i < count; ++i) x[i] = s.data[from + i].left * (0.5 - 0.5 * std::cos(2 * M_PI * i / (count - 1)));
    double best = 0, bestSemis = 0;
    for (int q = -48; q <= 96; ++q) {
        const double semis = q / 4.0;
        const double p = strength(x, expected * std::pow(2.0, semis / 12));
        if (p > best) {
            best = p;
            bestSemis = semis;
        }
    }
    return bestSemis;
}

class DroneAssets : public ::testing::Test {
protected:
    static Sample load(const std::string& name) { return decodeSampleFile(samplePath(name)); }
};

TEST_F(DroneAssets, EverySampleOfTheTableIsThere) {
    const std::vector<std::string> names = lanterndrone::sampleNames();
    ASSERT_EQ(names.size(), 307u);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LANTERNDRONE_DAT) + "/samples")) {
        files += entry.path().extension() == ".ogg";
    }
    EXPECT_EQ(files, names.size());
    uint64_t bankBytes = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Info info = fileInfo(samplePath(name));
        EXPECT_EQ(info.rate, 44100);
        EXPECT_EQ(info.channels, name.rfind("mono", 0) == 0 ? 1 : 2);
        Sample s = load(name);
        ASSERT_GT(s.frames, 0u);
        const double seconds = s.frames / 44100.0;
        if (name.rfind("mono", 0) == 0) {
            EXPECT_GE(seconds, 0.15);
            EXPECT_LE(seconds, 0.55);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 2.0);
        }
        const Loudness l = loudness(s);
        EXPECT_LE(l.peak, 16384);
        EXPECT_GE(l.peak, 3000);
        EXPECT_GE(l.rms, 300);
        bankBytes += uint64_t(s.frames) * sizeof(StereoFrame);
        freeSample(s);
    }
    // Every sample stays decoded for the whole run.
    EXPECT_LT(bankBytes, 40u << 20);
    // Preloading stops at the profile's budget for the whole table.
    EXPECT_LE(bankBytes / sizeof(StereoFrame), lanterndrone::droneProfile().settings.audio.sampleSetFrames);
}

TEST_F(DroneAssets, KeyedSamplesSoundTheirPitch) {
    struct PitchCase {
        std::string name;
        double hz;
    };
    std::vector<PitchCase> cases;
    const char digits[] = "0123456789AB";
    for (int k = 0; k < 12; ++k) {
        // Instrument 12 plays note n on key (n + 7) mod 12, so key K sounds (K + 5) mod 12.
        cases.push_back({std::string("key") + digits[k], 220 * std::pow(2.0, ((k + 5) % 12) / 12.0)});
        cases.push_back({std::string("bass") + digits[k], 55 * std::pow(2.0, k / 12.0)});
    }
    const int scale[7] = {8, 10, 11, 13, 15, 16, 19};
    for (int k = 0; k < 7; ++k) cases.push_back({"bell" + std::to_string(k), 440 * std::pow(2.0, scale[k] / 12.0)});
    for (const PitchCase& c : cases) {
        Sample s = load(c.name);
        ASSERT_GT(s.frames, 4410u) << c.name;
        EXPECT_NEAR(pitchError(s, c.hz), 0, 0.3) << c.name;
        freeSample(s);
    }
}

TEST_F(DroneAssets, ClipsAreOneVoiceOnBothSides) {
    for (int k = 0; k < 260; k += 37) {
        char name[16];
        std::snprintf(name, sizeof name, "mono%03d", k);
        Sample s = load(name);
        ASSERT_GT(s.frames, 0u);
        for (uint32_t i = 0; i < s.frames; ++i) ASSERT_EQ(s.data[i].left, s.data[i].right) << name;
        freeSample(s);
    }
}

}  // namespace
