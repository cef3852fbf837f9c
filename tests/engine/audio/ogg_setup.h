// Fields of the codebooks in a Vorbis setup header, found by walking its bit stream, so a
// test can craft the header a fuzzer would: valid up to one field set out of range.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CodebookFields {
    size_t dimensionsBit;  // 16-bit field
    uint32_t entries;
    int lookupType;
    size_t minimumBit;  // 32-bit Vorbis float, when lookupType is 1 or 2
};

class SetupBits {
public:
    explicit SetupBits(std::string& packet) : packet(packet) {}
    // Vorbis packs fields from the lowest bit of each byte up.
    uint32_t read(int bits) {
        uint32_t v = 0;
        for (int i = 0; i < bits; ++i, ++at) {
            if (at / 8 >= packet.size()) return v;
            v |= uint32_t((static_cast<uint8_t>(packet[at / 8]) >> (at % 8)) & 1) << i;
        }
        return v;
    }
    void write(size_t bit, int bits, uint32_t value) {
        for (int i = 0; i < bits; ++i, ++bit) {
            char& byte = packet[bit / 8];
            byte = static_cast<char>((static_cast<uint8_t>(byte) & ~(1u << (bit % 8))) | (((value >> i) & 1) << (bit % 8)));
        }
    }
    size_t at = 0;

private:
    std::string& packet;
};

inline int bitsFor(uint32_t v) {
    int n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

// The codebooks of a setup header packet, in order.
inline std::vector<CodebookFields> codebookFields(std::string& setup) {
    SetupBits in(setup);
    in.at = 7 * 8;  // packet type and "vorbis"
    const uint32_t count = in.read(8) + 1;
    std::vector<CodebookFields> books;
    for (uint32_t b = 0; b < count; ++b) {
        CodebookFields f{};
        in.read(24);  // sync pattern
        f.dimensionsBit = in.at;
        const uint32_t dimensions = in.read(16);
        f.entries = in.read(24);
        if (in.read(1)) {  // ordered lengths
            in.read(5);
            for (uint32_t entry = 0; entry < f.entries;) entry += in.read(bitsFor(f.entries - entry));
        } else {
            const bool sparse = in.read(1);
            for (uint32_t entry = 0; entry < f.entries; ++entry) {
                if (!sparse || in.read(1)) in.read(5);
            }
        }
        f.lookupType = static_cast<int>(in.read(4));
        if (f.lookupType == 1 || f.lookupType == 2) {
            f.minimumBit = in.at;
            in.read(32);
            in.read(32);
            const int valueBits = static_cast<int>(in.read(4)) + 1;
            in.read(1);
            uint64_t values = uint64_t{f.entries} * dimensions;
            if (f.lookupType == 1) {
                uint64_t r = 1;
                while (true) {
                    uint64_t p = 1;
                    for (uint32_t d = 0; d < dimensions && p <= f.entries; ++d) p *= r + 1;
                    if (p > f.entries) break;
                    ++r;
                }
                values = r;
            }
            in.at += values * valueBits;
        }
        books.push_back(f);
    }
    return books;
}

// Vorbis's own float format: a 21-bit mantissa, a 10-bit exponent biased by 788, a sign.
inline uint32_t vorbisFloat(int32_t whole) {
    const uint32_t sign = whole < 0 ? 0x80000000u : 0;
    const uint32_t mantissa = static_cast<uint32_t>(whole < 0 ? -whole : whole);
    return sign | (788u << 21) | mantissa;
}

// Setup edits that crafted files made to get past the page checksums carry: codebook values
// of -1000, which decode to floats far beyond a 16-bit sample; and a codebook of 65535
// dimensions, whose value count is far beyond an int.
inline void codebookValuesOutOfRange(std::string& setup) {
    SetupBits bits(setup);
    for (const CodebookFields& f : codebookFields(setup)) {
        if (f.lookupType != 0) bits.write(f.minimumBit, 32, vorbisFloat(-1000));
    }
}
inline void codebookOfManyDimensions(std::string& setup) {
    SetupBits bits(setup);
    for (const CodebookFields& f : codebookFields(setup)) {
        if (f.lookupType == 1) {
            bits.write(f.dimensionsBit, 16, 65535);
            return;
        }
    }
}
