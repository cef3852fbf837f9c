/*
 * Tests the image layer: decoding PNG and JPEG from memory or files, and refusing foreign, damaged
 * or oversized input with an emptied Image. It also covers flipping rows, building images from raw
 * pixels, and saving PNG and TGA with failures reported and earlier files kept. The helpers read
 * pixels from a top-first RGBA buffer and build damaged files by editing the fixture's PNG and
 * JPEG bytes in place. The save-fault test switches simulated write faults on and always off
 * again, since any later save in the process would otherwise fail.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/file_replace.h"
#include "engine/gfx/image.h"
#include "tests/engine/gfx/image_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Rows are stored top first with four bytes per pixel, so pixel (x, y) starts at (y x width + x) x
// 4; the size_t cast keeps the product out of int range.
std::array<int, 4> pixel(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool decode(const std::string& bytes, Image& out) {
    return decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

// A PNG signature and IHDR chunk declaring the given size, and nothing after it.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The 13-byte IHDR holds width and height big-endian, then depth and colour type; with no
    // image data after it, only the declared size is tested.
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    s += std::string("\0\0\0\0", 4);        // CRC, not checked by the decoder
    return s;
}

// The JPEG fixture with its first Huffman table claiming 16 x 255 codes, more than the
// decoder's tables hold.
std::string jpegWithOverlongHuffmanTable() {
    // After the DHT marker come two length bytes and a class-and-id byte, then the 16 code-length
    // counts at offsets 5 to 20. Setting all of them to 0xFF claims 255 codes of every length.
    std::string s = gradientJpegBytes();
    const size_t marker = s.find("\xff\xc4");
    for (size_t i = marker + 5; i < marker + 21 && i < s.size(); ++i) s[i] = '\xff';
    return s;
}

// A PNG with an empty image-data chunk ahead of the real one.
std::string pngWithEmptyFirstImageData(const std::string& png) {
    std::string s = png;
    // find("IDAT") - 4 is the start of the first image-data chunk's length field. The new chunk
    // goes in whole before it: a zero length, the type and four checksum bytes.
    s.insert(s.find("IDAT") - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    return s;
}

// A PNG whose image-data chunk claims 2 GiB.
std::string pngWithOverlongImageData(const std::string& png) {
    std::string s = png;
    // Overwrites that length field with 0x7FFFFFFF, the largest positive 32-bit value, while the
    // data after it stays as it was.
    s.replace(s.find("IDAT") - 4, 4, "\x7f\xff\xff\xff");
    return s;
}

}  // namespace

// PNG is lossless, so the loaded bytes must equal the saved ones exactly.
TEST(ImageLayer, PngRoundTripKeepsEveryPixel) {
    TempDir dir;
    const Image original = gradientImage(7, 5);
    ASSERT_TRUE(savePng(original, dir.file("a.png")));
    Image loaded;
    ASSERT_TRUE(loadImage(dir.file("a.png"), loaded));
    EXPECT_EQ(loaded.width, 7);
    EXPECT_EQ(loaded.height, 5);
    EXPECT_EQ(loaded.rgba, original.rgba);
}

TEST(ImageLayer, JpegDecodesToRgbaWhateverTheFileIsCalled) {
    TempDir dir;
    const Image original = gradientImage(32, 16);
    // The JPEG bytes go under a .png name, so loadImage must pick the decoder from the content.
    const std::string path = dir.write("frame.png", gradientJpegBytes());
    Image loaded;
    ASSERT_TRUE(loadImage(path, loaded));
    ASSERT_EQ(loaded.width, 32);
    ASSERT_EQ(loaded.height, 16);
    for (auto [x, y] : {std::pair{2, 2}, {29, 2}, {16, 13}}) {
        auto want = pixel(original, x, y), got = pixel(loaded, x, y);
        // JPEG is lossy, so each colour need only come within 16 of gradientImage(32, 16); alpha,
        // which JPEG lacks, must come out 255.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 16) << x << "," << y;
        EXPECT_EQ(got[3], 255);
    }
}

TEST(ImageLayer, RefusesWhatIsNotAWholeReasonablePngOrJpeg) {
    TempDir dir;
    const std::string png = pngBytes(gradientImage(16, 16));
    const std::string jpeg = gradientJpegBytes();
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"empty", ""},
        {"text", "AC3Db\nOBJECT poly\n"},
        {"a TGA header", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x20\x08", 18) + std::string(16, '\x7f')},
        {"a GIF", "GIF89a\x02\0\x02\0\0\0\0;"},
        {"PNG signature only", png.substr(0, 8)},
        {"PNG cut in half", png.substr(0, png.size() / 2)},
        {"PNG whose first image data is empty", pngWithEmptyFirstImageData(png)},
        {"PNG whose image data claims 2 GiB", pngWithOverlongImageData(png)},
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG with an overlong Huffman table", jpegWithOverlongHuffmanTable()},
        {"PNG declaring 100000 x 100000", pngHeader(100000, 100000)},
        {"PNG declaring 2049 x 1", pngHeader(2049, 1)},
        {"PNG declaring 0 x 0", pngHeader(0, 0)},
    };
    for (const auto& c : cases) {
        Image out;
        // Starting the width at 3 shows that a failed decode resets the output rather than leaving
        // it as it was. The 2049 x 1 case is refused although it holds few pixels, so the limit
        // applies per side.
        out.width = 3;
        EXPECT_FALSE(decode(c.bytes, out)) << c.what;
        EXPECT_EQ(out.width, 0) << c.what;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
        EXPECT_FALSE(loadImage(dir.write("case.bin", c.bytes), out)) << c.what;
    }
    Image out;
    // A missing file and a directory fail in loadImage before any decoding.
    EXPECT_FALSE(loadImage(dir.file("missing.png"), out));
    EXPECT_FALSE(loadImage(dir.path, out));  // a directory
}

// Files that would cost the decoder much time or memory are refused before it spends it.
TEST(ImageLayer, DecodingIsBoundedInTimeAndMemory) {
    // kMaxJpegScans scans still decode and one more is refused, so the limit is inclusive. The
    // last file is small yet is refused for the work its scans would demand.
    struct Case { const char* what; std::string bytes; bool decoded; } cases[] = {
        {"a progressive JPEG of two scans", scanHeaderJpeg(64, 48, 2), true},
        {"as many scans as an image may have", scanHeaderJpeg(64, 48, kMaxJpegScans), true},
        {"one scan more", scanHeaderJpeg(64, 48, kMaxJpegScans + 1), false},
        {"16 KB of scan headers over 2048 x 2048", scanHeaderJpeg(2048, 2048, 1600), false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Image out;
        EXPECT_EQ(decode(c.bytes, out), c.decoded) << c.what;
        EXPECT_EQ(loadImage(dir.write("case.bin", c.bytes), out), c.decoded) << c.what;
        if (c.decoded) {
            EXPECT_EQ(out.width, 64) << c.what;
            EXPECT_EQ(out.height, 48) << c.what;
        }
    }
    // Beyond the largest size a file is refused, whatever it starts with.
    const std::string picture = scanHeaderJpeg(64, 48, 2);
    // A decodable JPEG fills the start of this buffer, yet one byte over kMaxImageFileBytes is
    // enough for refusal, so size is checked apart from content.
    std::vector<uint8_t> tooLarge(kMaxImageFileBytes + 1);
    std::copy(picture.begin(), picture.end(), tooLarge.begin());
    Image out;
    EXPECT_FALSE(decodeImage(tooLarge.data(), tooLarge.size(), out));
    const std::string file = dir.write("large.jpg", picture);
    std::filesystem::resize_file(file, kMaxImageFileBytes + 1);  // sparse: nothing written
    EXPECT_FALSE(loadImage(file, out));
}

TEST(ImageLayer, DamagedEntropyDataDecodesWithoutUndefinedBehaviour) {
    // The sanitizer build is the check: the result is whatever the damaged data gives.
    Image out;
    // The decode may succeed or fail; only a success is checked, by its buffer matching the
    // reported size.
    if (decode(jpegWithRunawayBitCount(), out)) {
        EXPECT_EQ(out.rgba.size(), static_cast<size_t>(out.width) * out.height * 4);
    }
}

TEST(ImageLayer, FlipTurnsRowsAround) {
    // Heights 1, 2 and 5 cover a single row, an even count, and an odd count whose middle row
    // stays put.
    for (int height : {1, 2, 5}) {
        const Image original = gradientImage(3, height);
        Image flipped = original;
        flipImage(flipped);
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(pixel(flipped, 1, y), pixel(original, 1, height - 1 - y)) << height;
    }
    Image broken;
    broken.width = 4;
    broken.height = 4;  // no pixels: left alone, not read
    flipImage(broken);
    EXPECT_TRUE(broken.rgba.empty());
}

TEST(ImageLayer, ImageFromPixelsChecksItsSize) {
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Image image;
    ASSERT_TRUE(imageFromPixels(2, 1, pixels, image));
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(pixels, pixels + 8));
    // Zero or negative sides and a side beyond kMaxImageSide are refused, and so is a null pixel
    // pointer.
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-2, 4}, {kMaxImageSide + 1, 1}})
        EXPECT_FALSE(imageFromPixels(w, h, pixels, image)) << w << "x" << h;
    EXPECT_FALSE(imageFromPixels(1, 1, nullptr, image));
}

TEST(ImageLayer, TgaIsUncompressed32BitAndReadsBackUpright) {
    TempDir dir;
    const Image original = gradientImage(3, 2);
    ASSERT_TRUE(saveTga(original, dir.file("a.tga")));
    const std::string bytes = readFileBytes(dir.file("a.tga"));
    // 18 header bytes plus 3 x 2 pixels of four bytes each.
    ASSERT_GE(bytes.size(), 18u + 3 * 2 * 4);
    EXPECT_EQ(bytes[2], 2);   // uncompressed true colour
    EXPECT_EQ(bytes[12], 3);  // width
    EXPECT_EQ(bytes[14], 2);  // height
    EXPECT_EQ(bytes[16], 32);
    // Rows are stored bottom first (descriptor bit 5 clear) as blue, green, red, alpha.
    EXPECT_EQ(bytes[17] & 0x20, 0);
    // The first stored pixel is the bottom-left one, which is row 1 of the top-first Image,
    // written blue first.
    const auto bottomLeft = pixel(original, 0, 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[18]), bottomLeft[2]);
    EXPECT_EQ(static_cast<uint8_t>(bytes[19]), bottomLeft[1]);
    EXPECT_EQ(static_cast<uint8_t>(bytes[20]), bottomLeft[0]);
}

TEST(ImageLayer, SavingFailsCleanly) {
    TempDir dir;
    const Image good = gradientImage(2, 2);
    // Each save must fail: a missing directory, a directory as the target, pixel data shorter than
    // width x height x 4 (5 bytes where 2 x 2 needs 16), and an empty Image.
    EXPECT_FALSE(savePng(good, dir.file("no/such/dir/a.png")));
    EXPECT_FALSE(saveTga(good, dir.path));  // a directory
    Image short_ = good;
    short_.rgba.resize(5);
    EXPECT_FALSE(savePng(short_, dir.file("short.png")));
    EXPECT_FALSE(saveTga(short_, dir.file("short.tga")));
    EXPECT_FALSE(savePng(Image{}, dir.file("empty.png")));
}

// A full disk or a read-only directory: the save fails with the cause, leaves nothing of
// its own behind, and a file of that name from before keeps its bytes.
TEST(ImageLayer, AFailedSaveLeavesNoCutFileAndKeepsTheOldOne) {
    struct Reset {
        // Switches fault simulation off when the test ends, even after an ASSERT returns early, so
        // later tests write normally.
        ~Reset() { simulateFileWriteFault(FileWriteFault::None); }
    } reset;
    Image noisy = gradientImage(64, 64);  // noise, so the file is larger than a few blocks
    std::mt19937 gen(5);
    // Random bytes compress poorly, keeping the PNG above 8192 bytes, so the faults at 4096 bytes
    // and at size - 1 both cut it mid-write.
    for (uint8_t& b : noisy.rgba) b = static_cast<uint8_t>(gen());
    using Save = bool (*)(const Image&, const std::string&, std::string*);
    for (Save save : {Save(savePng), Save(saveTga)}) {
        TempDir measure;
        ASSERT_TRUE(save(noisy, measure.file("whole"), nullptr));
        const size_t size = readFileBytes(measure.file("whole")).size();
        ASSERT_GT(size, 8192u);
        // The last two cases bracket the measured size: a disk that is one byte short fails with
        // ENOSPC, and one that is exactly large enough succeeds.
        struct Case { const char* what; FileWriteFault fault; size_t bytes; int error; } cases[] = {
            {"read-only directory", FileWriteFault::ReadOnly, 0, EACCES},
            {"disk full at once", FileWriteFault::Full, 0, ENOSPC},
            {"disk full after 4096 bytes", FileWriteFault::Full, 4096, ENOSPC},
            {"disk full one byte short", FileWriteFault::Full, size - 1, ENOSPC},
            {"disk just large enough", FileWriteFault::Full, size, 0},
        };
        for (const auto& c : cases) {
            TempDir dir;
            const std::string earlier = dir.write("shot", "the earlier file");
            simulateFileWriteFault(c.fault, c.bytes);
            std::string problem, freshProblem;
            // Each fault is tried on an existing file and on a new name.
            const bool saved = save(noisy, earlier, &problem);
            const bool fresh = save(noisy, dir.file("fresh"), &freshProblem);
            // Switched off before the files are read back, so the checks themselves are not hit by
            // the fault.
            simulateFileWriteFault(FileWriteFault::None);
            EXPECT_EQ(saved, c.error == 0) << c.what;
            EXPECT_EQ(fresh, c.error == 0) << c.what;
            if (c.error) {
                EXPECT_EQ(problem, std::strerror(c.error)) << c.what;
                EXPECT_EQ(freshProblem, std::strerror(c.error)) << c.what;
                EXPECT_EQ(readFileBytes(earlier), "the earlier file") << c.what;
                EXPECT_FALSE(std::filesystem::exists(dir.file("fresh"))) << c.what;
                // Only the earlier file may remain; a temporary file left behind would make the
                // count two.
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                                        std::filesystem::directory_iterator()), 1)
                    << c.what << ": a temporary file was left";
            } else {
                // On success the earlier file is replaced by the same bytes as the measured save.
                EXPECT_EQ(readFileBytes(earlier), readFileBytes(measure.file("whole"))) << c.what;
            }
        }
    }
}
