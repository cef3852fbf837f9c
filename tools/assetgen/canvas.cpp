/*
 * Every shape here becomes a coverage function over pixel centres; paint walks the shape's clipped
 * bounding box calling it, and blend composites the colour over each pixel with straight,
 * non-premultiplied alpha. edgeCoverage turns a signed distance into a one-pixel linear ramp,
 * which gives each shape its soft edge. polyline builds its own coverage mask before blending, and
 * the two exporters round channels to bytes, rgb8 first weighting colour by alpha.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

// d = -0.5 or further inside gives 1, a centre on the edge (d = 0) gives 0.5, and d = 0.5 or
// further outside gives 0.
double edgeCoverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

Rgba Canvas::get(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

void Canvas::set(int x, int y, Rgba c) { pixels_[size_t(y) * size_t(width_) + size_t(x)] = c; }

void Canvas::blend(int x, int y, Rgba c, double coverage) {
    // Coverage scales the source alpha; a zero or negative result leaves the pixel untouched.
    double a = std::clamp(c.a * coverage, 0.0, 1.0);
    if (a <= 0) return;
    Rgba& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    // The over rule on straight alpha: for half-transparent red (a 0.5) over opaque blue, outA =
    // 0.5 + 1 * 0.5 = 1 and the colour is (0.5, 0, 0.5).
    double outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    auto ch = [&](double s, double t) { return (s * a + t * d.a * (1 - a)) / outA; };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA};
}

void Canvas::paint(Rgba c, double x0, double y0, double x1, double y1,
                   const std::function<double(double, double)>& coverage) {
    // The box is widened to whole pixels and clipped to the canvas: x0 = 2.3, x1 = 5.2 visits
    // columns 2 to 5, and a box off the canvas visits nothing.
    int i0 = std::max(0, int(std::floor(x0))), i1 = std::min(width_, int(std::ceil(x1)));
    int j0 = std::max(0, int(std::floor(y0))), j1 = std::min(height_, int(std::ceil(y1)));
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            double k = coverage(i + 0.5, j + 0.5);
            if (k > 0) blend(i, j, c, k);
        }
}

void Canvas::disc(double cx, double cy, double r, Rgba c) {
    // The box reaches one pixel past the radius so that the soft edge, which extends half a pixel
    // outside, lies within it.
    paint(c, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
          [&](double x, double y) { return edgeCoverage(std::hypot(x - cx, y - cy) - r); });
}

void Canvas::ring(double cx, double cy, double r, double width, Rgba c) {
    // The ring's distance is the distance to its centre circle minus half the width, so the band
    // covers r ± width/2.
    double o = r + width / 2 + 1;
    paint(c, cx - o, cy - o, cx + o, cy + o, [&](double x, double y) {
        return edgeCoverage(std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2);
    });
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    double h = width / 2 + 1;
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    paint(c, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
          [&](double x, double y) {
              // t projects the pixel centre onto the segment and is clamped to its ends, giving
              // round caps; a zero-length segment becomes a disc at its start point.
              double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
              return edgeCoverage(std::hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2);
          });
}

void Canvas::polyline(const std::vector<std::pair<double, double>>& p, double width, Rgba c, bool closed) {
    // Segments are gathered into one coverage mask first, so a translucent colour does not
    // darken the joints where two segments overlap.
    if (p.size() < 2) return;
    double h = width / 2 + 1;
    double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
    for (auto [x, y] : p) {
        bx0 = std::min(bx0, x - h), by0 = std::min(by0, y - h);
        bx1 = std::max(bx1, x + h), by1 = std::max(by1, y + h);
    }
    int mi0 = std::max(0, int(std::floor(bx0))), mi1 = std::min(width_, int(std::ceil(bx1)));
    int mj0 = std::max(0, int(std::floor(by0))), mj1 = std::min(height_, int(std::ceil(by1)));
    if (mi0 >= mi1 || mj0 >= mj1) return;
    const int mw = mi1 - mi0;
    std::vector<double> mask(size_t(mw) * size_t(mj1 - mj0), 0.0);
    // A closed polyline gets one more segment, from the last point back to the first through the
    // modulo below.
    size_t n = closed ? p.size() : p.size() - 1;
    for (size_t s = 0; s < n; ++s) {
        auto [x0, y0] = p[s];
        auto [x1, y1] = p[(s + 1) % p.size()];
        double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        int i0 = std::max(mi0, int(std::floor(std::min(x0, x1) - h)));
        int i1 = std::min(mi1, int(std::ceil(std::max(x0, x1) + h)));
        int j0 = std::max(mj0, int(std::floor(std::min(y0, y1) - h)));
        int j1 = std::min(mj1, int(std::ceil(std::max(y0, y1) + h)));
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                double x = i + 0.5, y = j + 0.5;
                double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
                double k = edgeCoverage(std::hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2);
                double& m = mask[size_t(j - mj0) * size_t(mw) + size_t(i - mi0)];
                // Taking the maximum instead of blending each segment keeps an overlapping joint
                // at a single coverage.
                m = std::max(m, k);
            }
    }
    for (int j = mj0; j < mj1; ++j)
        for (int i = mi0; i < mi1; ++i) {
            double k = mask[size_t(j - mj0) * size_t(mw) + size_t(i - mi0)];
            if (k > 0) blend(i, j, c, k);
        }
}

void Canvas::rect(double x0, double y0, double x1, double y1, Rgba c) {
    paint(c, x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](double x, double y) {
        // The larger of the two outside distances, negative inside, keeps the corners square
        // instead of rounding them.
        double dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
        return edgeCoverage(std::max(dx, dy));
    });
}

void Canvas::triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgba c) {
    // Signed distance to a triangle: the largest of the three edge-line distances is good
    // enough for a one-pixel edge.
    double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // s makes the edge distances negative inside for either winding, so a triangle is drawn
    // whether its points run clockwise or counter-clockwise.
    double s = area < 0 ? -1 : 1;
    auto edge = [s](double px, double py, double qx, double qy, double x, double y) {
        double ex = qx - px, ey = qy - py, l = std::hypot(ex, ey);
        return -s * (ex * (y - py) - ey * (x - px)) / l;
    };
    paint(c, std::min({ax, bx, cx}) - 1, std::min({ay, by, cy}) - 1, std::max({ax, bx, cx}) + 1,
          std::max({ay, by, cy}) + 1, [&](double x, double y) {
              double d = std::max({edge(ax, ay, bx, by, x, y), edge(bx, by, cx, cy, x, y), edge(cx, cy, ax, ay, x, y)});
              return edgeCoverage(d);
          });
}

void Canvas::halo(double cx, double cy, double r, double sigma, Rgba c) {
    // The box reaches three sigma past the radius, where exp(-9) is about 0.0001, plus one pixel;
    // coverage is 1 on the circle and falls off on both sides.
    double o = r + 3 * sigma + 1;
    paint(c, cx - o, cy - o, cx + o, cy + o, [&](double x, double y) {
        double d = (std::hypot(x - cx, y - cy) - r) / sigma;
        return std::exp(-d * d);
    });
}

// f gets each pixel's coordinates and current value, and its result replaces that pixel, row by
// row from the top.
void Canvas::apply(const std::function<Rgba(int, int, Rgba)>& f) {
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i) set(i, j, f(i, j, get(i, j)));
}

namespace {
// Clamps to 0..1 and rounds to nearest, so 0.5 becomes 128.
uint8_t byte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        out.push_back(byte(p.r));
        out.push_back(byte(p.g));
        out.push_back(byte(p.b));
        out.push_back(byte(p.a));
    }
    return out;
}

std::vector<uint8_t> Canvas::rgb8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (const Rgba& p : pixels_) {
        // Opaque formats see the picture composited over black.
        out.push_back(byte(p.r * p.a));
        out.push_back(byte(p.g * p.a));
        out.push_back(byte(p.b * p.a));
    }
    return out;
}

}  // namespace assetgen
