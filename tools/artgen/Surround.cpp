#include "Surround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ImageWriter.h"

namespace artgen {
namespace {

struct Rgba {
    const std::vector<std::uint8_t>& px;
    int width;
    int height;
    const std::uint8_t* at(int x, int y) const {
        return &px[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
    bool opaqueColumn(int x) const {
        for (int y = 0; y < height; ++y)
            if (at(x, y)[3] != 255) return false;
        return true;
    }
    bool opaqueRow(int y) const {
        for (int x = 0; x < width; ++x)
            if (at(x, y)[3] != 255) return false;
        return true;
    }
};

// How many rows or columns from an edge inwards are wholly opaque, at most `limit`: the band
// that is folded out, so that no see-through part (a door opening) reaches the margins.
template <class Opaque>
int opaqueBand(int limit, Opaque opaque) {
    int band = 0;
    while (band < limit && opaque(band)) ++band;
    return std::max(band, 1);
}

// Folds `i` (any whole number) into 0..n-1 by reflecting at both ends, as a mirror band would.
int fold(int i, int n) {
    if (n <= 1) return 0;
    const int period = 2 * n;
    int m = i % period;
    if (m < 0) m += period;
    return m < n ? m : period - 1 - m;
}

// A position `i` past the design's span 0..n-1 taken back into it: the `nearBand`-wide band at
// the start folded out before 0, the `farBand`-wide one at the end folded out after n-1.
int backInto(int i, int n, int nearBand, int farBand) {
    if (i < 0) return fold(-1 - i, nearBand);
    if (i >= n) return n - 1 - fold(i - n, farBand);
    return i;
}

std::array<double, 3> edgeMean(const Rgba& img) {
    std::array<double, 3> sum{0, 0, 0};
    double count = 0;
    const auto add = [&](int x, int y) {
        const std::uint8_t* p = img.at(x, y);
        const double a = p[3] / 255.0;
        for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += p[c] * a;
        count += a;
    };
    for (int x = 0; x < img.width; ++x) {
        add(x, 0);
        add(x, img.height - 1);
    }
    for (int y = 1; y + 1 < img.height; ++y) {
        add(0, y);
        add(img.width - 1, y);
    }
    for (double& s : sum) s = count > 0 ? s / count : 0;
    return sum;
}

// Writes the margins' picture whose pixel at (x, y) of the design area (any whole numbers,
// outside it in the margins) `pixelAt` gives, with its fade towards the rim colour.
template <class PixelAt>
void writeFading(ArtContext& ctx, int designWidth, int designHeight, PixelAt pixelAt,
                 const std::string& stem) {
    const int scale = ctx.out.scale();
    const int reachX = surroundReachX * scale, reachY = surroundReachY * scale;
    const int width = designWidth + 2 * reachX, height = designHeight + 2 * reachY;
    std::vector<std::uint8_t> plain(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n(pixelAt(x - reachX, y - reachY), 4,
                        &plain[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]);
    const std::array<double, 3> beyond = edgeMean(Rgba{plain, width, height});

    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const int sy = y - reachY;
        const double outY = sy < 0               ? double(-sy) / reachY
                            : sy >= designHeight ? double(sy - designHeight + 1) / reachY
                                                 : 0;
        for (int x = 0; x < width; ++x) {
            const int sx = x - reachX;
            const double outX = sx < 0              ? double(-sx) / reachX
                                : sx >= designWidth ? double(sx - designWidth + 1) / reachX
                                                    : 0;
            const std::uint8_t* p = &plain[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            // Nothing at the design edge, all of the rim colour at the picture's rim.
            const double fade = std::pow(std::clamp(std::max(outX, outY), 0.0, 1.0), 1.5);
            const double alpha = p[3] / 255.0;
            std::uint8_t* o = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c) {
                const double own = p[c] * alpha + beyond[std::size_t(c)] * (1 - alpha);
                o[c] = std::uint8_t(std::lround(own + (beyond[std::size_t(c)] - own) * fade));
            }
        }
    }
    ctx.out.jpeg(surroundFolder + stem + ".jpg", width, height, rgb, 88);
}

}  // namespace

Canvas surroundCanvas(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800 + 2 * surroundReachX, 480 + 2 * surroundReachY);
    cairo_translate(c.cr(), surroundReachX, surroundReachY);
    return c;
}

void writeSurround(ArtContext& ctx, const Canvas& wide, const std::string& stem) {
    const std::vector<std::uint8_t> rgba = wide.toRgba();
    const Rgba img{rgba, wide.pixelWidth(), wide.pixelHeight()};
    const int scale = wide.scale();
    const int reachX = surroundReachX * scale, reachY = surroundReachY * scale;
    writeFading(
        ctx, img.width - 2 * reachX, img.height - 2 * reachY,
        [&](int x, int y) { return img.at(x + reachX, y + reachY); }, stem);
}

void writeFoldedSurround(ArtContext& ctx, const Canvas& background, const std::string& stem) {
    const std::vector<std::uint8_t> rgba = background.toRgba();
    const Rgba img{rgba, background.pixelWidth(), background.pixelHeight()};
    const int scale = background.scale();
    const int reachX = surroundReachX * scale, reachY = surroundReachY * scale;
    const int left = opaqueBand(reachX, [&](int i) { return img.opaqueColumn(i); });
    const int right = opaqueBand(reachX, [&](int i) { return img.opaqueColumn(img.width - 1 - i); });
    const int top = opaqueBand(reachY, [&](int i) { return img.opaqueRow(i); });
    const int bottom = opaqueBand(reachY, [&](int i) { return img.opaqueRow(img.height - 1 - i); });
    writeFading(
        ctx, img.width, img.height,
        [&](int x, int y) {
            return img.at(backInto(x, img.width, left, right), backInto(y, img.height, top, bottom));
        },
        stem);
}

}  // namespace artgen
