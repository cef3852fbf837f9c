/*
 * Checks screenshot saving: file names come from a running counter and the format in
 * videoSettings, requests queue until takePendingScreenshot saves one file per request from the
 * unswapped back buffer, and saveScreenshot saves at once. Every attempt advances the counter,
 * even with no window or a failed write, so a failure never makes a later shot reuse a name. Write
 * failures print one stderr line per file and leave an existing file untouched.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/file_replace.h"
#include "engine/gfx/image.h"
#include "engine/gfx/screenshot.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/temp_dir.h"

class Screenshots : public EngineTest {};

// Names are "screen" plus the counter plus an extension from the format, png by default: counter
// 12 gives screen12.png.
TEST_F(Screenshots, FileNamesFollowTheProfileFormat) {
    EXPECT_EQ(screenshotFileName(0), "screen0.png");
    EXPECT_EQ(screenshotFileName(12), "screen12.png");
    videoSettings.screenshotFormat = ScreenshotFormat::Tga;
    EXPECT_EQ(screenshotFileName(3), "screen3.tga");
}

TEST_F(Screenshots, WithoutAWindowNothingIsWrittenButTheCounterAdvances) {
    TempDir dir;
    WorkingDirectory in(dir.path);
    takePendingScreenshot();  // nothing pending
    EXPECT_EQ(screenshotCounter, 0);
    requestScreenshot();
    requestScreenshot();
    // Two requests queued before one take count as two shots, so the counter goes from 0 to 2.
    takePendingScreenshot();
    EXPECT_EQ(screenshotCounter, 2);
    saveScreenshot();
    EXPECT_EQ(screenshotCounter, 3);
    // EngineTest has no window, so the counter reaches 3 but the directory stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

class ScreenshotFiles : public GlTest {
protected:
    // Top half red, bottom half blue, in the back buffer, not swapped.
    void drawPicture() {
        setOrtho2D();
        glColor4f(1, 0, 0, 1);
        // With GL's y axis pointing up, the upper half in window coordinates is the top of the
        // screen.
        fillRect(0, kHeight / 2.0f, kWidth, kHeight);
        glColor4f(0, 0, 1, 1);
        fillRect(0, 0, kWidth, kHeight / 2.0f);
    }
};

TEST_F(ScreenshotFiles, TheFrameBeforeTheSwapIsSavedTopRowFirst) {
    TempDir dir;
    WorkingDirectory in(dir.path);
    drawPicture();
    requestScreenshot();
    takePendingScreenshot();
    Image shot;
    ASSERT_TRUE(loadImage("screen0.png", shot));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // Byte 0 is the red of the first stored pixel; red here means rows are saved top first,
    // although GL reads them bottom up.
    EXPECT_EQ(shot.rgba[0], 255);  // first row: the top of the screen, red
    EXPECT_EQ(shot.rgba[2], 0);
    // Offset of the last pixel, at 4 bytes per pixel.
    const size_t last = shot.rgba.size() - 4;
    EXPECT_EQ(shot.rgba[last], 0);  // last row: blue
    EXPECT_EQ(shot.rgba[last + 2], 255);

    requestScreenshot();
    takePendingScreenshot();
    // The counter runs on across formats, so the next shot is screen2.tga.
    videoSettings.screenshotFormat = ScreenshotFormat::Tga;
    requestScreenshot();
    takePendingScreenshot();
    EXPECT_TRUE(std::filesystem::exists("screen1.png"));
    EXPECT_TRUE(std::filesystem::exists("screen2.tga"));
    EXPECT_EQ(screenshotCounter, 3);
}

TEST_F(ScreenshotFiles, AFileThatCannotBeWrittenStillAdvancesTheCounter) {
    TempDir dir;
    WorkingDirectory in(dir.path);
    // A failed write still uses up counter 0, so the saveScreenshot below writes screen1.png.
    std::filesystem::create_directory("screen0.png");  // in the way of the first file
    drawPicture();
    requestScreenshot();
    takePendingScreenshot();
    EXPECT_EQ(screenshotCounter, 1);
    EXPECT_TRUE(std::filesystem::is_directory("screen0.png"));
    saveScreenshot();
    EXPECT_EQ(screenshotCounter, 2);
    Image shot;
    EXPECT_TRUE(loadImage("screen1.png", shot));
}

TEST_F(ScreenshotFiles, EveryPressSavesAFileEvenManyInOneFrame) {
    TempDir dir;
    WorkingDirectory in(dir.path);
    drawPicture();
    // Twelve presses in one frame give screen0 to screen11.
    for (int i = 0; i < 12; ++i) requestScreenshot();
    takePendingScreenshot();
    EXPECT_EQ(screenshotCounter, 12);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(std::filesystem::exists(screenshotFileName(i))) << i;
}

// A read-only directory or a full disk: one line on stderr names the file and the cause,
// no cut file is left, and a screenshot of that name from an earlier run keeps its bytes.
TEST_F(ScreenshotFiles, AFailedWriteSaysSoInOneLineAndLeavesNoCutFile) {
    struct Reset {
        // Clears the simulated fault even if an assertion leaves the test early.
        ~Reset() { simulateFileWriteFault(FileWriteFault::None); }
    } reset;
    // bytes is how far into the file the fault strikes; 100 is partway through the image.
    struct Case { const char* what; FileWriteFault fault; size_t bytes; int error; } cases[] = {
        {"read-only directory", FileWriteFault::ReadOnly, 0, EACCES},
        {"disk full", FileWriteFault::Full, 0, ENOSPC},
        {"disk full within the file", FileWriteFault::Full, 100, ENOSPC},  // it is about 1 KB
    };
    for (const auto& c : cases) {
        TempDir dir;
        WorkingDirectory in(dir.path);
        // Each case starts from counter 0, so its two shots are screen0 and screen1.
        resetScreenshots();
        dir.write("screen0.png", "from an earlier run");
        drawPicture();
        simulateFileWriteFault(c.fault, c.bytes);
        testing::internal::CaptureStderr();
        requestScreenshot();
        requestScreenshot();
        takePendingScreenshot();
        const std::string said = testing::internal::GetCapturedStderr();
        // Cleared before the checks so that reading the files back is not affected.
        simulateFileWriteFault(FileWriteFault::None);
        EXPECT_EQ(screenshotCounter, 2) << c.what;
        const std::string cause = std::strerror(c.error);
        EXPECT_EQ(said, "quillorn: cannot save screen0.png: " + cause + "\n" +
                            "quillorn: cannot save screen1.png: " + cause + "\n")
            << c.what;
        EXPECT_EQ(readFileBytes("screen0.png"), "from an earlier run") << c.what;
        EXPECT_FALSE(std::filesystem::exists("screen1.png")) << c.what;
        // Only the earlier run's screen0.png may remain in the directory.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                std::filesystem::directory_iterator()), 1)
            << c.what << ": a temporary file was left";
    }
}
