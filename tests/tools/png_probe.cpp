// Pixel probe for the end-to-end scripts.
//   png_probe FILE                    prints "WIDTH HEIGHT"
//   png_probe FILE X0 Y0 X1 Y1 [MIN [CHANNEL]]
//                                     prints how many pixels of the rectangle (image rows
//                                     from the top, ends exclusive) have a channel >= MIN
//                                     (default 64; only CHANNEL, 0 red 1 green 2 blue,
//                                     when given), then the rectangle's pixel count
//   png_probe FILE X0 Y0 X1 Y1 MIN X0 Y0 X1 Y1 MIN ...
//                                     the same for each rectangle, one line each, from
//                                     one decoding of the file
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const bool several = argc > 8 && (argc - 2) % 5 == 0;
    if (argc != 2 && argc != 6 && argc != 7 && argc != 8 && !several) {
        std::fprintf(stderr, "usage: %s FILE [X0 Y0 X1 Y1 [MIN [CHANNEL]]] | FILE [X0 Y0 X1 Y1 MIN]...\n",
                     argv[0]);
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    if (argc == 2) {
        std::printf("%d %d\n", w, h);
        stbi_image_free(pixels);
        return 0;
    }
    // The channel is only read in the one-rectangle form.
    const int channel = argc == 8 ? std::atoi(argv[7]) : -1;
    for (int a = 2; a + 3 < argc; a += 5) {
        const int x0 = std::max(0, std::atoi(argv[a])), y0 = std::max(0, std::atoi(argv[a + 1]));
        const int x1 = std::min(w, std::atoi(argv[a + 2])), y1 = std::min(h, std::atoi(argv[a + 3]));
        const int minimum = a + 4 < argc ? std::atoi(argv[a + 4]) : 64;
        long lit = 0, total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + 3 * (static_cast<long>(y) * w + x);
                if (channel >= 0 && channel < 3 ? p[channel] >= minimum
                                                 : p[0] >= minimum || p[1] >= minimum || p[2] >= minimum) {
                    ++lit;
                }
                ++total;
            }
        }
        std::printf("%ld %ld\n", lit, total);
    }
    stbi_image_free(pixels);
    return 0;
}
