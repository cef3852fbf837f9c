// The ring textures are seen small and magnified with nearest filtering, so they are
// drawn bold: thick strokes, few colours, a soft halo for the glow.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/texture_painters.h"

namespace assetgen {

namespace {

const int kSize = 128;
const double kCentre = 64;

// One arc of a ring: from angle a0 to a1 (radians, clockwise from the top), radius r, width w.
void arc(Canvas& c, double a0, double a1, double r, double w, Rgba colour) {
    double o = r + w / 2 + 1;
    c.paint(colour, kCentre - o, kCentre - o, kCentre + o, kCentre + o, [&](double x, double y) {
        double dx = x - kCentre, dy = y - kCentre;
        double rho = std::hypot(dx, dy);
        double a = std::atan2(dx, -dy);  // 0 at the top, growing clockwise
        if (a < 0) a += 2 * M_PI;
        double mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
        double da = std::fabs(std::remainder(a - mid, 2 * M_PI)) - half;
        double radial = std::fabs(rho - r) - w / 2;
        return edgeCoverage(std::max(radial, da * rho));
    });
}

}  // namespace

Canvas idleRingFrame(int frame, int frameCount) {
    // One segment more lights up each frame until the ring is full; then it starts over.
    Canvas c(kSize, kSize);
    double charge = double(frame) / (frameCount - 1);
    c.halo(kCentre, kCentre, 44, 6, {0.3, 0.75, 1, 0.15 + 0.35 * charge});
    c.ring(kCentre, kCentre, 53, 2, {0.6, 0.85, 1, 0.45});
    const double step = 2 * M_PI / frameCount, gap = 0.07;
    for (int k = 0; k < frameCount; ++k) {
        Rgba colour;
        if (k > frame)
            colour = {0.2, 0.4, 0.6, 0.5};
        else if (k == frame)
            colour = {0.92, 1, 1, 1};
        else
            colour = {0.3, 0.8, 1, 0.55 + 0.45 * double(k) / std::max(frame, 1)};
        arc(c, k * step + gap, (k + 1) * step - gap, 44, 9, colour);
    }
    // The head of the charge gets a spark.
    double a = (frame + 0.5) * step;
    c.halo(kCentre + 44 * std::sin(a), kCentre - 44 * std::cos(a), 0, 5, {1, 1, 1, 0.8});
    c.disc(kCentre, kCentre, 8 + 10 * charge, {0.4, 0.85, 1, 0.2 + 0.4 * charge});
    c.ring(kCentre, kCentre, 8 + 10 * charge, 2, {0.8, 0.95, 1, 0.6});
    return c;
}

Canvas wandRing() {
    Canvas c(kSize, kSize);
    c.halo(kCentre, kCentre, 44, 7, {0.35, 0.6, 1, 0.35});
    c.ring(kCentre, kCentre, 44, 5, {0.6, 0.82, 1, 0.95});
    c.ring(kCentre, kCentre, 35, 1.5, {0.6, 0.82, 1, 0.4});
    c.ring(kCentre, kCentre, 53, 1.5, {0.6, 0.82, 1, 0.25});
    c.disc(kCentre, kCentre, 4, {0.7, 0.9, 1, 0.5});
    return c;
}

Canvas waitRing() {
    Canvas c(kSize, kSize);
    const Rgba gold{1, 0.72, 0.15, 1}, light{1, 0.95, 0.6, 1};
    c.halo(kCentre, kCentre, 40, 8, {1, 0.45, 0.05, 0.6});
    c.ring(kCentre, kCentre, 40, 13, {0, 0, 0, 0.55});  // dark rim: reads on any background
    c.ring(kCentre, kCentre, 40, 9, gold);
    c.ring(kCentre, kCentre, 40, 2.5, light);
    // Four arrowheads point at the centre: "here".
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2, s = std::sin(a), co = -std::cos(a);
        auto at = [&](double r, double side) {
            return std::pair<double, double>{kCentre + r * s + side * -co, kCentre + r * co + side * s};
        };
        auto [tx, ty] = at(49, 0);
        auto [lx, ly] = at(62, -8);
        auto [rx, ry] = at(62, 8);
        c.triangle(tx, ty, lx, ly, rx, ry, {0, 0, 0, 0.55});
        auto [tx2, ty2] = at(51, 0);
        auto [lx2, ly2] = at(60.5, -6);
        auto [rx2, ry2] = at(60.5, 6);
        c.triangle(tx2, ty2, lx2, ly2, rx2, ry2, gold);
    }
    c.ring(kCentre, kCentre, 17, 3, gold);
    c.disc(kCentre, kCentre, 7, light);
    return c;
}

}  // namespace assetgen
