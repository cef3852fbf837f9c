// The WAV sample loader of the programs whose samples are WAV files (skerry, vexillon,
// scorchpile): 16-bit PCM becomes 16-bit stereo at 44100 Hz; anything else is refused
// with one line on the standard error stream and an empty sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/paths.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<StereoFrame> framesOf(const Sample& s) { return {s.data, s.data + s.frames}; }

TEST(SamplesWav, SixteenBitPcmBecomesStereoAt44100) {
    WavFormat mono;
    mono.channels = 1;
    WavFormat half;
    half.rate = 22050;
    WavFormat quarterMono;
    quarterMono.channels = 1;
    quarterMono.rate = 11025;
    WavFormat extensible;
    extensible.tag = 0xFFFE;
    // The extensible format chunk: 40 bytes, its GUID starting with the PCM tag.
    const std::string extensibleFmt = wavChunk(
        "fmt ", le16(0xFFFE) + le16(2) + le32(44100) + le32(44100 * 4) + le16(4) + le16(16) + le16(22) +
                    le16(16) + le32(3) + le16(1) + std::string(14, '\x01'));
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<StereoFrame> frames;
    } cases[] = {
        {"stereo", wavFile(WavFormat{}, {1, -2, 300, -400}), {{1, -2}, {300, -400}}},
        {"mono on both sides", wavFile(mono, {5, -6, 7}), {{5, 5}, {-6, -6}, {7, 7}}},
        {"22050 Hz plays each frame twice", wavFile(half, {1, 2, 3, 4}), {{1, 2}, {1, 2}, {3, 4}, {3, 4}}},
        {"11025 Hz mono four times", wavFile(quarterMono, {9, -9}),
         {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}}},
        {"extensible PCM", riff(extensibleFmt + wavChunk("data", wavSamples({8, 9}))), {{8, 9}}},
        {"other chunks and padding skipped",
         riff(wavChunk("LIST", "odd") + wavFormatChunk(WavFormat{}) + wavChunk("fact", "1234") +
              wavChunk("data", wavSamples({3, 4}))),
         {{3, 4}}},
        {"a trailing part of a frame dropped", riff(wavFormatChunk(WavFormat{}) + wavChunk("data", wavSamples({1, 2, 3}))),
         {{1, 2}}},
        {"RIFF length not trusted", [] {
             std::string b = wavFile(WavFormat{}, {10, 20});
             b.replace(4, 4, le32(4));
             return b;
         }(),
         {{10, 20}}},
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

TEST(SamplesWav, AFileWithoutFramesIsEmptyButNotAnError) {
    std::string error;
    Sample s = decodeWavBytes(wavFile(WavFormat{}, {}), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.frames, 0u);
    EXPECT_EQ(s.data, nullptr);
}

TEST(SamplesWav, EverythingElseIsRefusedWithAReason) {
    const std::string good = wavFile(WavFormat{}, stereoRamp(4));
    auto format = [](auto change) {
        WavFormat f;
        change(f);
        return wavFile(f, stereoRamp(4));
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"RIFF alone", "RIFF", "not a RIFF WAVE file"},
        {"not WAVE", "RIFF" + le32(4) + "AVI ", "not a RIFF WAVE file"},
        {"an Ogg file", "OggS" + std::string(40, '\0'), "not a RIFF WAVE file"},
        {"no chunks", riff(""), "no format chunk"},
        {"data before format", riff(wavChunk("data", wavSamples({1, 2})) + wavFormatChunk(WavFormat{})),
         "data before the format chunk"},
        {"format without data", riff(wavFormatChunk(WavFormat{})), "no data chunk"},
        {"format too short", riff(wavChunk("fmt ", std::string(14, '\0')) + wavChunk("data", "")),
         "damaged format chunk"},
        {"format cut off", good.substr(0, 12 + 8 + 10), "damaged format chunk"},
        {"data cut short", good.substr(0, good.size() - 3), "data chunk cut short"},
        {"data length beyond 4 GB of file", [&] {
             std::string b = good;
             b.replace(12 + 24 + 4, 4, le32(0xFFFFFFFFu));
             return b;
         }(),
         "data chunk cut short"},
        {"8-bit", format([](WavFormat& f) { f.bits = 8; }), "not 16-bit PCM"},
        {"24-bit", format([](WavFormat& f) { f.bits = 24; }), "not 16-bit PCM"},
        {"float", format([](WavFormat& f) { f.tag = 3; f.bits = 32; }), "not 16-bit PCM"},
        {"ADPCM", format([](WavFormat& f) { f.tag = 2; }), "not 16-bit PCM"},
        {"three channels", format([](WavFormat& f) { f.channels = 3; }), "not mono or stereo"},
        {"no channels", format([](WavFormat& f) { f.channels = 0; f.blockAlign = 2; }), "not mono or stereo"},
        {"rate 0", format([](WavFormat& f) { f.rate = 0; }), "unusable sample rate"},
        {"rate beyond 384 kHz", format([](WavFormat& f) { f.rate = 400000; }), "unusable sample rate"},
        {"frame size off", format([](WavFormat& f) { f.blockAlign = 3; }), "frame size does not match the format"},
    };
    for (const Case& c : cases) {
        std::string error;
        Sample s = decodeWavBytes(c.bytes, error);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(s.frames, 0u) << c.name;
        EXPECT_EQ(s.data, nullptr) << c.name;
    }
}

// The frames a file makes at 44100 Hz are counted from its header, and a file of more than
// the limit is refused before anything is allocated: 1000 frames at 1 Hz would be 44.1
// million frames.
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
        {"1 Hz beyond ten minutes", at(1, 1000), 44100 * 600, 0, "longer than 26460000 frames"},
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

TEST(SamplesWav, FailureWritesOneLineNamingTheFile) {
    TempDir dir;
    struct Case {
        std::string path;
        std::string line;
    } cases[] = {
        {dir.file("absent.wav"), "Couldn't load " + dir.file("absent.wav") + ": no such file\n"},
        {dir.write("eight.wav", [] {
             WavFormat f;
             f.bits = 8;
             return wavFile(f, {1, 2});
         }()),
         "Couldn't load " + dir.file("eight.wav") + ": not 16-bit PCM\n"},
        {dir.path, "Couldn't load " + dir.path + ": not a regular file\n"},
        {dir.write("good.wav", wavFile(WavFormat{}, stereoRamp(10))), ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Sample s = loadWavFile(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.path;
        EXPECT_EQ(s.frames, c.line.empty() ? 10u : 0u) << c.path;
        freeSample(s);
    }
}

// A file larger than its limit's frames can take at the highest rate, with room for other
// chunks, is refused unread, whatever its header says.
TEST(SamplesWav, FilesTooLargeForTheLimitAreNotRead) {
    TempDir dir;
    // 10 frames at 384 kHz take under 400 bytes.
    const std::string notes = wavChunk("LIST", std::string((1 << 20) + 400, 'n'));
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
    profile.settings.audio.sampleFiles = SampleFiles::Wav;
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
    AudioSettings& audio = profile.settings.audio;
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
