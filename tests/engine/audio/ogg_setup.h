// Fields of a Vorbis setup header, found by walking its bit stream, so a test can craft the
// header a fuzzer would: valid up to one field set out of range, or one limit reached.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct CodebookFields {
    size_t dimensionsBit;  // 16-bit field
    uint32_t entries;
    int lookupType;
    size_t minimumBit;  // 32-bit Vorbis float, when lookupType is 1 or 2
    size_t endBit;      // where the next codebook, or what follows the last, starts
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
        f.endBit = in.at;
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

// Appends fields to a packet as Vorbis packs them, and copies stretches of another.
class BitWriter {
public:
    void put(int bits, uint32_t value) {
        for (int i = 0; i < bits; ++i, ++at) {
            if (at % 8 == 0) packet.push_back(0);
            packet.back() = static_cast<char>(static_cast<uint8_t>(packet.back()) | (((value >> i) & 1) << (at % 8)));
        }
    }
    void copy(std::string& from, size_t fromBit, size_t toBit) {
        SetupBits in(from);
        for (in.at = fromBit; in.at < toBit;) put(1, in.read(1));
    }
    std::string packet;

private:
    size_t at = 0;
};

// The setup header of a file of `channels` channels, rewritten so that every mapping
// declares sixteen submaps, the most it may. The channels all stay in the first submap,
// with its floor and residue; the last uses a floor added after the others, which makes
// more floors than residues. The audio packets decode as before.
inline void sixteenSubmaps(std::string& setup, int channels) {
    SetupBits in(setup);
    in.at = codebookFields(setup).back().endBit;
    for (uint32_t n = in.read(6) + 1; n > 0; --n) in.read(16);  // time domain, unused
    const size_t floorsBit = in.at;
    const uint32_t floors = in.read(6) + 1;
    const size_t firstFloorBit = in.at;
    size_t secondFloorBit = 0;
    for (uint32_t i = 0; i < floors; ++i) {
        if (in.read(16) != 1) return;  // only the kind of floor libvorbis writes
        std::vector<uint32_t> partitionClass(in.read(5));
        uint32_t dimensions[16] = {};
        uint32_t classes = 0;
        for (uint32_t& c : partitionClass) classes = std::max(classes, (c = in.read(4)) + 1);
        for (uint32_t c = 0; c < classes; ++c) {
            dimensions[c] = in.read(3) + 1;
            const uint32_t subclasses = in.read(2);
            in.at += (subclasses ? 8 : 0) + (8u << subclasses);
        }
        in.read(2);
        const int rangeBits = static_cast<int>(in.read(4));
        for (uint32_t c : partitionClass) in.at += dimensions[c] * rangeBits;
        if (i == 0) secondFloorBit = in.at;
    }
    const size_t residuesBit = in.at;
    for (uint32_t n = in.read(6) + 1; n > 0; --n) {
        in.at += 16 + 24 + 24 + 24;  // kind, start, end, partition size
        const uint32_t classifications = in.read(6) + 1;
        in.read(8);
        int books = 0;
        for (uint32_t c = 0; c < classifications; ++c) {
            uint32_t cascade = in.read(3);
            if (in.read(1)) cascade |= in.read(5) << 3;
            for (; cascade; cascade >>= 1) books += cascade & 1;
        }
        in.at += 8 * books;
    }
    const size_t mappingsBit = in.at;

    BitWriter out;
    out.copy(setup, 0, floorsBit);
    out.put(6, floors);  // one floor more
    out.copy(setup, firstFloorBit, residuesBit);
    out.copy(setup, firstFloorBit, secondFloorBit);  // the added floor is the first again
    out.copy(setup, residuesBit, mappingsBit);
    const uint32_t mappings = in.read(6) + 1;
    out.put(6, mappings - 1);
    for (uint32_t m = 0; m < mappings; ++m) {
        in.read(16);
        const uint32_t submaps = in.read(1) ? in.read(4) + 1 : 1;
        const size_t couplingBit = in.at;
        if (in.read(1)) in.at += (in.read(8) + 1) * 2 * bitsFor(static_cast<uint32_t>(channels - 1));
        const size_t couplingEnd = in.at;
        in.read(2);
        if (submaps > 1) in.at += 4 * channels;  // the channels' submaps
        in.read(8);
        const uint32_t floor = in.read(8), residue = in.read(8);
        in.at += 24 * (submaps - 1);

        out.put(16, 0);
        out.put(1, 1);
        out.put(4, 15);  // sixteen submaps
        out.copy(setup, couplingBit, couplingEnd);
        out.put(2, 0);
        for (int c = 0; c < channels; ++c) out.put(4, 0);
        for (int s = 0; s < 16; ++s) {
            out.put(8, 0);
            out.put(8, s == 15 ? floors : floor);
            out.put(8, residue);
        }
    }
    out.copy(setup, in.at, setup.size() * 8);  // the modes and the framing bit
    setup = out.packet;
}
