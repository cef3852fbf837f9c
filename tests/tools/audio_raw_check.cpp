// Reads a raw capture of the engine's sound (interleaved signed 16-bit little-endian
// stereo) and prints what the end-to-end tests judge it by:
//   bytes <n> frames <n> leading_silence <frames> audible <frames> peak <value>
//   unequal_sides <frames>
// Exits 1 when the file cannot be read or is not a whole number of frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s capture.raw\n", argv[0]);
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / 4;
    size_t leading = 0, audible = 0, unequal = 0;
    int peak = 0;
    bool silentSoFar = true;
    for (size_t i = 0; i < frames; ++i) {
        const unsigned char* f = &bytes[4 * i];
        const int left = static_cast<int16_t>(f[0] | f[1] << 8);
        const int right = static_cast<int16_t>(f[2] | f[3] << 8);
        const bool silent = left == 0 && right == 0;
        if (silentSoFar && silent) ++leading;
        silentSoFar = silentSoFar && silent;
        audible += !silent;
        unequal += left != right;
        peak = std::max(peak, std::max(std::abs(left), std::abs(right)));
    }
    std::printf("bytes %zu frames %zu leading_silence %zu audible %zu peak %d unequal_sides %zu\n",
                bytes.size(), frames, leading, audible, peak, unequal);
    return bytes.size() % 4 == 0 ? 0 : 1;
}
