// Two cartoon portraits on transparent backgrounds.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/texture_painters.h"

namespace assetgen {

namespace {

const int kSize = 128;
using Points = std::vector<std::pair<double, double>>;

// A shape given by a signed distance, filled with a colour that may vary per pixel.
void fill(Canvas& c, const std::function<double(double, double)>& distance,
          const std::function<Rgba(double, double)>& colour) {
    for (int j = 0; j < c.height(); ++j)
        for (int i = 0; i < c.width(); ++i) {
            double x = i + 0.5, y = j + 0.5;
            double k = edgeCoverage(distance(x, y));
            if (k > 0) c.blend(i, j, colour(x, y), k);
        }
}

Points arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 24) {
    Points p;
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (a1 - a0) * i / steps;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

// Light from the upper left: 1 at the lit side of a round shape, lower toward the far side.
double light(double x, double y, double cx, double cy, double r) {
    double nx = (x - cx) / r, ny = (y - cy) / r;
    return std::clamp(0.8 - 0.35 * (nx + ny), 0.45, 1.15);
}

Rgba shaded(Rgba c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Canvas smestorpPortrait() {
    // A smestorp: a mossy three-eyed blob with feelers, grinning.
    Canvas c(kSize, kSize);
    const double cx = 64, cy = 74;
    auto radius = [](double a) { return 42 + 4 * std::sin(3 * a + 0.4) + 3 * std::sin(5 * a + 1.3); };
    auto blob = [&](double grow) {
        return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius(std::atan2(y - cy, x - cx)) - grow; };
    };
    const Rgba outline{0.08, 0.14, 0.07, 1}, moss{0.42, 0.72, 0.3, 1}, bulb{1, 0.45, 0.65, 1};
    // Feelers behind the body.
    c.line(52, 40, 36, 10, 6, outline);
    c.line(76, 40, 94, 12, 6, outline);
    c.line(52, 40, 36, 10, 3, moss);
    c.line(76, 40, 94, 12, 3, moss);
    c.disc(36, 10, 7.5, outline);
    c.disc(94, 12, 7.5, outline);
    c.disc(36, 10, 5.5, bulb);
    c.disc(94, 12, 5.5, bulb);
    // Feet.
    c.disc(44, 116, 9, outline);
    c.disc(84, 116, 9, outline);
    c.disc(44, 116, 7, shaded(moss, 0.75));
    c.disc(84, 116, 7, shaded(moss, 0.75));
    fill(c, blob(2.5), [&](double, double) { return outline; });
    fill(c, blob(0), [&](double x, double y) { return shaded(moss, light(x, y, cx, cy, 44)); });
    // Darker spots.
    const double spots[][3] = {{30, 84, 5}, {96, 70, 4}, {88, 98, 6}, {36, 58, 3}, {70, 104, 3.5}};
    for (auto& s : spots) c.disc(s[0], s[1], s[2], {0.25, 0.5, 0.2, 0.8});
    // Eyes: two big, one small above.
    const double eyes[][3] = {{48, 64, 11}, {80, 62, 12}, {64, 44, 7}};
    for (auto& e : eyes) {
        c.disc(e[0], e[1], e[2] + 2, outline);
        c.disc(e[0], e[1], e[2], {1, 1, 0.95, 1});
        c.disc(e[0] + e[2] * 0.25, e[1] + e[2] * 0.2, e[2] * 0.5, {0.1, 0.05, 0.15, 1});
        c.disc(e[0] + e[2] * 0.05, e[1] - e[2] * 0.1, e[2] * 0.18, {1, 1, 1, 1});
    }
    // Grin with two teeth.
    Points mouth = arc(64, 78, 24, 16, 0.25, M_PI - 0.25);
    c.polyline(mouth, 5, outline);
    c.triangle(54, 92, 60, 92.5, 57, 99, {1, 1, 0.92, 1});
    c.triangle(70, 92.5, 76, 92, 73, 99, {1, 1, 0.92, 1});
    return c;
}

Canvas babyPortrait() {
    Canvas c(kSize, kSize);
    const double cx = 64, cy = 70, r = 46;
    const Rgba skin{1, 0.82, 0.68, 1}, line{0.55, 0.32, 0.24, 1}, hair{0.55, 0.35, 0.18, 1};
    // Ears.
    for (double side : {-1.0, 1.0}) {
        c.disc(cx + side * 45, cy + 2, 11, line);
        c.disc(cx + side * 45, cy + 2, 9, shaded(skin, 0.92));
        c.disc(cx + side * 46, cy + 2, 4.5, {0.95, 0.65, 0.55, 1});
    }
    fill(c, [&](double x, double y) { return std::hypot(x - cx, (y - cy) * 1.04) - r - 2.5; },
         [&](double, double) { return line; });
    fill(c, [&](double x, double y) { return std::hypot(x - cx, (y - cy) * 1.04) - r; },
         [&](double x, double y) { return shaded(skin, 0.25 + 0.75 * light(x, y, cx, cy, r)); });
    // A curl of hair on top.
    Points curl;
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0, a = -M_PI / 2 + t * 1.7 * M_PI, rad = 12 * (1 - 0.7 * t);
        curl.push_back({64 + rad * std::cos(a) - 2, 30 + 6 + rad * std::sin(a)});
    }
    c.polyline(curl, 4, hair);
    // Closed, content eyes and soft brows.
    for (double side : {-1.0, 1.0}) {
        c.polyline(arc(cx + side * 17, cy - 4, 9, 6, 0.15 * M_PI, 0.85 * M_PI), 3.2, line);
        c.polyline(arc(cx + side * 17, cy - 12, 10, 4, 1.15 * M_PI, 1.85 * M_PI), 2, withAlpha(hair, 0.5));
        c.halo(cx + side * 27, cy + 14, 0, 6, {1, 0.45, 0.45, 0.55});  // rosy cheeks
    }
    // Button nose and a small open mouth.
    c.polyline(arc(cx, cy + 9, 4, 3, 0.1 * M_PI, 0.9 * M_PI, 12), 2.2, line);
    c.disc(cx, cy + 24, 6.5, line);
    c.disc(cx, cy + 24, 4.8, {0.8, 0.3, 0.3, 1});
    c.disc(cx, cy + 26, 2.5, {0.95, 0.5, 0.5, 1});
    return c;
}

}  // namespace assetgen
