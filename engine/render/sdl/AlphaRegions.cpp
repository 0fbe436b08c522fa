#include "engine/render/sdl/AlphaRegions.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Each piece is a copy of its own, with a little work of SDL's before it: small pictures and
// fine patterns are cheaper blended whole.
constexpr int kSmallestSide = 8 * kAlphaTile;
constexpr std::size_t kMostPieces = 16;

AlphaRegion::Kind tileKind(const RgbaPixels& pixels, int x0, int y0, int x1, int y1) {
    bool anyClear = false, anyOpaque = false, anyMixed = false;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = pixels.at(x0, y);
        for (int x = x0; x < x1; ++x, p += 4) {
            anyClear |= p[3] == 0;
            anyOpaque |= p[3] == 255;
            anyMixed |= p[3] != 0 && p[3] != 255;
        }
    }
    if (anyMixed || (anyClear && anyOpaque)) return AlphaRegion::Kind::Mixed;
    return anyClear ? AlphaRegion::Kind::Clear : AlphaRegion::Kind::Opaque;
}

}  // namespace

std::vector<AlphaRegion> alphaRegions(const RgbaPixels& pixels) {
    if (pixels.width < kSmallestSide || pixels.height < kSmallestSide || pixels.bytes.empty()) return {};
    std::vector<AlphaRegion> done;
    // The pieces the row of squares above ended, which a row alike below lengthens.
    std::vector<AlphaRegion> open;
    long long skipped = 0;  // pixels copied or left out instead of blended
    for (int y = 0; y < pixels.height; y += kAlphaTile) {
        const int rows = std::min(kAlphaTile, pixels.height - y);
        std::vector<AlphaRegion> row;
        for (int x = 0; x < pixels.width; x += kAlphaTile) {
            const int columns = std::min(kAlphaTile, pixels.width - x);
            const AlphaRegion::Kind kind = tileKind(pixels, x, y, x + columns, y + rows);
            if (kind != AlphaRegion::Kind::Mixed) skipped += (long long)columns * rows;
            if (!row.empty() && row.back().kind == kind) row.back().width += columns;
            else row.push_back({x, y, columns, rows, kind});
        }
        std::vector<AlphaRegion> next;
        for (AlphaRegion piece : row) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const AlphaRegion& a) {
                return a.x == piece.x && a.width == piece.width && a.kind == piece.kind;
            });
            if (above != open.end()) {
                piece.y = above->y;
                piece.height += above->height;
                open.erase(above);
            }
            next.push_back(piece);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
        if (done.size() + open.size() > kMostPieces) return {};
    }
    done.insert(done.end(), open.begin(), open.end());
    if (2 * skipped < (long long)pixels.width * pixels.height) return {};
    // The copies first, then the blends: the renderer changes its blending once, not per piece.
    std::stable_sort(done.begin(), done.end(),
                     [](const AlphaRegion& a, const AlphaRegion& b) { return a.kind < b.kind; });
    return done;
}

}  // namespace engine
