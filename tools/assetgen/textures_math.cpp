// Twenty boards of formulas and diagrams in five looks (chalk, blueprint, paper, graph
// paper, terminal). A game maps them edge to edge onto cube faces, so every board fills
// its whole picture.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/noise2d.h"
#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/stroke_font.h"
#include "tools/assetgen/texture_painters.h"

namespace assetgen {

namespace {

const int kSize = 256;

// One look per entry: colours for the background, ink, accent and grid, plus the strength of the
// background noise.
struct Palette {
    Rgba background, ink, accent, grid;
    double grain;
};

// Chalk's grid alpha is 0, so grid draws nothing on chalk boards.
const Palette kPalettes[] = {
    {{0.13, 0.25, 0.2, 1}, {0.92, 0.94, 0.88, 1}, {1, 0.85, 0.4, 1}, {1, 1, 1, 0}, 0.05},         // chalk
    {{0.08, 0.22, 0.48, 1}, {0.9, 0.95, 1, 1}, {0.6, 0.85, 1, 1}, {1, 1, 1, 0.13}, 0.03},         // blueprint
    {{0.96, 0.94, 0.86, 1}, {0.1, 0.12, 0.3, 1}, {0.75, 0.15, 0.1, 1}, {0.3, 0.5, 0.8, 0.18}, 0.03},  // paper
    {{0.97, 0.98, 0.95, 1}, {0.1, 0.1, 0.1, 1}, {0.1, 0.5, 0.2, 1}, {0.2, 0.6, 0.3, 0.28}, 0.02},  // graph paper
    {{0.03, 0.05, 0.04, 1}, {0.4, 1, 0.5, 1}, {1, 0.8, 0.3, 1}, {0.4, 1, 0.5, 0.09}, 0.02},        // terminal
};

using Points = std::vector<std::pair<double, double>>;

// Holds the canvas, palette and one random stream seeded from frame × 7717, so a frame always
// redraws the same board. Changing the order of random draws changes every later choice.
struct Board {
    Canvas c{kSize, kSize};
    Palette p;
    Rng rng;
    Board(const Palette& palette, int frame) : p(palette), rng("math", uint64_t(frame) * 7717) {}

    void text(const std::string& s, double x, double baseline, double size, Rgba colour) {
        // Stroke width is size / 7 but at least 1.2. A 14 px text is drawn 2 px wide.
        drawStrokeText(c, s, x, baseline, size, std::max(1.2, size / 7), colour);
    }
    std::string digits(int n) {
        std::string s;
        // Appends n decimal digits taken from the board's stream.
        for (int i = 0; i < n; ++i) s += char('0' + rng.below(10));
        return s;
    }
    // A random formula such as "f(x)=S 3x2 + 1/n" with raised powers, stacked fractions and
    // limits on sums and integrals. Returns the x where it ends.
    double formula(double x, double baseline, double size, Rgba colour) {
        static const char* heads[] = {"f(x)", "y", "D", "a", "T", "k", "b(t)", "e"};
        // Each drawStrokeText call returns the x where its text ends, which becomes the next
        // start.
        x = drawStrokeText(c, heads[rng.below(8)], x, baseline, size, size / 7, colour);
        x = drawStrokeText(c, "=", x, baseline, size, size / 7, colour);
        // Tries two to four parts. The loop also stops once x comes within 2·size of the right
        // edge, about 228 px for size 14.
        int parts = 2 + rng.below(3);
        for (int i = 0; i < parts && x < kSize - 2 * size; ++i) {
            if (i > 0) x = drawStrokeText(c, rng.below(2) ? "+" : "-", x, baseline, size, size / 7, colour);
            x = part(x, baseline, size, colour);
        }
        return x;
    }
    double part(double x, double baseline, double size, Rgba colour) {
        // w is the stroke width and small is the size for raised and stacked text.
        double w = size / 7, small = size * 0.55;
        switch (rng.below(5)) {
            case 0: {  // coefficient, variable, power
                x = drawStrokeText(c, digits(1) + (rng.below(2) ? "x" : "n"), x, baseline, size, w, colour);
                // The exponent sits 0.6·size above the baseline, at the smaller size.
                return drawStrokeText(c, digits(1), x, baseline - size * 0.6, small, w * 0.8, colour);
            }
            case 1: {  // fraction
                std::string top = digits(1 + rng.below(2)), bottom = rng.below(2) ? "n" + digits(1) : "2P";
                double width = std::max(strokeTextWidth(top, small), strokeTextWidth(bottom, small));
                drawStrokeText(c, top, x + 2, baseline - size * 0.75, small, w * 0.8, colour);
                drawStrokeText(c, bottom, x + 2, baseline + size * 0.45, small, w * 0.8, colour);
                // The bar sits 0.5·size above the baseline. It spans the wider of the numerator
                // and denominator plus 2 px.
                c.line(x, baseline - size * 0.5, x + width + 2, baseline - size * 0.5, w, colour);
                return x + width + size * 0.4;
            }
            case 2: {  // sum or integral with limits
                bool sum = rng.below(2);
                double x0 = x;
                // The operator is drawn 1.2 times taller. The lower limit goes below its start and
                // the upper limit above.
                x = drawStrokeText(c, sum ? "S" : "I", x, baseline, size * 1.2, w, colour);
                drawStrokeText(c, sum ? "n=0" : "0", x0, baseline + size * 0.7, small * 0.8, w * 0.7, colour);
                drawStrokeText(c, sum ? "Q" : "P", x0 + size * 0.2, baseline - size * 1.35, small * 0.8, w * 0.7, colour);
                return drawStrokeText(c, sum ? "ax" : "f(t)dt", x, baseline, size, w, colour);
            }
            case 3: {  // root
                double x0 = x;
                x = drawStrokeText(c, "R", x, baseline, size, w, colour);
                // The radicand starts 0.2·size back so it overlaps the sign. The overline runs
                // from the sign's shoulder to the radicand's end.
                double end = drawStrokeText(c, digits(1) + "x", x - size * 0.2, baseline, size, w, colour);
                c.line(x0 + size * 0.85, baseline - size * 7 / 6, end, baseline - size * 7 / 6, w, colour);
                return end;
            }
            default:  // a bracketed product
                return drawStrokeText(c, "(" + digits(1) + "+k)(" + "x-" + digits(1) + ")", x, baseline, size, w, colour);
        }
    }
    void grid(double step) {
        // Returns early when the palette grid is transparent.
        if (p.grid.a <= 0) return;
        // With step 16 this draws 15 lines each way, at 16 to 240 px.
        for (double t = step; t < kSize; t += step) {
            c.line(t, 0, t, kSize, 1, p.grid);
            c.line(0, t, kSize, t, 1, p.grid);
        }
    }
    // Axes through (ox, oy) with ticks every step pixels and arrowheads.
    void axes(double ox, double oy, double step, Rgba colour) {
        // The axes run nearly edge to edge, with arrowheads at the right and top. Ticks stop short
        // of the arrowheads.
        c.line(8, oy, kSize - 10, oy, 2, colour);
        c.line(ox, kSize - 8, ox, 10, 2, colour);
        c.triangle(kSize - 4, oy, kSize - 13, oy - 4, kSize - 13, oy + 4, colour);
        c.triangle(ox, 4, ox - 4, 13, ox + 4, 13, colour);
        for (double t = ox + step; t < kSize - 16; t += step) c.line(t, oy - 3, t, oy + 3, 1.5, colour);
        for (double t = ox - step; t > 10; t -= step) c.line(t, oy - 3, t, oy + 3, 1.5, colour);
        for (double t = oy + step; t < kSize - 10; t += step) c.line(ox - 3, t, ox + 3, t, 1.5, colour);
        for (double t = oy - step; t > 16; t -= step) c.line(ox - 3, t, ox + 3, t, 1.5, colour);
    }
    // A curve of a function on pixel coordinates.
    void plot(const std::function<double(double)>& f, double x0, double x1, double width, Rgba colour) {
        Points pts;
        // Samples every 1.5 px and keeps only points within 50 px of the canvas, so very large
        // values never reach the polyline.
        for (double x = x0; x <= x1; x += 1.5) {
            double y = f(x);
            if (y > -50 && y < kSize + 50) pts.push_back({x, y});
        }
        c.polyline(pts, width, colour);
    }
    void curve(const std::function<std::pair<double, double>(double)>& f, double t0, double t1, int steps,
               double width, Rgba colour) {
        Points pts;
        // Produces steps + 1 points, so both ends t0 and t1 are included.
        for (int i = 0; i <= steps; ++i) pts.push_back(f(t0 + (t1 - t0) * i / steps));
        c.polyline(pts, width, colour);
    }
};

void functionPlot(Board& b) {
    b.grid(16);
    // The origin is (48, 160). Canvas y grows downward, so the curves subtract from 160 to rise.
    b.axes(48, 160, 16, b.p.ink);
    // Uses 22 px per radian and a 60 px amplitude.
    b.plot([](double x) { return 160 - 60 * std::sin((x - 48) / 22.0); }, 10, 246, 2.5, b.p.accent);
    b.plot([](double x) { return 160 - 80 * std::exp(-(x - 48) / 90.0) * std::cos((x - 48) / 12.0); }, 48, 246, 2, b.p.ink);
    b.formula(60, 230, 14, b.p.ink);
    b.text("y=e-x", 150, 34, 12, b.p.accent);
}

void polarRose(Board& b) {
    b.grid(32);
    // The petal parameter k comes from 3 + below(4) and appears in the caption.
    int k = 3 + b.rng.below(4);
    // Guide rings at radii 30, 70 and 110 px.
    for (double r = 30; r <= 110; r += 40) b.c.ring(128, 128, r, 1, withAlpha(b.p.ink, 0.35));
    // Twelve spokes, 30° apart.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        b.c.line(128, 128, 128 + 118 * std::cos(a), 128 + 118 * std::sin(a), 1, withAlpha(b.p.ink, 0.3));
    }
    b.curve([k](double t) {
        double r = 100 * std::cos(k * t);
        return std::pair<double, double>{128 + r * std::cos(t), 128 + r * std::sin(t)};
    }, 0, 2 * M_PI, 720, 2.5, b.p.accent);
    b.text("r=cos" + std::to_string(k) + "T", 12, 244, 13, b.p.ink);
}

void lissajous(Board& b) {
    b.grid(16);
    // fy is always one above fx, which gives the closed knot-like Lissajous figure.
    int fx = 2 + b.rng.below(4), fy = fx + 1;
    b.curve([fx, fy](double t) {
        return std::pair<double, double>{128 + 100 * std::sin(fx * t + 0.5), 120 + 90 * std::sin(fy * t)};
    }, 0, 2 * M_PI, 1200, 2, b.p.accent);
    b.text("x=sin" + std::to_string(fx) + "t", 14, 240, 11, b.p.ink);
    b.text("y=sin" + std::to_string(fy) + "t", 140, 240, 11, b.p.ink);
}

void formulaPage(Board& b) {
    b.grid(24);
    for (int line = 0; line < 6; ++line) b.formula(10 + b.rng.below(20), 34 + line * 40, 15, line % 3 == 1 ? b.p.accent : b.p.ink);
}

void triangleConstruction(Board& b) {
    b.grid(32);
    const double cx = 128, cy = 124, r = 96;
    b.c.ring(cx, cy, r, 2, b.p.ink);
    // Near −90°, 30° and 150° (with y downward, top, lower right, lower left), each jittered by up
    // to 0.3 rad.
    double a[3] = {-M_PI / 2 + b.rng.range(-0.3, 0.3), M_PI / 6 + b.rng.range(-0.3, 0.3), 5 * M_PI / 6 + b.rng.range(-0.3, 0.3)};
    Points v;
    for (double t : a) v.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    b.c.polyline(v, 2.5, b.p.accent, true);
    for (int i = 0; i < 3; ++i) {
        auto [x0, y0] = v[size_t(i)];
        auto [x1, y1] = v[size_t((i + 1) % 3)];
        // A spoke from the centre to each side's midpoint, a dot on each corner and a ring round
        // it.
        b.c.line(cx, cy, (x0 + x1) / 2, (y0 + y1) / 2, 1.5, withAlpha(b.p.ink, 0.6));
        b.c.disc(x0, y0, 4, b.p.ink);
        b.c.ring(x0, y0, 14, 1.5, withAlpha(b.p.accent, 0.7));
    }
    b.c.disc(cx, cy, 3, b.p.ink);
    b.text("a", v[0].first + 8, v[0].second + 4, 10, b.p.ink);
    b.text("b", v[1].first + 6, v[1].second + 10, 10, b.p.ink);
    b.text("A", v[2].first - 18, v[2].second + 10, 10, b.p.ink);
    b.text("a+b+A=P", 140, 248, 11, b.p.ink);
}

void goldenSpiral(Board& b) {
    // Squares of Fibonacci sides packed in a spiral, with the quarter arcs through them.
    const double unit = 6;
    double x = 124, y = 120;
    int f0 = 1, f1 = 1;
    int dir = 0;
    // The bounding box starts as the first square.
    double minX = x, minY = y, maxX = x + unit, maxY = y + unit;
    // Nine squares with sides f0·6: 6, 6, 12, 18, 30, 48, 78, 126 and 204 px.
    for (int i = 0; i < 9; ++i) {
        double s = f0 * unit;
        double sx = 0, sy = 0;
        // Place the next square on the side given by dir around the bounding box so far.
        switch (dir) {
            case 0: sx = maxX; sy = maxY - s; break;
            case 1: sx = maxX - s; sy = minY - s; break;
            case 2: sx = minX - s; sy = minY; break;
            default: sx = minX; sy = maxY; break;
        }
        // The first square ignores dir and sits at the start point. Later squares stack against
        // the box's right, top, left and bottom in turn.
        if (i == 0) sx = x, sy = y;
        b.c.rect(sx, sy, sx + s, sy + s, withAlpha(b.p.accent, 0.06 + 0.02 * (i % 3)));
        b.c.polyline({{sx, sy}, {sx + s, sy}, {sx + s, sy + s}, {sx, sy + s}}, 1.5, b.p.ink, true);
        // Quarter arc centred on the square's inner corner.
        double ccx = 0, ccy = 0, start = 0;
        switch (dir) {
            // Each arc is centred on the corner that faces the earlier squares, so consecutive
            // arcs join into one spiral.
            case 0: ccx = sx; ccy = sy; start = 0; break;
            case 1: ccx = sx; ccy = sy + s; start = -M_PI / 2; break;
            case 2: ccx = sx + s; ccy = sy + s; start = M_PI; break;
            default: ccx = sx + s; ccy = sy; start = M_PI / 2; break;
        }
        b.curve([&](double t) { return std::pair<double, double>{ccx + s * std::cos(t), ccy + s * std::sin(t)}; },
                start, start + M_PI / 2, 40, 2.5, b.p.accent);
        // Only squares over 20 px, from side 30 up, get their Fibonacci number. The text is capped
        // at 14 px.
        if (s > 20) b.text(std::to_string(f0), sx + s / 2 - 4, sy + s / 2 + 5, std::min(14.0, s / 3), b.p.ink);
        minX = std::min(minX, sx), minY = std::min(minY, sy);
        maxX = std::max(maxX, sx + s), maxY = std::max(maxY, sy + s);
        int f2 = f0 + f1;
        f0 = f1, f1 = f2;
        dir = (dir + 1) % 4;
    }
}

void matrixEquation(Board& b) {
    b.grid(16);
    // Draws a pair of square brackets with 6 px returns.
    auto bracket = [&](double x0, double y0, double w, double h) {
        b.c.polyline({{x0 + 6, y0}, {x0, y0}, {x0, y0 + h}, {x0 + 6, y0 + h}}, 2.5, b.p.ink);
        b.c.polyline({{x0 + w - 6, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0 + w - 6, y0 + h}}, 2.5, b.p.ink);
    };
    bracket(10, 60, 120, 120);
    // A 3 × 3 grid of digits with the diagonal in the accent colour.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            b.text(b.digits(1), 22 + k * 38, 96 + r * 36, 18, r == k ? b.p.accent : b.p.ink);
    bracket(140, 60, 30, 120);
    b.text("x", 149, 96, 14, b.p.ink);
    b.text("y", 149, 132, 14, b.p.ink);
    b.text("k", 149, 168, 14, b.p.ink);
    b.text("=", 178, 128, 14, b.p.ink);
    bracket(204, 60, 44, 120);
    for (int r = 0; r < 3; ++r) b.text(b.digits(2), 210, 96 + r * 36, 12, b.p.ink);
    b.text("D=" + b.digits(3), 20, 230, 16, b.p.accent);
}

void network(Board& b) {
    Points nodes;
    // Eleven random nodes, kept 30 px from the edges.
    for (int i = 0; i < 11; ++i) nodes.push_back({b.rng.range(30, 226), b.rng.range(30, 226)});
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            double d = std::hypot(nodes[i].first - nodes[j].first, nodes[i].second - nodes[j].second);
            // Links every pair of nodes closer than 95 px.
            if (d < 95) b.c.line(nodes[i].first, nodes[i].second, nodes[j].first, nodes[j].second, 2, withAlpha(b.p.ink, 0.8));
        }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The background disc covers the ends of the edge lines before the ring and label are
        // drawn. Labels use i % 10, so node 10 shows 0.
        b.c.disc(nodes[i].first, nodes[i].second, 12, b.p.background);
        b.c.ring(nodes[i].first, nodes[i].second, 12, 2.5, i % 4 == 0 ? b.p.accent : b.p.ink);
        b.text(std::to_string(i % 10), nodes[i].first - 4, nodes[i].second + 6, 11, b.p.ink);
    }
}

void unitCircle(Board& b) {
    b.grid(16);
    const double cx = 120, cy = 132, r = 90;
    b.axes(cx, cy, 30, withAlpha(b.p.ink, 0.8));
    b.c.ring(cx, cy, r, 2.5, b.p.ink);
    double a = b.rng.range(0.5, 1.1);
    // The minus on sin turns the angle, between 0.5 and 1.1 rad, upward on a y-down canvas.
    double px = cx + r * std::cos(a), py = cy - r * std::sin(a);
    b.c.line(cx, cy, px, py, 2.5, b.p.accent);
    // The drop to the x-axis shows the sine. The fainter line to the y-axis shows the cosine.
    b.c.line(px, py, px, cy, 2, b.p.accent);
    b.c.line(px, py, cx, py, 1.5, withAlpha(b.p.ink, 0.6));
    b.curve([&](double t) { return std::pair<double, double>{cx + 24 * std::cos(t), cy - 24 * std::sin(t)}; }, 0, a, 20, 2, b.p.accent);
    b.c.disc(px, py, 4, b.p.accent);
    b.text("T", cx + 28, cy - 6, 10, b.p.ink);
    b.text("sinT", 150, 246, 11, b.p.ink);
    b.text("cosT", 20, 246, 11, b.p.ink);
}

void fourierSeries(Board& b) {
    b.grid(16);
    b.axes(16, 128, 32, withAlpha(b.p.ink, 0.7));
    for (int terms = 1; terms <= 3; ++terms) {
        // Terms 1, 2 and 3 give n = 1, 3 and 11. Each curve sums sin(kt)/k over odd k up to n, at
        // 40 px per radian.
        int n = terms * 2 - 1 + (terms == 3 ? 6 : 0);
        b.plot([n](double x) {
            double t = (x - 16) / 40.0, s = 0;
            for (int k = 1; k <= n; k += 2) s += std::sin(k * t) / k;
            return 128 - 70 * s;
        }, 16, 246, terms == 3 ? 2.5 : 1.5, terms == 3 ? b.p.accent : withAlpha(b.p.ink, 0.8));
    }
    b.text("S", 20, 40, 16, b.p.ink);
    b.text("sin(2n+1)x", 44, 34, 11, b.p.ink);
    b.c.line(44, 40, 150, 40, 1.5, b.p.ink);
    b.text("2n+1", 80, 56, 11, b.p.ink);
}

void sierpinski(Board& b) {
    std::function<void(double, double, double, double, double, double, int)> tri =
        [&](double ax, double ay, double bx, double by, double cx, double cy, int depth) {
            if (depth == 0) {
                b.c.triangle(ax, ay, bx, by, cx, cy, depth % 2 ? b.p.ink : b.p.accent);
                return;
            }
            double abx = (ax + bx) / 2, aby = (ay + by) / 2, bcx = (bx + cx) / 2, bcy = (by + cy) / 2;
            double cax = (cx + ax) / 2, cay = (cy + ay) / 2;
            tri(ax, ay, abx, aby, cax, cay, depth - 1);
            tri(abx, aby, bx, by, bcx, bcy, depth - 1);
            tri(cax, cay, bcx, bcy, cx, cy, depth - 1);
        };
    tri(128, 14, 246, 218, 10, 218, 5);
    b.c.polyline({{128, 14}, {246, 218}, {10, 218}}, 1.5, b.p.ink, true);
    b.text("3n", 20, 248, 12, b.p.ink);
    b.text("(3/4)n", 150, 248, 12, b.p.ink);
}

void conics(Board& b) {
    b.grid(16);
    b.axes(128, 128, 16, withAlpha(b.p.ink, 0.7));
    for (int k = 1; k <= 4; ++k) {
        // a is 0.004, 0.016, 0.036 and 0.064. The narrowest parabola, at k = 4, is drawn in the
        // accent colour.
        double a = 0.004 * k * k;
        b.plot([a](double x) { return 128 - a * (x - 128) * (x - 128); }, 8, 248, 2, k == 4 ? b.p.accent : b.p.ink);
    }
    b.curve([](double t) { return std::pair<double, double>{128 + 100 * std::cos(t), 128 + 50 * std::sin(t)}; }, 0, 2 * M_PI, 200, 2, b.p.accent);
    b.text("x2/a2+y2/b2=1", 12, 244, 11, b.p.ink);
}

void vectorField(Board& b) {
    b.grid(32);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            double x = 16 + i * 32, y = 16 + j * 32;
            // The offset from the centre, turned 90°, so the arrows circle the middle.
            double dx = -(y - 128), dy = (x - 128);
            double l = std::hypot(dx, dy) + 1e-9;
            // Arrows grow with distance. At (16, 16), l ≈ 158.4 and len ≈ 17.9 px.
            double len = 10 + 0.05 * l;
            double ux = dx / l, uy = dy / l;
            double ex = x + ux * len, ey = y + uy * len;
            // The shaft starts 0.3·len behind the sample point.
            b.c.line(x - ux * len * 0.3, y - uy * len * 0.3, ex, ey, 1.8, b.p.ink);
            // The head's tip is 4 px past the shaft end. Its base corners lie 3.5 px to each side.
            b.c.triangle(ex + ux * 4, ey + uy * 4, ex - uy * 3.5, ey + ux * 3.5, ex + uy * 3.5, ey - ux * 3.5, b.p.accent);
        }
}

void bellCurve(Board& b) {
    b.grid(16);
    b.c.line(8, 220, 248, 220, 2, b.p.ink);
    for (int i = 0; i < 15; ++i) {
        // Fifteen bars, 15.5 px apart and 13 px wide.
        double x = 16 + i * 15.5;
        double g = std::exp(-std::pow((x + 7 - 128) / 45.0, 2));
        // Each bar is the Gaussian at its centre (x + 7) times a random factor from 0.85 to 1.15.
        double h = 170 * g * (0.85 + 0.3 * b.rng.uniform());
        b.c.rect(x + 1, 220 - h, x + 14, 220, withAlpha(b.p.accent, 0.45));
        b.c.polyline({{x + 1, 220}, {x + 1, 220 - h}, {x + 14, 220 - h}, {x + 14, 220}}, 1.2, b.p.accent);
    }
    b.plot([](double x) { return 220 - 170 * std::exp(-std::pow((x - 128) / 45.0, 2)); }, 8, 248, 2.5, b.p.ink);
    b.text("e-x2", 170, 40, 12, b.p.ink);
    b.text("A=" + b.digits(2), 14, 40, 12, b.p.ink);
}

void binaryTree(Board& b) {
    std::function<void(double, double, double, int)> node = [&](double x, double y, double spread, int depth) {
        // Radii 12, 10.4, 8.8, 7.2 and 5.6 for depths 0 to 4.
        const double radius = 12 - 1.6 * depth;
        // Children sit 50 px lower and the spread halves at each level: 60, 30, 15, 7.5. That
        // makes 31 nodes in all.
        if (depth < 4) {
            for (double s : {-1.0, 1.0}) {
                b.c.line(x, y, x + s * spread, y + 50, 2, b.p.ink);
                node(x + s * spread, y + 50, spread / 2, depth + 1);
            }
        }
        // Drawn after the child edges, the disc covers their ends.
        b.c.disc(x, y, radius, b.p.background);
        b.c.ring(x, y, radius, 2, depth == 0 ? b.p.accent : b.p.ink);
        b.text(b.digits(1), x - radius * 0.35, y + radius * 0.45, radius * 0.9, b.p.ink);
    };
    node(128, 22, 60, 0);
    b.text("2n-1", 10, 248, 11, b.p.accent);
}

void areaUnderCurve(Board& b) {
    b.grid(16);
    b.axes(24, 200, 16, withAlpha(b.p.ink, 0.8));
    // f returns a canvas y. The axis is at y = 200, so larger curve values sit higher on the
    // board.
    auto f = [](double x) { return 200 - (40 + 60 * std::sin((x - 24) / 40.0) + 0.002 * (x - 24) * (x - 24)); };
    // The coverage lambda is 1 below the curve. Between x = 70 and 190, only the area between the
    // curve and the axis is tinted.
    b.c.paint(withAlpha(b.p.accent, 0.35), 70, 0, 190, 200, [&](double x, double y) { return y > f(x) ? 1.0 : 0.0; });
    b.plot(f, 24, 240, 2.5, b.p.ink);
    b.c.line(70, 200, 70, f(70), 1.5, b.p.accent);
    b.c.line(190, 200, 190, f(190), 1.5, b.p.accent);
    b.text("a", 66, 218, 10, b.p.ink);
    b.text("b", 186, 218, 10, b.p.ink);
    b.formula(14, 244, 11, b.p.ink);
    b.text("I", 30, 40, 18, b.p.ink);
    b.text("f(x)dx", 48, 36, 12, b.p.ink);
}

void pythagoras(Board& b) {
    b.grid(16);
    const Points tri{{88, 170}, {168, 170}, {88, 110}};  // right angle at the first corner
    // The square on each side, built on the side's outer face (away from the third corner).
    for (int i = 0; i < 3; ++i) {
        auto [x0, y0] = tri[size_t(i)];
        auto [x1, y1] = tri[size_t((i + 1) % 3)];
        auto [x2, y2] = tri[size_t((i + 2) % 3)];
        // (y1 − y0, x0 − x1) is perpendicular to the side and as long as it.
        double nx = y1 - y0, ny = x0 - x1;
        // For the first side, n = (0, −80) and the third corner gives a dot product of (−80)(−60)
        // = 4800 > 0, so n flips to (0, 80) and that square hangs below.
        if (nx * (x2 - x0) + ny * (y2 - y0) > 0) nx = -nx, ny = -ny;
        Points q{{x0, y0}, {x1, y1}, {x1 + nx, y1 + ny}, {x0 + nx, y0 + ny}};
        // The hypotenuse's square is drawn in the accent colour.
        Rgba colour = i == 1 ? b.p.accent : b.p.ink;
        // Two triangles fill the square, then its outline is drawn.
        b.c.triangle(q[0].first, q[0].second, q[1].first, q[1].second, q[2].first, q[2].second, withAlpha(colour, 0.22));
        b.c.triangle(q[0].first, q[0].second, q[2].first, q[2].second, q[3].first, q[3].second, withAlpha(colour, 0.22));
        b.c.polyline(q, 2, colour, true);
    }
    b.c.polyline(tri, 2.5, b.p.ink, true);
    // The right-angle mark.
    b.c.polyline({{98, 170}, {98, 160}, {88, 160}}, 1.5, b.p.ink);
    b.text("a2+b2=", 12, 246, 13, b.p.ink);
    b.text("c2", 100, 246, 13, b.p.accent);
}

void mandelbrot(Board& b) {
    b.c.apply([&](int i, int j, Rgba bg) {
        // The 256 px side covers real parts −2.1 to 0.8 and imaginary parts −1.45 to 1.45.
        double cr = -2.1 + 2.9 * (i + 0.5) / kSize, ci = -1.45 + 2.9 * (j + 0.5) / kSize;
        double zr = 0, zi = 0;
        int n = 0;
        // Stops when |z|² reaches 4 or after 60 iterations.
        while (n < 60 && zr * zr + zi * zi < 4) {
            double t = zr * zr - zi * zi + cr;
            zi = 2 * zr * zi + ci;
            zr = t;
            ++n;
        }
        if (n == 60) return b.p.ink;
        // Pixels that escape blend toward the accent as the count rises, capped at 80% from n =
        // 18.
        return mix(bg, b.p.accent, std::min(1.0, n / 18.0) * 0.8);
    });
    b.text("z=z2+c", 10, 246, 12, b.p.ink);
}

void pascalTriangle(Board& b) {
    b.grid(16);
    for (int row = 0; row < 9; ++row) {
        // v steps through C(row, k) with v·(row − k)/(k + 1). Row 4 gives 1, 4, 6, 4, 1, and every
        // division is exact.
        long v = 1;
        for (int k = 0; k <= row; ++k) {
            std::string s = std::to_string(v);
            double size = 10;
            // Entries are 26 px apart and each row is centred on x = 128, with each number shifted
            // left by half its width.
            double x = 128 + (k - row / 2.0) * 26 - strokeTextWidth(s, size) / 2;
            // Odd entries use the accent colour.
            b.text(s, x, 26 + row * 26, size, (v % 2) ? b.p.accent : b.p.ink);
            v = v * (row - k) / (k + 1);
        }
    }
    b.text("(a+b)n", 14, 248, 12, b.p.ink);
}

void vennDiagram(Board& b) {
    const double r = 62;
    const std::pair<double, double> c[3] = {{100, 96}, {156, 96}, {128, 146}};
    // All fills are drawn before any outline, so the rings show over the overlapping translucent
    // discs.
    for (auto [x, y] : c) b.c.disc(x, y, r, withAlpha(b.p.accent, 0.18));
    for (auto [x, y] : c) b.c.ring(x, y, r, 2.5, b.p.ink);
    b.text("A", 54, 74, 14, b.p.ink);
    b.text("b", 190, 74, 14, b.p.ink);
    b.text("k", 124, 226, 14, b.p.ink);
    b.text("n=" + b.digits(2), 176, 246, 10, b.p.ink);
}

}  // namespace

Canvas mathBoard(int frame) {
    static void (*const kinds[])(Board&) = {
        functionPlot, polarRose, lissajous, formulaPage, triangleConstruction, goldenSpiral, matrixEquation,
        network, unitCircle, fourierSeries, sierpinski, conics, vectorField, bellCurve, binaryTree,
        areaUnderCurve, pythagoras, mandelbrot, pascalTriangle, vennDiagram,
    };
    // Twenty kinds of board.
    const int kinds_count = int(sizeof kinds / sizeof kinds[0]);
    // The palette cycles every 5 frames and the kind every 20. Frame 20 repeats frame 0's look and
    // kind, but the Rng seed changes its random details.
    Board b(kPalettes[frame % 5], frame);
    // Background with a little grain (chalk dust, paper fibre, screen noise).
    TileNoise grain("math grain", 64);
    // The grain fills every pixel with alpha 1 before the board draws. For chalk the colour varies
    // by up to 0.05 times the noise.
    b.c.apply([&](int i, int j, Rgba) {
        double n = grain.fbm((i + 0.5) / kSize, (j + 0.5) / kSize, 3);
        Rgba bg = b.p.background;
        return Rgba{bg.r + b.p.grain * n, bg.g + b.p.grain * n, bg.b + b.p.grain * n, 1};
    });
    kinds[frame % kinds_count](b);
    return b.c;
}

}  // namespace assetgen
