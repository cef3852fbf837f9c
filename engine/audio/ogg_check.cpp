/*
 * Walks an Ogg byte string page by page. Each page must have the capture pattern, version 0, room
 * for its lacing table and body, and a matching CRC. The first stream's second packet is gathered
 * across pages and its comment lengths are checked. The accepted length ends at the first bad
 * page, and is 0 if that packet never completes or overruns.
 */
#include "engine/audio/ogg_check.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

uint32_t crcStep(uint32_t crc, uint8_t byte) {
    // Built once, on the first call, most significant bit first and with no reflection.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
}

uint32_t read32(const uint8_t* p) {
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The length of the whole page at the start of p (n bytes left), or 0 when it is not a
// whole page with a good checksum.
size_t pageLength(const uint8_t* p, size_t n) {
    if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    const size_t segments = p[26];
    if (n < 27 + segments) return 0;
    size_t body = 0;
    // The body length is the sum of the lace values, each 0..255.
    for (size_t i = 0; i < segments; ++i) body += p[27 + i];
    const size_t length = 27 + segments + body;
    if (n < length) return 0;
    uint32_t crc = 0;
    // The stored checksum bytes, 22 to 25, count as zero while hashing.
    for (size_t i = 0; i < length; ++i) crc = crcStep(crc, (i >= 22 && i < 26) ? 0 : p[i]);
    return crc == read32(p + 22) ? length : 0;
}

// Whether the lengths in a comment header packet stay inside it.
bool commentHeaderFits(const std::string& packet) {
    const auto* p = reinterpret_cast<const uint8_t*>(packet.data());
    const size_t n = packet.size();
    if (n < 11 || p[0] != 3 || std::memcmp(p + 1, "vorbis", 6) != 0) return false;
    size_t at = 7;
    const uint32_t vendor = read32(p + at);
    at += 4;
    // Written as a subtraction so that a huge 32-bit length cannot wrap the sum.
    if (vendor > n - at) return false;
    at += vendor;
    if (n - at < 4) return false;
    const uint32_t count = read32(p + at);
    at += 4;
    // Every comment needs at least its 4-byte length, so a count above the remaining bytes divided
    // by 4 cannot fit.
    if (count > (n - at) / 4) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (n - at < 4) return false;
        const uint32_t length = read32(p + at);
        at += 4;
        if (length > n - at) return false;
        at += length;
    }
    return true;
}

}  // namespace

size_t checkedOggLength(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t at = 0;
    // Packets of the first stream in order; the second is the comment header.
    int packet = 0;
    uint32_t serial = 0;
    std::string comment;
    bool commentChecked = false;
    while (at < bytes.size()) {
        const size_t length = pageLength(data + at, bytes.size() - at);
        if (length == 0) break;
        const uint8_t* page = data + at;
        // The first page's serial picks the stream. Pages of other streams still add to the length
        // but not to the packets.
        if (at == 0) serial = read32(page + 14);
        if (!commentChecked && read32(page + 14) == serial) {
            const size_t segments = page[26];
            const uint8_t* body = page + 27 + segments;
            for (size_t i = 0; i < segments && packet < 2; ++i) {
                const uint8_t lace = page[27 + i];
                if (packet == 1) comment.append(reinterpret_cast<const char*>(body), lace);
                body += lace;
                // A lace of 255 continues the packet into the next segment, possibly on a later
                // page, and a shorter lace ends it.
                if (lace < 255) ++packet;
            }
            if (packet >= 2) {
                if (!commentHeaderFits(comment)) return 0;
                commentChecked = true;
            }
        }
        at += length;
    }
    // Stays 0 when the comment packet never finished.
    return commentChecked ? at : 0;
}
