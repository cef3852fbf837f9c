#include "jpeg_check.h"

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

}  // namespace

bool jpegHuffmanTablesFit(const uint8_t* data, size_t size) {
    // Every candidate marker is checked rather than following the decoder's walk through
    // the segments, so no path through a damaged file can reach an unchecked table.
    for (size_t i = 0; i + 1 < size; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xC4 && !huffmanSegmentFits(data, size, i + 2))
            return false;
    return true;
}
