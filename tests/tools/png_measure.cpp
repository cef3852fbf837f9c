// Measures screenshots for the end-to-end scripts. Rows count from the top; a pixel is
// lit when one of its channels reaches MIN.
//   png_measure diff A B [MIN]   how many pixels have a channel that differs by MIN or
//                                more (default 48), then the pixel count; exit status 1
//                                when the two differ in size
//   png_measure lit FILE MIN X0 Y0 X1 Y1 [X0 Y0 X1 Y1]...
//                                the lit pixels of each rectangle (ends exclusive), on
//                                one line
//   png_measure rows MIN FILE... for each file, a line with the mean row of its lit
//                                pixels (-1 when none), then their count
//   png_measure spot FILE MIN X0 Y0 X1 Y1 [AVOIDX AVOIDY]
//                                the busiest 48 x 48 window centred in the rectangle
//                                (ends exclusive), skipping windows centred within 80
//                                pixels of column AVOIDX or 70 of row AVOIDY: the centroid
//                                of its lit pixels, then their count; "-1 -1 0" when dark
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool lit(int x, int y, int minimum) const {
        const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * w + x)];
        return p[0] >= minimum || p[1] >= minimum || p[2] >= minimum;
    }
};

bool load(const char* path, Image& image) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &image.w, &image.h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_measure: cannot read %s\n", path);
        return false;
    }
    image.rgb.assign(pixels, pixels + 3 * static_cast<size_t>(image.w) * image.h);
    stbi_image_free(pixels);
    return true;
}

int diff(const Image& a, const Image& b, int minimum) {
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "png_measure: %dx%d and %dx%d\n", a.w, a.h, b.w, b.h);
        return 1;
    }
    long differ = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        for (size_t c = i; c < i + 3; ++c) {
            if (std::abs(a.rgb[c] - b.rgb[c]) >= minimum) {
                ++differ;
                break;
            }
        }
    }
    std::printf("%ld %ld\n", differ, static_cast<long>(a.w) * a.h);
    return 0;
}

int lit(const Image& image, int minimum, int count, char** rectangles) {
    for (int r = 0; r < count; ++r) {
        int c[4];
        for (int k = 0; k < 4; ++k) c[k] = std::atoi(rectangles[4 * r + k]);
        long n = 0;
        for (int y = std::max(0, c[1]); y < std::min(image.h, c[3]); ++y) {
            for (int x = std::max(0, c[0]); x < std::min(image.w, c[2]); ++x) n += image.lit(x, y, minimum);
        }
        std::printf(r == 0 ? "%ld" : " %ld", n);
    }
    std::printf("\n");
    return 0;
}

int rows(const Image& image, int minimum) {
    long count = 0;
    double sum = 0;
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            if (!image.lit(x, y, minimum)) continue;
            ++count;
            sum += y;
        }
    }
    std::printf("%.0f %ld\n", count ? sum / count : -1.0, count);
    return 0;
}

int spot(const Image& image, int minimum, const int* area, const int* avoid) {
    constexpr int kHalf = 24;
    // Summed-area tables of the lit pixels and of their coordinates.
    const int W = image.w + 1;
    std::vector<long> count(static_cast<size_t>(W) * (image.h + 1)), sumX(count.size()),
        sumY(count.size());
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            const long lit = image.lit(x, y, minimum) ? 1 : 0;
            const size_t i = static_cast<size_t>(y + 1) * W + (x + 1);
            count[i] = lit + count[i - 1] + count[i - W] - count[i - W - 1];
            sumX[i] = lit * x + sumX[i - 1] + sumX[i - W] - sumX[i - W - 1];
            sumY[i] = lit * y + sumY[i - 1] + sumY[i - W] - sumY[i - W - 1];
        }
    }
    auto box = [&](const std::vector<long>& t, int ax, int ay, int bx, int by) {
        return t[static_cast<size_t>(by) * W + bx] - t[static_cast<size_t>(ay) * W + bx] -
               t[static_cast<size_t>(by) * W + ax] + t[static_cast<size_t>(ay) * W + ax];
    };
    long best = 0;
    double bestX = -1, bestY = -1;
    for (int cy = area[1]; cy < area[3]; cy += 4) {
        for (int cx = area[0]; cx < area[2]; cx += 4) {
            if (avoid && (std::abs(cx - avoid[0]) < 80 || std::abs(cy - avoid[1]) < 70)) continue;
            const int ax = cx - kHalf, ay = cy - kHalf, bx = cx + kHalf, by = cy + kHalf;
            if (ax < 0 || ay < 0 || bx > image.w || by > image.h) continue;
            const long n = box(count, ax, ay, bx, by);
            if (n <= best) continue;
            best = n;
            bestX = static_cast<double>(box(sumX, ax, ay, bx, by)) / n;
            bestY = static_cast<double>(box(sumY, ax, ay, bx, by)) / n;
        }
    }
    std::printf("%.0f %.0f %ld\n", bestX, bestY, best);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: png_measure diff A B [MIN]\n"
                 "       png_measure lit FILE MIN X0 Y0 X1 Y1 [X0 Y0 X1 Y1]...\n"
                 "       png_measure rows MIN FILE...\n"
                 "       png_measure spot FILE MIN X0 Y0 X1 Y1 [AVOIDX AVOIDY]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const char* command = argv[1];
    Image a, b;
    if (std::strcmp(command, "diff") == 0 && (argc == 4 || argc == 5)) {
        if (!load(argv[2], a) || !load(argv[3], b)) return 1;
        return diff(a, b, argc == 5 ? std::atoi(argv[4]) : 48);
    }
    if (std::strcmp(command, "lit") == 0 && argc >= 8 && (argc - 4) % 4 == 0) {
        if (!load(argv[2], a)) return 1;
        return lit(a, std::atoi(argv[3]), (argc - 4) / 4, argv + 4);
    }
    if (std::strcmp(command, "rows") == 0 && argc >= 4) {
        for (int f = 3; f < argc; ++f) {
            if (!load(argv[f], a)) return 1;
            rows(a, std::atoi(argv[2]));
        }
        return 0;
    }
    if (std::strcmp(command, "spot") == 0 && (argc == 8 || argc == 10)) {
        if (!load(argv[2], a)) return 1;
        int area[4], avoid[2];
        for (int k = 0; k < 4; ++k) area[k] = std::atoi(argv[4 + k]);
        if (argc == 10) {
            avoid[0] = std::atoi(argv[8]);
            avoid[1] = std::atoi(argv[9]);
        }
        return spot(a, std::atoi(argv[3]), area, argc == 10 ? avoid : nullptr);
    }
    return usage();
}
