// Reading a program's own files: only regular files, never waiting on a FIFO or reading
// a device without end, and no more than the limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/audio/samples.h"
#include "engine/audio/wav.h"
#include "engine/base/file_read.h"
#include "engine/gfx/ac3d.h"
#include "engine/gfx/image.h"
#include "tests/support/deadline.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileRead, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink(dir.write("target", "linked").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), dir.file("link-to-fifo").c_str()), 0);
    struct Case {
        std::string path;
        LongFile longFile;
        bool ok, missing, cut;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {dir.write("small", "12345"), LongFile::Refuse, true, false, false, "12345", ""},
        {dir.write("at-limit", "0123456789"), LongFile::Refuse, true, false, false, "0123456789", ""},
        {dir.write("empty", ""), LongFile::Refuse, true, false, false, "", ""},
        {dir.file("link"), LongFile::Refuse, true, false, false, "linked", ""},
        {dir.write("long", "0123456789x"), LongFile::Refuse, false, false, false, "", "larger than 10 bytes"},
        {dir.file("long"), LongFile::Cut, true, false, true, "0123456789", ""},
        {dir.file("at-limit"), LongFile::Cut, true, false, false, "0123456789", ""},
        {dir.file("absent"), LongFile::Refuse, false, true, false, "", "no such file"},
        {dir.path, LongFile::Refuse, false, false, false, "", "a directory, not a file"},
        {fifo, LongFile::Refuse, false, false, false, "", "not a regular file"},
        {dir.file("link-to-fifo"), LongFile::Cut, false, false, false, "", "not a regular file"},
        {"/dev/zero", LongFile::Cut, false, false, false, "", "not a regular file"},
        {"/dev/null", LongFile::Refuse, false, false, false, "", "not a regular file"},
    };
    Deadline deadline(20);  // a FIFO opened for reading without O_NONBLOCK would wait here
    for (const Case& c : cases) {
        const FileRead r = readRegularFile(c.path, 10, c.longFile);
        EXPECT_EQ(r.ok, c.ok) << c.path;
        EXPECT_EQ(r.missing, c.missing) << c.path;
        EXPECT_EQ(r.cut, c.cut) << c.path;
        EXPECT_EQ(r.bytes, c.bytes) << c.path;
        EXPECT_EQ(r.problem, c.problem) << c.path;

        std::string problem;
        std::FILE* f = openRegularFile(c.path, 10, problem);
        EXPECT_EQ(f != nullptr, c.ok && !c.cut) << c.path;
        if (f) std::fclose(f);
    }
}

// The stream is in blocking mode again: it reads a file through to its end.
TEST(FileRead, AnOpenedStreamReadsTheWholeFile) {
    TempDir dir;
    const std::string text(100000, 'q');
    std::string problem;
    std::FILE* f = openRegularFile(dir.write("big", text), text.size(), problem);
    ASSERT_NE(f, nullptr) << problem;
    std::string got;
    for (int c; (c = std::fgetc(f)) != EOF;) got.push_back(static_cast<char>(c));
    std::fclose(f);
    EXPECT_EQ(got, text);
}

// Every loader of the engine's assets takes a FIFO or a device in a file's place as a
// missing file: at once, with nothing read. A WAV file also says so in its one line.
TEST(FileRead, EveryAssetLoaderRefusesAFifoOrADeviceAtOnce) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    Deadline deadline(20);
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/urandom")}) {
        std::vector<ModelObject> objects;
        EXPECT_FALSE(readAc3dFile(path, objects)) << path;
        Image image;
        EXPECT_FALSE(loadImage(path, image)) << path;
        Sample ogg = decodeSampleFile(path, 44100);
        EXPECT_EQ(ogg.frames, 0u) << path;
        testing::internal::CaptureStderr();
        Sample wav = loadWavFile(path, 44100);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load " + path + ": not a regular file\n");
        EXPECT_EQ(wav.frames, 0u) << path;
    }
}

}  // namespace
