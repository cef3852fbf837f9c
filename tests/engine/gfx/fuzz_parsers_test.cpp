// Bounded random mutation of valid AC3D texts, PNG and JPEG files, Ogg Vorbis files and
// WAV files (PCM and ADPCM), and of the hostile files fuzzing found: the parsers must take whatever they
// are given without reading or writing out of bounds or undefined behaviour (the sanitizer
// build catches those) and keep their promises about what they return. The libFuzzer
// targets of tests/fuzz run the same parsers for as long as one likes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/audio/samples.h"
#include "engine/audio/wav.h"
#include "engine/gfx/ac3d.h"
#include "engine/gfx/image.h"
#include "tests/engine/audio/audio_ogg_fixture.h"
#include "tests/engine/audio/ogg_pages.h"
#include "tests/engine/audio/ogg_setup.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/engine/gfx/image_fixture.h"

namespace {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : gen(seed) {}

    std::string mutate(std::string s, const std::vector<std::string>& words) {
        const int count = 1 + pick(8);
        for (int i = 0; i < count; ++i) {
            const size_t at = s.empty() ? 0 : pick(s.size());
            switch (pick(8)) {
                case 0:
                    if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << pick(8)));
                    break;
                case 1:
                    if (!s.empty()) s[at] = static_cast<char>(pick(256));
                    break;
                case 2: s.insert(at, std::string(1 + pick(4), static_cast<char>(pick(256)))); break;
                case 3: s.erase(at, 1 + pick(16)); break;
                case 4: s.resize(at); break;
                case 5: {
                    const size_t length = 1 + pick(64);
                    s.insert(pick(s.size() + 1), s.substr(at, length));
                    break;
                }
                case 6: s.insert(at, words[pick(words.size())]); break;
                default: {
                    // Overwrite a byte run with a word, as a field value would change.
                    const std::string& w = words[pick(words.size())];
                    s.replace(at, std::min(w.size(), s.size() - at), w);
                    break;
                }
            }
        }
        return s;
    }

private:
    size_t pick(size_t n) { return n == 0 ? 0 : gen() % n; }
    std::mt19937 gen;
};

const char* kModel =
    "AC3Db\n"
    "MATERIAL \"m\" rgb 1 1 1  amb 0.2 0.2 0.2  emis 0 0 0  spec 0.5 0.5 0.5  shi 10  trans 0\n"
    "OBJECT world\nkids 2\n"
    "OBJECT poly\nname \"a\"\nloc 0 1 0\nnumvert 5\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0.5 0.5 1\n"
    "numsurf 3\nSURF 0x10\nmat 0\nrefs 4\n0 0 0\n1 1 0\n2 1 1\n3 0 1\n"
    "SURF 0x10\nmat 0\nrefs 3\n0 0 0\n1 0 0\n4 0 0\n"
    "SURF 0x10\nrefs 5\n0 0 0\n1 0 0\n2 0 0\n3 0 0\n4 0 0\nkids 0\n"
    "OBJECT poly\nnumvert 3\n-1 -1 -1\n2 2 2\n0 5 0\nnumsurf 1\nSURF 0\nrefs 3\n0 0 0\n1 0 0\n2 0 0\nkids 0\n";

void checkModel(const std::vector<ModelObject>& objects, int iteration) {
    size_t surfaceCount = 0;
    for (const ModelObject& o : objects) {
        ASSERT_EQ(o.normals.size(), o.vertices.size()) << iteration;
        for (const auto& surface : o.surfaces) {
            ASSERT_GE(surface.size(), 3u) << iteration;
            for (int32_t index : surface) {
                ASSERT_GE(index, 0) << iteration;
                ASSERT_LT(static_cast<size_t>(index), o.vertices.size()) << iteration;
            }
        }
        surfaceCount += o.surfaces.size();
    }
    size_t batched = 0;
    for (const PrimitiveBatch& b : batchSurfaces(objects)) batched += b.surfaces.size();
    ASSERT_EQ(batched, surfaceCount) << iteration;
}

void checkImage(const std::string& bytes, int iteration) {
    Image image;
    const bool ok = decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
    if (!ok) {
        ASSERT_EQ(image.width, 0) << iteration;
        ASSERT_TRUE(image.rgba.empty()) << iteration;
        return;
    }
    ASSERT_GT(image.width, 0) << iteration;
    ASSERT_LE(image.width, kMaxDecodedSide) << iteration;
    ASSERT_LE(image.height, kMaxDecodedSide) << iteration;
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4) << iteration;
}

}  // namespace

TEST(Fuzz, Ac3dParserTakesMutatedModels) {
    const std::vector<std::string> words = {
        " ",       "\n",         "-1",        "0",      "2147483647", "-2147483648",
        "99999999999999999999", "1e39",     "nan",     "inf",    "-0",         "0x10",
        "refs",    "numvert",    "numsurf",   "kids",   "OBJECT",     "MATERIAL",
        "SURF",    "mat",        "rot",       "data",   "name",       std::string(1, '\0'),
        "AC3Dc",   "\xff\xfe",   "3",         "4",      "1000000",    "0.5",
        "+1",      ".5",         "1.",        "1E+0",   "+",          "+-1",
    };
    Mutator mutator(20240601);
    std::vector<ModelObject> objects;
    for (int i = 0; i < 50000; ++i) {
        parseAc3d(mutator.mutate(kModel, words), objects);
        checkModel(objects, i);
        if (HasFatalFailure()) return;
    }
}

TEST(Fuzz, ImageLayerTakesMutatedPngAndJpegFiles) {
    const Image picture = gradientImage(24, 17);
    // The last seed is progressive with scans to spare: mutations add and drop scans.
    const std::string seeds[] = {pngBytes(picture), gradientJpegBytes(),
                                 pngBytes(gradientImage(1, 1)), scanHeaderJpeg(64, 40, kMaxJpegScans - 2)};
    const std::vector<std::string> words = {
        std::string("\0\0\0\0", 4), "\xff\xff\xff\xff", "\x7f\xff\xff\xff", "\x80",
        "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "\xff\xd8", "\xff\xc0", "\xff\xc2",
        "\xff\xc4", "\xff\xda", "\xff\xdd", "\xff\xd9", std::string("\x00\x01", 2),
    };
    Mutator mutator(77);
    for (int i = 0; i < 5000; ++i) {
        checkImage(mutator.mutate(seeds[i % 4], words), i);
        if (HasFatalFailure()) return;
    }
}

// Ogg files, most of them with their page checksums made good again after the mutation, as
// a crafted file has them; the seeds include the crafted files that fuzzing found and a
// long file beyond the loader's limit.
TEST(Fuzz, OggLoaderTakesMutatedFiles) {
    constexpr uint32_t kLimit = 5 * 44100;
    const std::string seeds[] = {encodeTestOgg(2, 3000), encodeTestOgg(1, 2000),
                                 encodeTestOgg(2, 3000, 44100, codebookValuesOutOfRange),
                                 encodeTestOgg(2, 3000, 44100, codebookOfManyDimensions),
                                 longSilenceOgg(6)};
    const std::vector<std::string> words = {
        "OggS", std::string("\0\0\0\0", 4), "\xff\xff\xff\xff", "\x7f\xff\xff\xff", "\x05vorbis",
        "\x03vorbis", "BCV", std::string(1, '\0'), "\xff",
    };
    Mutator mutator(4242);
    for (int i = 0; i < 400; ++i) {
        std::string bytes = mutator.mutate(seeds[i % 5], words);
        if (i % 4 != 0) fixPageChecksums(bytes);
        Sample s = decodeSampleBytes(bytes, kLimit);
        ASSERT_EQ(s.frames == 0, s.data == nullptr) << i;
        ASSERT_LE(s.frames, kLimit) << i;
        freeSample(s);
    }
}

TEST(Fuzz, WavReaderTakesMutatedFiles) {
    WavFormat mono;
    mono.channels = 1;
    mono.rate = 22050;
    WavFormat eight;
    eight.channels = 1;
    eight.bits = 8;
    const std::string seeds[] = {
        wavFile(WavFormat{}, stereoRamp(64)),
        riff(wavChunk("LIST", "abcd") + wavFormatChunk(mono) + wavChunk("data", wavSamples({1, 2, 3}))),
        riff(wavFormatChunk(eight) + wavChunk("data", wavBytes8({1, 128, 255, 7, 9}))),
        riff(imaAdpcmFormatChunk(2, 44100, 72, 65) + wavChunk("data", std::string(144, '\x37'))),
        riff(msAdpcmFormatChunk(1, 22050, 64, 116) + wavChunk("data", std::string(128, '\x51'))),
        // Found by fuzzing: an IMA ADPCM file without a block size, which SDL divides by.
        riff(imaAdpcmFormatChunk(2, 44100, 0, 505) + wavChunk("data", std::string(1024, '\0'))),
    };
    const std::vector<std::string> words = {
        "RIFF", "WAVE", "fmt ", "data", "LIST", le32(0), le32(1), le32(0xFFFFFFFFu),
        le32(0x7FFFFFFFu), le32(44100), le32(1), le16(1), le16(2), le16(16), le16(0xFFFE), le16(0x11), le16(8),
        le16(0), std::string(1, '\0'),
    };
    // Small enough that mutated rates and lengths often cross it.
    constexpr uint32_t kLimit = 256;
    Mutator mutator(4410);
    for (int i = 0; i < 20000; ++i) {
        std::string error;
        Sample s = decodeWavBytes(mutator.mutate(seeds[i % std::size(seeds)], words), error, kLimit);
        ASSERT_EQ(s.frames == 0, s.data == nullptr) << i;
        if (!error.empty()) {
            ASSERT_EQ(s.frames, 0u) << i;
        }
        ASSERT_LE(s.frames, kLimit) << i;
        freeSample(s);
    }
}
