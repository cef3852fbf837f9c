// A floating-point RGBA picture with antialiased shapes drawn from distance functions.
// Coordinates are pixels, x to the right and y down from the top-left corner; a pixel's
// centre is at (i + 0.5, j + 0.5).
#pragma once
#include <functional>
#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, double a);

class Canvas {
public:
    Canvas(int width, int height, Rgba background = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Composites c over the pixel with the given extra coverage 0..1.
    void blend(int x, int y, Rgba c, double coverage = 1);

    // Fills every pixel of the box [x0, x1) x [y0, y1) (clipped) with coverage(px, py).
    void paint(Rgba c, double x0, double y0, double x1, double y1,
               const std::function<double(double, double)>& coverage);
    // Shapes by signed distance (negative inside), with a one-pixel soft edge.
    void disc(double cx, double cy, double r, Rgba c);
    void ring(double cx, double cy, double r, double width, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void polyline(const std::vector<std::pair<double, double>>& points, double width, Rgba c, bool closed = false);
    void rect(double x0, double y0, double x1, double y1, Rgba c);
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgba c);
    // Soft halo: alpha falls off as a Gaussian of the distance to the circle of radius r.
    void halo(double cx, double cy, double r, double sigma, Rgba c);

    // Every pixel through f.
    void apply(const std::function<Rgba(int, int, Rgba)>& f);

    // 8-bit rows, top row first; 4 or 3 bytes a pixel.
    std::vector<uint8_t> rgba8() const;
    std::vector<uint8_t> rgb8() const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Coverage of a pixel whose centre lies at signed distance d from an edge.
double edgeCoverage(double d);

}  // namespace assetgen
