// The WAV sample loader of the programs whose samples are WAV files (skerry, vexillon,
// scorchpile): whatever SDL's loader reads becomes 16-bit stereo at 44100 Hz as SDL's
// converter makes it; anything else is refused with one line on the standard error
// stream and an empty sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/base/paths.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<StereoFrame> framesOf(const Sample& s) { return {s.data, s.data + s.frames}; }

WavFormat format(uint16_t channels, uint32_t rate, uint16_t bits = 16) {
    WavFormat f;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    return f;
}

// 8-bit samples are unsigned around 128 and become (v - 128) x 256; a lower rate by a
// power of two repeats each frame; mono is the same on both sides.
TEST(SamplesWav, FilesSdlReadsBecomeStereoAt44100) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<StereoFrame> frames;
    } cases[] = {
        {"stereo", wavFile(WavFormat{}, {1, -2, 300, -400}), {{1, -2}, {300, -400}}},
        {"mono on both sides", wavFile(format(1, 44100), {5, -6, 7}), {{5, 5}, {-6, -6}, {7, 7}}},
        {"22050 Hz plays each frame twice", wavFile(format(2, 22050), {1, 2, 3, 4}),
         {{1, 2}, {1, 2}, {3, 4}, {3, 4}}},
        {"11025 Hz mono four times", wavFile(format(1, 11025), {9, -9}),
         {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}}},
        {"8-bit stereo", riff(wavFormatChunk(format(2, 44100, 8)) + wavChunk("data", wavBytes8({128, 129, 0, 255}))),
         {{0, 256}, {-32768, 32512}}},
        {"8-bit mono at 22050 Hz", riff(wavFormatChunk(format(1, 22050, 8)) + wavChunk("data", wavBytes8({130, 126}))),
         {{512, 512}, {512, 512}, {-512, -512}, {-512, -512}}},
        {"list and fact chunks before the format", riff(wavChunk("LIST", "abcd") + wavChunk("fact", "1234") +
                                                        wavFormatChunk(WavFormat{}) + wavChunk("data", wavSamples({3, 4}))),
         {{3, 4}}},
        {"a trailing part of a frame dropped", riff(wavFormatChunk(WavFormat{}) + wavChunk("data", wavSamples({1, 2, 3}))),
         {{1, 2}}},
        {"RIFF length not trusted", [] {
             std::string b = wavFile(WavFormat{}, {10, 20});
             b.replace(4, 4, le32(4));
             return b;
         }(),
         {{10, 20}}},
        {"IMA ADPCM of silence", riff(imaAdpcmFormatChunk(1, 44100, 36, 65) + wavChunk("data", std::string(36, '\0'))),
         std::vector<StereoFrame>(65)},
        {"frame size in the header not used", [] {
             WavFormat f;
             f.blockAlign = 3;
             return wavFile(f, {7, 8});
         }(),
         {{7, 8}}},
    };
    for (const Case& c : cases) {
        std::string error;
        Sample s = decodeWavBytes(c.bytes, error);
        EXPECT_EQ(error, "") << c.name;
        const std::vector<StereoFrame> got = framesOf(s);
        ASSERT_EQ(got.size(), c.frames.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].left, c.frames[i].left) << c.name << " frame " << i;
            EXPECT_EQ(got[i].right, c.frames[i].right) << c.name << " frame " << i;
        }
        freeSample(s);
    }
}

// SDL's converter changes the rate only by halving or doubling, to the power of two
// nearest 44100 Hz from below: a file at another rate keeps the frames those steps give
// (and plays a little faster or slower).
TEST(SamplesWav, OtherRatesTakeSdlsPowerOfTwoSteps) {
    struct Case {
        uint16_t channels;
        uint32_t rate;
        int frames;
        uint32_t converted;
    } cases[] = {{2, 48000, 480, 480}, {1, 8000, 80, 320}, {2, 32000, 320, 320}, {1, 96000, 960, 480}};
    for (const Case& c : cases) {
        std::vector<int16_t> samples(static_cast<size_t>(c.frames) * c.channels, 1000);
        std::string error;
        Sample s = decodeWavBytes(wavFile(format(c.channels, c.rate), samples), error);
        EXPECT_EQ(error, "") << c.rate;
        EXPECT_EQ(s.frames, c.converted) << c.rate;
        for (uint32_t i = 0; i < s.frames; ++i) {
            ASSERT_EQ(s.data[i].left, 1000) << c.rate << " frame " << i;
            ASSERT_EQ(s.data[i].right, 1000) << c.rate << " frame " << i;
        }
        freeSample(s);
    }
}

TEST(SamplesWav, EverythingElseIsRefusedWithAReason) {
    const std::string good = wavFile(WavFormat{}, stereoRamp(4));
    auto withFormat = [](auto change) {
        WavFormat f;
        change(f);
        return wavFile(f, stereoRamp(4));
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        // Refused in front of SDL: what SDL would allocate or read past.
        {"empty", "", "not a RIFF WAVE file"},
        {"RIFF alone", "RIFF", "not a RIFF WAVE file"},
        {"not WAVE", "RIFF" + le32(4) + "AVI ", "not a RIFF WAVE file"},
        {"an Ogg file", "OggS" + std::string(40, '\0'), "not a RIFF WAVE file"},
        {"no chunks", riff(""), "no data chunk"},
        {"format without data", riff(wavFormatChunk(WavFormat{})), "no data chunk"},
        {"format too short", riff(wavChunk("fmt ", std::string(14, '\0')) + wavChunk("data", "")),
         "damaged format chunk"},
        {"format cut off", good.substr(0, 12 + 8 + 10), "a chunk is longer than the file"},
        {"data cut short", good.substr(0, good.size() - 3), "a chunk is longer than the file"},
        {"data length beyond 4 GB of file", [&] {
             std::string b = good;
             b.replace(12 + 24 + 4, 4, le32(0xFFFFFFFFu));
             return b;
         }(),
         "a chunk is longer than the file"},
        // SDL's own refusals, in its words.
        {"data before format", riff(wavChunk("data", wavSamples({1, 2})) + wavFormatChunk(WavFormat{})),
         "Complex WAVE files not supported"},
        {"no frames", wavFile(WavFormat{}, {}), "Error reading from datastream"},
        {"24-bit", withFormat([](WavFormat& f) { f.bits = 24; }), "Unknown 24-bit PCM data format"},
        {"float", withFormat([](WavFormat& f) { f.tag = 3; f.bits = 32; }), "Unknown WAVE data format: 0x0003"},
        {"extensible", withFormat([](WavFormat& f) { f.tag = 0xFFFE; }), "Unknown WAVE data format: 0xfffe"},
        {"Microsoft ADPCM cut inside a block", riff(msAdpcmFormatChunk(1, 22050, 4, 500) + wavChunk("data", std::string(12, '\0'))),
         "Unexpected chunk length for a MS ADPCM decoder"},
        {"IMA ADPCM cut inside a block", riff(imaAdpcmFormatChunk(1, 22050, 2, 505) + wavChunk("data", std::string(12, '\0'))),
         "Unexpected chunk length for an IMA ADPCM decoder"},
        // SDL's ADPCM decoders divide by the block size.
        {"IMA ADPCM without a block size", riff(imaAdpcmFormatChunk(2, 44100, 0, 505) + wavChunk("data", std::string(64, '\0'))),
         "damaged format chunk"},
        {"Microsoft ADPCM without a block size", riff(msAdpcmFormatChunk(2, 44100, 0, 500) + wavChunk("data", std::string(64, '\0'))),
         "damaged format chunk"},
        // Refused between SDL's loader and its converter, which cannot take them.
        {"three channels", withFormat([](WavFormat& f) { f.channels = 3; }), "unusable channel count 3"},
        {"no channels", withFormat([](WavFormat& f) { f.channels = 0; f.blockAlign = 2; }), "unusable channel count 0"},
        {"rate 0", withFormat([](WavFormat& f) { f.rate = 0; }), "unusable sample rate 0"},
        {"rate 1", withFormat([](WavFormat& f) { f.rate = 1; }), "unusable sample rate 1"},
        {"rate beyond 705.6 kHz", withFormat([](WavFormat& f) { f.rate = 800000; }), "unusable sample rate 800000"},
    };
    for (const Case& c : cases) {
        std::string error;
        Sample s = decodeWavBytes(c.bytes, error);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(s.frames, 0u) << c.name;
        EXPECT_EQ(s.data, nullptr) << c.name;
    }
}

// The frames a file makes at 44100 Hz are counted before anything is allocated for the
// conversion, and a file of more than the limit is refused.
TEST(SamplesWav, SamplesBeyondTheLimitAreRefused) {
    auto at = [](uint32_t rate, int frames) {
        WavFormat f;
        f.rate = rate;
        return wavFile(f, stereoRamp(frames));
    };
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t limit, frames;
        const char* error;
    } cases[] = {
        {"at the limit", at(44100, 100), 100, 100, ""},
        {"a frame over", at(44100, 101), 100, 0, "longer than 100 frames"},
        {"22050 Hz doubled to the limit", at(22050, 50), 100, 100, ""},
        {"22050 Hz doubled past it", at(22050, 51), 100, 0, "longer than 100 frames"},
        {"88200 Hz halved under it", at(88200, 200), 100, 100, ""},
        {"2757 Hz sixteen times over it", at(2757, 1000), 10000, 0, "longer than 10000 frames"},
        {"no limit left", at(44100, 1), 0, 0, "longer than 0 frames"},
    };
    for (const Case& c : cases) {
        std::string error;
        Sample s = decodeWavBytes(c.bytes, error, c.limit);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(s.frames, c.frames) << c.name;
        freeSample(s);
    }
}

// Files on disk: SDL opens and reads them; a failure is one line with the reason, SDL's
// own where SDL refused.
TEST(SamplesWav, FailureWritesOneLineNamingTheFile) {
    TempDir dir;
    struct Case {
        std::string path;
        std::string line;
        uint32_t frames;
    } cases[] = {
        {dir.file("absent.wav"), "Couldn't load " + dir.file("absent.wav") + ": Couldn't open " + dir.file("absent.wav") + "\n", 0},
        {dir.write("wide.wav", wavFile(format(2, 44100, 24), {1, 2, 3})),
         "Couldn't load " + dir.file("wide.wav") + ": Unknown 24-bit PCM data format\n", 0},
        {dir.path, "Couldn't load " + dir.path + ": not a regular file\n", 0},
        {dir.write("good.wav", wavFile(WavFormat{}, stereoRamp(10))), "", 10},
        {dir.write("mono.wav", wavFile(format(1, 44100), {1, 2, 3, 4, 5, 6, 7})), "", 7},
        {dir.write("half.wav", wavFile(format(2, 22050), stereoRamp(6))), "", 12},
        {dir.write("eight.wav", riff(wavFormatChunk(format(1, 22050, 8)) + wavChunk("data", wavBytes8({1, 2, 3, 4, 5})))), "", 10},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Sample s = loadWavFile(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.path;
        EXPECT_EQ(s.frames, c.frames) << c.path;
        freeSample(s);
    }
}

// A file larger than its limit's frames can take at the highest rate, with room for other
// chunks, is refused unread, whatever its header says.
TEST(SamplesWav, FilesTooLargeForTheLimitAreNotRead) {
    TempDir dir;
    // 10 frames at 705.6 kHz take 640 bytes.
    const std::string notes = wavChunk("LIST", std::string((1 << 20) + 700, 'n'));
    const std::string path = dir.write("long.wav", riff(notes + wavFormatChunk(WavFormat{}) +
                                                        wavChunk("data", wavSamples(stereoRamp(10)))));
    testing::internal::CaptureStderr();
    Sample refused = loadWavFile(path, 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load " + path + ": file too large\n");
    EXPECT_EQ(refused.frames, 0u);
    Sample s = loadWavFile(path, 44100);
    EXPECT_EQ(s.frames, 10u);
    freeSample(s);
}

class SamplesWavProfile : public AudioFixture {};

// The profile's sample files select the loader: dat/samples/<name>.wav beside the program.
TEST_F(SamplesWavProfile, WavProgramsReadTheirSamplesFromWavFiles) {
    TempDir dir;
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    dir.write("dat/samples/bd.wav", wavFile(WavFormat{}, stereoRamp(300)));
    dir.write("dat/samples/bd.ogg", "not read");
    audioSettings.sampleFiles = SampleFiles::Wav;
    Sample s = loadSample("bd");
    setAssetRoot(before);
    EXPECT_EQ(s.frames, 300u);
    freeSample(s);
}

// The WAV programs preload their table under the same limits as the Ogg ones: each sample
// within the longest, the table within the set's budget; a refusal says so and leaves that
// sample silent.
TEST_F(SamplesWavProfile, PreloadedWavSamplesStayWithinTheLimits) {
    TempDir dir;
    const std::string before = assetRoot();
    setAssetRoot(dir.path);
    AudioSettings& audio = audioSettings;
    audio.sampleFiles = SampleFiles::Wav;
    audio.sampleNames = {"a", "b", "c", "d"};
    audio.maxSampleFrames = 3000;
    audio.sampleSetFrames = 5000;
    const int frames[] = {2000, 3500, 2000, 2000};
    for (int i = 0; i < 4; ++i) {
        dir.write("dat/samples/" + audio.sampleNames[i] + ".wav", wavFile(WavFormat{}, stereoRamp(frames[i])));
    }
    audio_internal::prepareAudioState();
    testing::internal::CaptureStderr();
    preloadSampleTable();
    const std::string said = testing::internal::GetCapturedStderr();
    setAssetRoot(before);
    // b is over the longest; d finds 1000 frames of the budget left.
    const uint32_t expected[] = {2000, 0, 2000, 0};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(bankSample(14 + i)->frames, expected[i]) << audio.sampleNames[i];
    EXPECT_EQ(said, "Couldn't load " + dir.file("dat/samples/b.wav") + ": longer than 3000 frames\n" +
                        "Couldn't load " + dir.file("dat/samples/d.wav") + ": longer than 1000 frames\n");
}

}  // namespace
