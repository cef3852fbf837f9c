// Ogg pages as a crafted file has them: damaged, with checksums that hold again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Recomputes the checksum of every whole page, as a file made to get past it would.
inline void fixPageChecksums(std::string& bytes) {
    auto crc = [](const std::string& b, size_t from, size_t n) {
        uint32_t c = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<uint8_t>(b[from + i]);
            c ^= uint32_t{byte} << 24;
            for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04c11db7u : c << 1;
        }
        return c;
    };
    size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        if (at + 27 + segments > bytes.size()) break;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += static_cast<uint8_t>(bytes[at + 27 + i]);
        if (at + length > bytes.size()) break;
        const uint32_t c = crc(bytes, at, length);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>(c >> (8 * i));
        at += length;
    }
}
