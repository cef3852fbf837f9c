#include "engine/gfx/image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gfx/png_check.h"

// stb is compiled into this file alone, limited to the two formats our assets use, so
// that no other decoder sees outside files. The decoder is the system's stb_image with the
// fixes of engine/stb_image_fixes.cmake.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS kMaxDecodedSide
#define STBI_MAX_JPEG_SCANS kMaxJpegScans
// Every allocation of the decoder starts zeroed: a damaged JPEG can use a Huffman table it
// never defined, which must then read as empty, not as earlier contents of the heap.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_image_fixed.h"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

bool isPng(const uint8_t* d, size_t n) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return n >= 8 && std::memcmp(d, signature, 8) == 0;
}

bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

bool validSize(int width, int height, int limit = kMaxImageSide) {
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // A file larger than any image of ours is refused without reading it through.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size < 0 || static_cast<unsigned long>(size) > kMaxImageFileBytes) {
            std::fclose(file);
            return false;
        }
        std::rewind(file);
    }
    uint8_t buffer[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + n > kMaxImageFileBytes) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    return ok;
}

ImageWriteFault writeFault = ImageWriteFault::None;
size_t writeFaultBytes = 0;

struct FileSink {
    std::FILE* file;
    size_t written;
    int error;  // the errno of the first failure, 0 while all is well
};

void writeToFile(void* context, void* data, int size) {
    auto* sink = static_cast<FileSink*>(context);
    if (sink->error || size <= 0) return;
    size_t n = static_cast<size_t>(size);
    if (writeFault == ImageWriteFault::Full && sink->written + n > writeFaultBytes) {
        n = writeFaultBytes - sink->written;
        std::fwrite(data, 1, n, sink->file);
        sink->error = ENOSPC;
        return;
    }
    if (std::fwrite(data, 1, n, sink->file) != n) sink->error = errno ? errno : EIO;
    sink->written += n;
}

// A new file beside path that nobody else has, open for writing; its name in temp.
std::FILE* createTemporary(const std::string& path, std::string& temp) {
    if (writeFault == ImageWriteFault::ReadOnly) {
        errno = EACCES;
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        if (std::FILE* file = fdopen(fd, "wb")) return file;
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        errno = error;
        return nullptr;
    }
    return nullptr;
}

bool wellFormed(const Image& image) {
    return validSize(image.width, image.height) &&
           image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// Writes the whole file under a temporary name beside it and renames it into place, so
// that a full disk or a failed write never leaves a cut file behind nor spoils the one
// already there. On failure the temporary file is gone and errno says why.
template <typename Encode>
bool saveWith(const std::string& path, Encode encode) {
    std::string temp;
    std::FILE* file = createTemporary(path, temp);
    if (!file) return false;
    FileSink sink{file, 0, 0};
    if (encode(&sink) == 0 && sink.error == 0) sink.error = EIO;
    if (sink.error == 0 && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) sink.error = errno;
    if (std::fclose(file) != 0 && sink.error == 0) sink.error = errno;
    if (sink.error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) sink.error = errno;
    if (sink.error == 0) return true;
    unlink(temp.c_str());
    errno = sink.error;
    return false;
}

}  // namespace

bool decodeImage(const uint8_t* data, size_t size, Image& out) {
    out = Image{};
    if (!data || size == 0 || size > kMaxImageFileBytes) return false;
    if (!isJpeg(data, size) && !(isPng(data, size) && pngImageChunksFit(data, size)))
        return false;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // Check the declared size before the decoder allocates for it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    if (!validSize(width, height, kMaxDecodedSide)) return false;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return false;
    if (validSize(width, height, kMaxDecodedSide)) {
        out.width = width;
        out.height = height;
        out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    }
    stbi_image_free(pixels);
    return out.width > 0;
}

bool loadImage(const std::string& path, Image& out) {
    out = Image{};
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return false;
    return decodeImage(bytes.data(), bytes.size(), out);
}

bool imageFromPixels(int width, int height, const uint8_t* rgba, Image& out) {
    out = Image{};
    if (!rgba || !validSize(width, height)) return false;
    out.width = width;
    out.height = height;
    out.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

void flipImage(Image& image) {
    if (!wellFormed(image)) return;
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> swap(row);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.rgba.data() + top * row;
        uint8_t* b = image.rgba.data() + bottom * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

void simulateImageWriteFault(ImageWriteFault fault, size_t bytes) {
    writeFault = fault;
    writeFaultBytes = bytes;
}

bool savePng(const Image& image, const std::string& path) {
    if (!wellFormed(image)) {
        errno = EINVAL;
        return false;
    }
    return saveWith(path, [&](FileSink* sink) {
        return stbi_write_png_to_func(writeToFile, sink, image.width, image.height, 4,
                                      image.rgba.data(), image.width * 4);
    });
}

bool saveTga(const Image& image, const std::string& path) {
    if (!wellFormed(image)) {
        errno = EINVAL;
        return false;
    }
    stbi_write_tga_with_rle = 0;
    return saveWith(path, [&](FileSink* sink) {
        return stbi_write_tga_to_func(writeToFile, sink, image.width, image.height, 4,
                                      image.rgba.data());
    });
}
