// The generated samples, decoded with the engine's loader; the stream's own channel count
// and rate are read from its identification header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/samples.h"
#include "tests/support/temp_dir.h"

namespace {

struct SampleCase {
    std::string name;
    double minSeconds, maxSeconds;
    bool drum;  // starts on its transient
};

// Every name of the sample table with the length its use allows.
std::vector<SampleCase> sampleCases() {
    std::vector<SampleCase> cases;
    for (const char* d : {"bd", "sd", "hh"}) cases.push_back({d, 0.1, 0.4, true});
    for (int k = 1; k <= 6; ++k) cases.push_back({"r_bd0" + std::to_string(k), 0.1, 0.4, true});
    for (int k = 0; k <= 9; ++k) cases.push_back({"vb_drum" + std::to_string(k), 0.1, 0.4, true});
    cases.push_back({"vb_click", 0.002, 0.05, true});
    for (int k = 0; k <= 5; ++k) cases.push_back({"vb_synth" + std::to_string(k), 0.1, 1.5, false});
    for (int k = 0; k <= 4; ++k) cases.push_back({"vb_dist" + std::to_string(k), 1.0, 3.0, false});
    cases.push_back({"vb_chord", 0.1, 1.0, false});
    cases.push_back({"vb_explode", 0.5, 1.5, false});
    for (int k = 0; k <= 2; ++k) cases.push_back({"dl_dist" + std::to_string(k), 0.5, 4.0, false});
    for (const char* n : {"breath", "growl", "baby"}) cases.push_back({n, 0.3, 3.0, false});
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"}) {
        cases.push_back({std::string("key") + digit, 0.5, 2.0, false});
        cases.push_back({std::string("bass") + digit, 0.6, 1.5, false});
    }
    return cases;
}

std::string samplePath(const std::string& name) { return "dat/samples/" + name + ".ogg"; }

int channelPeak(const Sample& s, uint32_t from, uint32_t to) {
    int peak = 0;
    for (uint32_t i = from; i < to; ++i)
        peak = std::max({peak, std::abs(int(s.data[i].left)), std::abs(int(s.data[i].right))});
    return peak;
}

// In-place radix-2 transform; size a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * M_PI / double(len)), std::sin(-2 * M_PI / double(len)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Frequency of the strongest spectral peak between 20 Hz and 5 kHz: Hann-windowed,
// zero-padded transform, refined by a parabola through the top three bins.
double strongestFrequency(const Sample& s) {
    const size_t size = 1 << 17;
    const size_t n = std::min<size_t>(s.frames, size);
    std::vector<std::complex<double>> a(size);
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1));
        a[i] = w * (double(s.data[i].left) + double(s.data[i].right));
    }
    fft(a);
    const double binHz = 44100.0 / double(size);
    size_t best = 0;
    for (size_t k = size_t(20 / binHz); k < size_t(5000 / binHz); ++k)
        if (std::abs(a[k]) > std::abs(a[best])) best = k;
    double l = std::abs(a[best - 1]), c = std::abs(a[best]), r = std::abs(a[best + 1]);
    double offset = 0.5 * (l - r) / (l - 2 * c + r);
    return (double(best) + offset) * binHz;
}

}  // namespace

TEST(AssetSamples, EveryStreamIsStereoAt44100) {
    for (const SampleCase& c : sampleCases()) {
        // The first page holds the identification header alone: 27 bytes of page header,
        // one lacing value, then packet type 1, "vorbis", the version, channels and rate.
        const std::string bytes = readFileBytes(samplePath(c.name));
        ASSERT_GE(bytes.size(), 28u + 16u) << c.name;
        ASSERT_EQ(bytes.compare(0, 4, "OggS"), 0) << c.name;
        const std::string packet = bytes.substr(28);
        ASSERT_EQ(packet.compare(0, 7, "\x01vorbis"), 0) << c.name;
        auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(packet[i])); };
        EXPECT_EQ(byte(11), 2u) << c.name;
        EXPECT_EQ(byte(12) | byte(13) << 8 | byte(14) << 16 | byte(15) << 24, 44100u) << c.name;
    }
}

TEST(AssetSamples, EverySampleDecodesAudibleWithinLimitsAndFadesOut) {
    const int kMaxPeak = 16384;  // -6 dBFS: the mixer wraps, it does not clip
    for (const SampleCase& c : sampleCases()) {
        SCOPED_TRACE(c.name);
        Sample s = decodeSampleFile(samplePath(c.name));
        ASSERT_GT(s.frames, 0u);
        double seconds = s.frames / 44100.0;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = channelPeak(s, 0, s.frames);
        EXPECT_LE(peak, kMaxPeak);
        EXPECT_GE(peak, kMaxPeak / 2) << "too quiet";
        // The tail has faded out: nothing left but the codec's faint ringing.
        EXPECT_LE(channelPeak(s, s.frames - std::min<uint32_t>(s.frames, 32), s.frames), 330);
        if (c.drum) {
            EXPECT_GE(channelPeak(s, 0, std::min<uint32_t>(s.frames, 64)), peak / 3) << "late transient";
        }
        freeSample(s);
    }
}

TEST(AssetSamples, BassAndKeyNotesSoundTheirPitchClass) {
    // Pitch class 0 is A. bassK sounds class K at 55 Hz upward; keyK sounds class
    // (K + 5) mod 12 from 220 Hz, because instrument 12 plays note n as key (n + 7) mod 12.
    const char digits[] = "0123456789AB";
    for (int k = 0; k < 12; ++k) {
        struct Note {
            std::string name;
            double hz;
        } notes[] = {
            {std::string("bass") + digits[k], 55.0 * std::pow(2.0, k / 12.0)},
            {std::string("key") + digits[k], 220.0 * std::pow(2.0, ((k + 5) % 12) / 12.0)},
        };
        for (const Note& note : notes) {
            Sample s = decodeSampleFile(samplePath(note.name));
            ASSERT_GT(s.frames, 0u) << note.name;
            EXPECT_NEAR(strongestFrequency(s), note.hz, note.hz * 0.01) << note.name;
            freeSample(s);
        }
    }
}

TEST(AssetSamples, TheAccentKickStandsApartFromTheOtherFive) {
    // r_bd06 marks special moments: it must not sound like just another kick of the set.
    auto energy = [](const std::string& name) {
        Sample s = decodeSampleFile(samplePath(name));
        double e = 0;
        for (uint32_t i = 0; i < s.frames; ++i) e += double(s.data[i].left) * s.data[i].left;
        freeSample(s);
        return e;
    };
    double accent = energy("r_bd06");
    for (int k = 1; k <= 5; ++k) EXPECT_GT(accent, 1.3 * energy("r_bd0" + std::to_string(k))) << k;
}
