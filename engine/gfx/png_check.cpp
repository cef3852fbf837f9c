/*
 * Walks the PNG chunk list after the signature and rejects an IDAT whose length runs past the
 * data, or a first IDAT that is empty; every other chunk is skipped by its length.
 */
#include "engine/gfx/png_check.h"

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool pngImageChunksFit(const uint8_t* data, size_t size) {
    // Chunks follow the 8-byte signature: length, type, data, CRC.
    uint64_t at = 8;
    bool first = true;
    while (at + 8 <= size) {
        const uint64_t length = bigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return true;
        if (type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T') {
            if (at + 8 + length > size || (first && length == 0)) return false;
            first = false;
        }
        // The length plus 12 covers the length, type and CRC fields. Offsets are 64-bit, so a
        // length near 4 GiB cannot wrap.
        at += length + 12;
    }
    return true;
}
