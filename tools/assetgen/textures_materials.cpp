// Material swatches: bricks, wood, marble and the like, each tiling seamlessly because all
// noise and cell patterns repeat with the picture.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise2d.h"
#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/texture_painters.h"

namespace assetgen {

namespace {

// Used both as the canvas side and to turn distances in [0, 1) texture space into pixels.
const int kSize = 256;

Rgba rgb(double r, double g, double b) { return {r, g, b, 1}; }
Rgba scale(Rgba c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
double fract(double x) { return x - std::floor(x); }
// a may exceed b. The ramp then runs backwards, falling from 1 to 0 as x rises, as lava and the
// rivets use.
double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Runs f(u, v) for every pixel centre, u and v in [0, 1).
Canvas shade(const std::function<Rgba(double, double)>& f) {
    Canvas c(kSize, kSize);
    // Pixel 0 maps to 0.5/256 ≈ 0.002 and pixel 255 to ≈ 0.998.
    c.apply([&](int i, int j, Rgba) { return f((i + 0.5) / kSize, (j + 0.5) / kSize); });
    return c;
}

Canvas bricks() {
    TileNoise n("bricks", 8);
    Rng rng("brick colours");
    double tint[64];
    // Sixty-four tints are filled, but only the 32 bricks (8 rows × 4 columns) pick one.
    for (double& t : tint) t = rng.range(0.8, 1.15);
    return shade([&](double u, double v) {
        const int rows = 8, cols = 4;
        double y = v * rows;
        int row = int(y);
        // Odd rows are shifted half a brick for the staggered bond.
        double x = u * cols + (row % 2) * 0.5;
        int col = int(std::floor(x));
        double fx = fract(x), fy = fract(y);
        // A brick is 64 px wide and 32 px tall. At fx = 0.02 the joint is 1.28 px away, below 1.5,
        // so the pixel is pure mortar.
        double mortar = std::min({fx, 1 - fx}) * kSize / cols;  // pixels to the nearest joint
        mortar = std::min({mortar, fy * kSize / rows, (1 - fy) * kSize / rows});
        double grit = n.fbm(u, v, 5);
        // On shifted rows col can reach 4. The modulo wraps it to column 0, so the half-brick at
        // the right edge gets the tint of its left-edge half.
        Rgba brick = scale(rgb(0.62, 0.27, 0.18), tint[(row * cols + ((col % cols) + cols) % cols) % 64] + 0.25 * grit);
        Rgba mortarColour = scale(rgb(0.72, 0.7, 0.64), 0.9 + 0.2 * grit);
        return mix(mortarColour, brick, smoothstep(1.5, 3.0, mortar));
    });
}

Canvas woodPlanks() {
    TileNoise n("wood", 4);
    return shade([&](double u, double v) {
        const int planks = 4;
        double x = u * planks;
        int plank = int(x);
        // Offsetting each plank by 1.7 keeps neighbouring planks' grain from lining up. The noise
        // bends the lines.
        double grain = v * 6 + plank * 1.7 + 1.5 * n.fbm(u, v, 4);
        // rings lies in [0, 1]. Cubing it in the mix keeps most of the plank light and the dark
        // rings thin.
        double rings = 0.5 + 0.5 * std::sin(grain * 2 * M_PI * 3 + 4 * n.value(u * 2, v, 2));
        Rgba c = mix(rgb(0.55, 0.34, 0.17), rgb(0.36, 0.2, 0.09), std::pow(rings, 3));
        double gap = std::min(fract(x), 1 - fract(x)) * kSize / planks;
        // Per-plank brightness from (plank·37) % 5: planks 0 to 3 give 0, 2, 4 and 1, that is +0,
        // +0.032, +0.064 and +0.016.
        c = scale(c, 0.9 + 0.1 * n.fbm(u * 1, v, 5) + 0.08 * ((plank * 37) % 5) / 5.0);
        // The dark gap fades into the plank between 0.5 and 2 px from each 64 px plank edge.
        return mix(rgb(0.12, 0.07, 0.03), c, smoothstep(0.5, 2.0, gap));
    });
}

Canvas marble() {
    TileNoise n("marble", 4);
    return shade([&](double u, double v) {
        // Across the tile u + v grows by 1, so t grows by 4 (two whole periods of sin(tπ)) and the
        // bands meet at the seams.
        double t = (u + v) * 4 + 3.0 * n.fbm(u, v, 6);
        // The 0.3 power lifts most of |sin| toward 1, leaving dark veins only where the sine nears
        // zero.
        double vein = std::pow(std::fabs(std::sin(t * M_PI)), 0.3);
        Rgba c = mix(rgb(0.35, 0.36, 0.4), rgb(0.93, 0.92, 0.9), vein);
        return scale(c, 0.95 + 0.08 * n.fbm(u, v, 3));
    });
}

Canvas cobbles() {
    TileCells cells("cobbles", 6);
    TileNoise n("cobble grit", 16);
    return shade([&](double u, double v) {
        auto h = cells.at(u, v);
        // The gap between the nearest and second-nearest distances, in pixels. It is near zero on
        // a border between cells.
        double edge = (h.second - h.nearest) * kSize;
        // (id·7919) % 13 lies in 0 to 12, so tone runs from 0.75 to 1.0 per stone.
        double tone = 0.75 + 0.25 * ((h.id * 7919) % 13) / 12.0;
        Rgba stone = scale(rgb(0.52, 0.5, 0.47), tone + 0.12 * n.fbm(u, v, 4));
        // At nearest = 0.1 the factor is 1.1 − 0.36 = 0.74.
        stone = scale(stone, 1.1 - 0.6 * h.nearest * 6);  // domed: darker toward the rim
        return mix(rgb(0.15, 0.14, 0.12), stone, smoothstep(1, 5, edge));
    });
}

Canvas grass() {
    TileNoise n("grass", 32);
    Rng rng("blades");
    Canvas c = shade([&](double u, double v) {
        double k = n.fbm(u, v, 4);
        return mix(rgb(0.16, 0.35, 0.08), rgb(0.32, 0.55, 0.15), 0.5 + 0.5 * k);
    });
    // The blades come from a fixed seed and are drawn over the shaded base.
    for (int i = 0; i < 700; ++i) {
        double x = rng.range(0, kSize), y = rng.range(0, kSize), len = rng.range(6, 16), lean = rng.range(-4, 4);
        Rgba blade = mix(rgb(0.2, 0.45, 0.1), rgb(0.55, 0.75, 0.3), rng.uniform());
        // Each blade grows upward by len from (x, y) and leans sideways by up to 4 px.
        for (int dx = -1; dx <= 1; ++dx)  // wrapped copies keep the tile seamless
            for (int dy = -1; dy <= 1; ++dy)
                c.line(x + dx * kSize, y + dy * kSize, x + lean + dx * kSize, y - len + dy * kSize, 1.3, withAlpha(blade, 0.8));
    }
    return c;
}

Canvas sand() {
    TileNoise n("sand", 4), g("sand grain", 64);
    return shade([&](double u, double v) {
        // v·10 gives ten ripple bands, a whole number, so they meet at the top and bottom edges.
        double ripple = std::sin((v * 10 + 0.6 * n.fbm(u, v, 3)) * 2 * M_PI);
        Rgba c = mix(rgb(0.76, 0.64, 0.42), rgb(0.9, 0.8, 0.58), 0.5 + 0.4 * ripple);
        return scale(c, 0.95 + 0.1 * g.value(u, v));
    });
}

Canvas water() {
    TileNoise n("water", 4);
    return shade([&](double u, double v) {
        // b reads the noise at swapped, offset coordinates to get a second field that differs from
        // a.
        double a = n.fbm(u, v, 5), b = n.fbm(v + 0.3, u + 0.7, 4);
        // 1 − |sin| peaks where the sine crosses zero. The sixth power narrows those peaks to thin
        // bright lines.
        double caustic = std::pow(1 - std::fabs(std::sin((a * 3 + b * 2) * M_PI)), 6);
        Rgba c = mix(rgb(0.05, 0.25, 0.45), rgb(0.1, 0.45, 0.6), 0.5 + 0.5 * a);
        return mix(c, rgb(0.7, 0.9, 1), 0.6 * caustic);
    });
}

Canvas rust() {
    TileNoise n("rust", 4), f("rust flakes", 16);
    return shade([&](double u, double v) {
        // The pixel is bare metal where the noise is below −0.1 and fully rusted above 0.3.
        double amount = smoothstep(-0.1, 0.3, n.fbm(u, v, 5));
        Rgba metal = scale(rgb(0.45, 0.47, 0.5), 0.9 + 0.15 * f.fbm(u, v, 3));
        Rgba rusty = mix(rgb(0.45, 0.2, 0.08), rgb(0.7, 0.38, 0.12), 0.5 + 0.5 * f.fbm(u, v, 4));
        return mix(metal, rusty, amount);
    });
}

Canvas rivetedPlate() {
    TileNoise n("plate", 8);
    return shade([&](double u, double v) {
        // Splits the tile into 2 × 2 plates of 128 px. x and y are positions within a plate.
        double x = fract(u * 2), y = fract(v * 2);
        double seam = std::min({x, 1 - x, y, 1 - y}) * kSize / 2;
        double brushed = 0.05 * n.value(u * 0.05, v * 8, 4);
        Rgba c = scale(rgb(0.55, 0.58, 0.6), 0.95 + brushed + 0.05 * n.fbm(u, v, 3));
        // Rivets near the plate corners and along the edges.
        for (double rx : {0.08, 0.5, 0.92})
            for (double ry : {0.08, 0.5, 0.92}) {
                // The centre spot is skipped, leaving eight rivets per plate.
                if (rx == 0.5 && ry == 0.5) continue;
                // Plate-local distance converted to pixels, against a 4.5 px rivet radius.
                double d = std::hypot(x - rx, y - ry) * kSize / 2;
                if (d < 4.5) {
                    // The term is positive toward the upper-left of the rivet centre, so those
                    // sides catch the light.
                    double light = 0.5 + 0.5 * ((rx - x) + (ry - y)) * kSize / 2 / 4.5;
                    // The reversed smoothstep is 1 inside 3.5 px and fades out by 4.5 px.
                    c = mix(c, scale(rgb(0.7, 0.72, 0.75), 0.6 + 0.6 * light), smoothstep(4.5, 3.5, d));
                }
            }
        return mix(rgb(0.2, 0.21, 0.22), c, smoothstep(0.5, 2, seam));
    });
}

Canvas checkerFloor() {
    TileNoise n("checker", 16);
    return shade([&](double u, double v) {
        // Eight 32 px squares per side. Because 8 is even, the colours alternate correctly across
        // the seam.
        int cx = int(u * 8), cy = int(v * 8);
        bool dark = (cx + cy) % 2;
        double wear = 0.06 * n.fbm(u, v, 4);
        Rgba c = dark ? rgb(0.12, 0.12, 0.14) : rgb(0.86, 0.84, 0.8);
        double edge = std::min({fract(u * 8), 1 - fract(u * 8), fract(v * 8), 1 - fract(v * 8)}) * kSize / 8;
        // A grey grout line fades into the square within 1.2 px of its edge. The wear factor then
        // scales the whole result.
        return scale(mix(rgb(0.45, 0.45, 0.45), c, smoothstep(0.3, 1.2, edge)), 1 + wear);
    });
}

Canvas fabric() {
    TileNoise n("fabric", 32);
    return shade([&](double u, double v) {
        const double threads = 32;
        double x = u * threads, y = v * threads;
        // Cells alternate between the warp and weft threads lying on top. Each cell is 8 px.
        bool over = (int(x) + int(y)) % 2;
        // The sine is 0 at a cell edge and 1 in the middle, which rounds the visible thread.
        double across = std::sin(fract(x) * M_PI), along = std::sin(fract(y) * M_PI);
        double thread = over ? across : along;
        Rgba warp = rgb(0.55, 0.12, 0.15), weft = rgb(0.8, 0.7, 0.45);
        Rgba c = over ? warp : weft;
        // Brightness runs from 0.55 at the thread edge to 1.0 at its crown.
        return scale(c, 0.55 + 0.45 * thread + 0.05 * n.value(u, v, 2));
    });
}

Canvas bark() {
    TileNoise n("bark", 4);
    return shade([&](double u, double v) {
        // sin((u·9 + …)π) gives nine ridges across the tile. The noise, read at half v, bends
        // them.
        double ridges = std::fabs(std::sin((u * 9 + 0.8 * n.fbm(u, v * 0.5, 4)) * M_PI));
        // Only ridge values below 0.25 darken, which forms narrow cracks.
        double cracks = smoothstep(0.0, 0.25, ridges);
        Rgba c = mix(rgb(0.18, 0.12, 0.08), rgb(0.45, 0.34, 0.24), cracks);
        return scale(c, 0.9 + 0.2 * n.fbm(u, v * 2, 5));
    });
}

Canvas lava() {
    TileCells cells("lava", 5);
    TileNoise n("lava glow", 8);
    return shade([&](double u, double v) {
        auto h = cells.at(u, v);
        double crack = (h.second - h.nearest) * kSize;
        // With the reversed ramp, heat is 1 on a cell border and reaches 0 by 8 px. The noise term
        // shifts that distance.
        double heat = smoothstep(8, 0, crack + 4 * n.fbm(u, v, 3));
        Rgba crust = scale(rgb(0.16, 0.1, 0.09), 0.8 + 0.3 * n.fbm(u, v, 5));
        // Squaring heat keeps the yellow to the pixels nearest the crack.
        Rgba glow = mix(rgb(0.9, 0.2, 0.02), rgb(1, 0.85, 0.3), heat * heat);
        return mix(crust, glow, heat);
    });
}

Canvas ice() {
    TileCells cells("ice", 5, 0.9);
    TileNoise n("frost", 8);
    return shade([&](double u, double v) {
        auto h = cells.at(u, v);
        double crack = (h.second - h.nearest) * kSize;
        Rgba c = mix(rgb(0.62, 0.8, 0.92), rgb(0.88, 0.95, 1), 0.5 + 0.5 * n.fbm(u, v, 5));
        // (id·31) % 7 gives each ice cell a brightness between 0.92 and 1.0.
        c = scale(c, 0.92 + 0.08 * ((h.id * 31) % 7) / 6.0);
        // The white crack lines fade into the ice between 0.5 and 2.5 px.
        return mix(rgb(1, 1, 1), c, smoothstep(0.5, 2.5, crack));
    });
}

Canvas hexTiles() {
    // Cells round a staggered lattice of 5 columns and 6 rows: an even row count keeps the
    // stagger whole across the seam, and the spacing is close enough to regular hexagons.
    const int cols = 5, rows = 6;
    TileNoise n("hex", 16);
    return shade([&](double u, double v) {
        double best = 1e9, second = 1e9;
        int bestId = 0;
        // One extra ring of lattice points beyond each side lets cells across the seam count as
        // neighbours.
        for (int j = -1; j <= rows; ++j)
            for (int i = -1; i <= cols; ++i) {
                // (j + rows) % 2 treats row −1 as odd, like row 5, so a ghost row staggers the
                // same way as the row it stands for.
                double cx = (i + 0.5 * ((j + rows) % 2) + 0.25) / cols, cy = (j + 0.5) / rows;
                double d = std::hypot(u - cx, v - cy);
                if (d < best) {
                    second = best;
                    best = d;
                    // Ghost cells wrap onto real ids in 0 to 29. A cell cut by the seam therefore
                    // gets one colour on both sides.
                    bestId = ((j + rows) % rows) * cols + ((i + cols) % cols);
                } else if (d < second) {
                    second = d;
                }
            }
        double edge = (second - best) * kSize;
        // Since 7 % 3 is 1, this is id % 3 == 0: ten of the thirty cells are blue-green.
        Rgba tile = (bestId * 7) % 3 == 0 ? rgb(0.2, 0.45, 0.55) : rgb(0.85, 0.82, 0.72);
        tile = scale(tile, 0.95 + 0.08 * n.fbm(u, v, 3));
        return mix(rgb(0.25, 0.23, 0.2), tile, smoothstep(1.5, 4, edge));
    });
}

Canvas circuitBoard() {
    Rng rng("circuit");
    Canvas c = shade([](double, double) { return rgb(0.05, 0.32, 0.15); });
    const double step = 16;
    for (int i = 0; i < 70; ++i) {
        // Starts each trace at a 16 px cell centre: 8, 24, and so on.
        double x = std::floor(rng.range(0, 16)) * step + 8, y = std::floor(rng.range(0, 16)) * step + 8;
        std::vector<std::pair<double, double>> path{{x, y}};
        for (int k = 0; k < 4; ++k) {
            // Four segments, each 1 + below(4) steps of 16 px, in a direction chosen by below(4).
            double len = (1 + rng.below(4)) * step;
            switch (rng.below(4)) {
                case 0: x += len; break;
                case 1: x -= len; break;
                case 2: y += len; break;
                default: y -= len; break;
            }
            path.push_back({x, y});
        }
        // Nine copies shifted by ±256 px, so traces that cross an edge continue on the opposite
        // side. Pads mark both ends.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                std::vector<std::pair<double, double>> shifted;
                for (auto [px, py] : path) shifted.push_back({px + dx * kSize, py + dy * kSize});
                c.polyline(shifted, 2.5, rgb(0.75, 0.62, 0.25));
                c.disc(shifted.front().first, shifted.front().second, 3.5, rgb(0.85, 0.75, 0.35));
                c.disc(shifted.back().first, shifted.back().second, 3.5, rgb(0.85, 0.75, 0.35));
            }
    }
    // Chips are drawn after the traces and cover them. Each is a 40 × 24 body with five 4 px pins
    // above and below, 8 px apart.
    for (int i = 0; i < 5; ++i) {
        double x = std::floor(rng.range(1, 13)) * step, y = std::floor(rng.range(1, 13)) * step;
        c.rect(x, y, x + 40, y + 24, rgb(0.08, 0.08, 0.09));
        for (int p = 0; p < 5; ++p) {
            c.rect(x + 4 + p * 8, y - 4, x + 8 + p * 8, y, rgb(0.8, 0.8, 0.8));
            c.rect(x + 4 + p * 8, y + 24, x + 8 + p * 8, y + 28, rgb(0.8, 0.8, 0.8));
        }
    }
    return c;
}

Canvas camouflage() {
    TileNoise n("camo", 4);
    return shade([&](double u, double v) {
        double a = n.fbm(u, v, 4), b = n.fbm(u + 0.37, v + 0.61, 4);
        // The tests run in order and the first match wins. Patches where a > 0.18 always cover b's
        // brown patches.
        if (a > 0.18) return rgb(0.2, 0.22, 0.12);
        if (b > 0.12) return rgb(0.45, 0.38, 0.24);
        if (a < -0.15) return rgb(0.3, 0.36, 0.2);
        return rgb(0.52, 0.54, 0.38);
    });
}

Canvas clouds() {
    TileNoise n("clouds", 4);
    return shade([&](double u, double v) {
        // k is 0 where the noise is at or below −0.05 and 1 at 0.45 or above.
        double k = smoothstep(-0.05, 0.45, n.fbm(u, v, 6, 0.55));
        return mix(rgb(0.3, 0.55, 0.9), rgb(0.97, 0.97, 1), k);
    });
}

}  // namespace

// Must equal the length of the table in materialSwatch.
int materialSwatchCount() { return 18; }

Canvas materialSwatch(int frame) {
    static Canvas (*const kinds[])() = {
        bricks, woodPlanks, marble, cobbles, grass, sand, water, rust, rivetedPlate,
        checkerFloor, fabric, bark, lava, ice, hexTiles, circuitBoard, camouflage, clouds,
    };
    // The frame wraps into the table. Frame 20, for example, gives index 2, marble.
    return kinds[frame % 18]();
}

}  // namespace assetgen
