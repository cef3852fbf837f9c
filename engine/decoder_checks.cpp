#include "decoder_checks.h"

namespace {

// Reads the tables of a DHT segment the way the decoder does: a 16-bit length, then
// tables (class and id byte, 16 counts, the values) while length remains. Bytes past the
// end read as 0, as they do for the decoder.
bool huffmanSegmentFits(const uint8_t* data, size_t size, size_t at) {
    auto byte = [&](size_t i) -> int { return i < size ? data[i] : 0; };
    long remaining = (byte(at) << 8 | byte(at + 1)) - 2;
    at += 2;
    while (remaining > 0 && at < size) {
        const int q = byte(at++);
        if ((q >> 4) > 1 || (q & 15) > 3) return true;  // the decoder refuses the segment
        long codes = 0;
        for (int i = 0; i < 16; ++i) codes += byte(at++);
        if (codes > 256) return false;
        at += static_cast<size_t>(codes);
        remaining -= 17 + codes;
    }
    return true;
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool jpegHuffmanTablesFit(const uint8_t* data, size_t size) {
    // Every candidate marker is checked rather than following the decoder's walk through
    // the segments, so no path through a damaged file can reach an unchecked table.
    for (size_t i = 0; i + 1 < size; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xC4 && !huffmanSegmentFits(data, size, i + 2))
            return false;
    return true;
}

bool pngFirstImageDataNotEmpty(const uint8_t* data, size_t size) {
    // Chunks follow the 8-byte signature: length, type, data, CRC.
    uint64_t at = 8;
    while (at + 8 <= size) {
        const uint32_t length = bigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        if (type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T') return length > 0;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return true;
        at += uint64_t{length} + 12;
    }
    return true;
}
