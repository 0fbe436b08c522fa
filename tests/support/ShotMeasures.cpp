/*
 * Scales frames and scores them with plain loops over 8-bit RGBA pixels. Two frames are brought to
 * one size with boxDownscale or stretchBilinear, compared with likeness, and rated for sharpness
 * with edgeContrast. The regions given to stretchBilinear can be the ones edgeContrast measures
 * afterwards, because the stretch also fills the extra row and column that the gradients read.
 * Nothing is kept between calls.
 */
#include "tests/support/ShotMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {
namespace {

double luminance(const engine::RgbaPixels& pixels, int x, int y) {
    const std::uint8_t* p = pixels.at(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// One channel at a fractional spot, the four pixels around it weighted by nearness.
double sampleBilinear(const engine::RgbaPixels& pixels, double x, double y, int channel) {
    x = std::clamp(x, 0.0, double(pixels.width - 1));
    y = std::clamp(y, 0.0, double(pixels.height - 1));
    const int x0 = int(x), y0 = int(y);
    // On the last column or row the neighbour is the pixel itself, which keeps the read inside the
    // picture.
    const int x1 = std::min(x0 + 1, pixels.width - 1), y1 = std::min(y0 + 1, pixels.height - 1);
    const double fx = x - x0, fy = y - y0;
    const double top = pixels.at(x0, y0)[channel] * (1 - fx) + pixels.at(x1, y0)[channel] * fx;
    const double bottom = pixels.at(x0, y1)[channel] * (1 - fx) + pixels.at(x1, y1)[channel] * fx;
    return top * (1 - fy) + bottom * fy;
}

}  // namespace

engine::RgbaPixels boxDownscale(const engine::RgbaPixels& pixels, int factor) {
    engine::RgbaPixels out = engine::RgbaPixels::transparent(pixels.width / factor, pixels.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) sum += pixels.at(x * factor + dx, y * factor + dy)[c];
                // Rounds to nearest rather than truncating: a 2 x 2 block of 10, 10, 11, 11 sums
                // to 42, and 10.5 becomes 11.
                out.at(x, y)[c] = std::uint8_t(std::lround(double(sum) / (factor * factor)));
            }
    return out;
}

engine::RgbaPixels stretchBilinear(const engine::RgbaPixels& pixels, int width, int height,
                                   const std::vector<PixelRect>& only) {
    engine::RgbaPixels out = engine::RgbaPixels::transparent(width, height);
    // Source pixels per output pixel. Going from 4 to 8 wide gives sx = 0.5, so output column 3
    // samples at 3.5 * 0.5 - 0.5 = 1.25: three quarters of column 1 and a quarter of column 2.
    const double sx = double(pixels.width) / width, sy = double(pixels.height) / height;
    const std::vector<PixelRect> areas = only.empty() ? std::vector<PixelRect>{{0, 0, width, height}} : only;
    for (const PixelRect& r : areas)
        for (int y = std::max(r.y0, 0); y < std::min(r.y1 + 1, height); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1 + 1, width); ++x)
                for (int c = 0; c < 4; ++c)
                    out.at(x, y)[c] = std::uint8_t(
                        std::lround(sampleBilinear(pixels, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5, c)));
    return out;
}

Likeness likeness(const engine::RgbaPixels& a, const engine::RgbaPixels& b) {
    // Frames that cannot be compared get the default score, 255 and 0, which is the worst possible
    // and cannot pass for a match.
    if (a.width != b.width || a.height != b.height || a.bytes.empty()) return {};
    long total = 0, within = 0, channels = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
                total += d;
                within += d <= 32;
                ++channels;
            }
    return {double(total) / double(channels), double(within) / double(channels)};
}

double edgeContrast(const engine::RgbaPixels& pixels, const std::vector<PixelRect>& regions) {
    double sum = 0;
    long counted = 0;
    // Stops one short of the last row and column, which have no neighbour to compare with. A pixel
    // in two regions counts twice.
    for (const PixelRect& r : regions)
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, pixels.height - 1); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, pixels.width - 1); ++x) {
                const double here = luminance(pixels, x, y);
                const double dx = luminance(pixels, x + 1, y) - here, dy = luminance(pixels, x, y + 1) - here;
                sum += dx * dx + dy * dy;
                ++counted;
            }
    return counted ? std::sqrt(sum / double(counted)) : 0;
}

}  // namespace testsupport
