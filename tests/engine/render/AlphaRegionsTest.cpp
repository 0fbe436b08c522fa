/*
 * Checks how a picture is cut into rectangles of opaque, clear and other pixels. One test paints
 * the regions onto a counter per pixel to prove that they tile the picture without gap or overlap,
 * and the other lists pictures for which the answer must be empty, meaning they stay whole.
 */
#include "engine/render/sdl/AlphaRegions.h"

#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AlphaRegion;
using Kind = AlphaRegion::Kind;

// An opaque 256 x 160 picture with a clear hole and a soft band down it, as a wall around a
// door and a shadow would be.
engine::RgbaPixels holedWall() {
    // The hole spans x 40..120 and y 30..100, and the band x 150..170 over the full height.
    engine::RgbaPixels pixels = testsupport::filledPixels(256, 160, {120, 80, 40});
    testsupport::fillRect(pixels, 40, 30, 80, 70, {0, 0, 0}, 0);
    testsupport::fillRect(pixels, 150, 0, 20, 160, {10, 10, 10}, 128);
    return pixels;
}

TEST(AlphaRegions, CoverThePictureOnceEachWithPixelsOfItsKindCopiesFirst) {
    const engine::RgbaPixels pixels = holedWall();
    const std::vector<AlphaRegion> regions = engine::alphaRegions(pixels);
    ASSERT_FALSE(regions.empty());
    EXPECT_LE(regions.size(), 16u);
    std::vector<int> covered(std::size_t(pixels.width) * std::size_t(pixels.height), 0);
    Kind previous = Kind::Opaque;
    int clearRegions = 0;
    for (const AlphaRegion& r : regions) {
        SCOPED_TRACE(testing::Message()
                     << "region " << r.x << "," << r.y << " " << r.width << "x" << r.height);
        // Kinds may repeat but not fall back to a lower enumerator, so the enum's own order is
        // what the test relies on.
        EXPECT_GE(int(r.kind), int(previous)) << "out of order";
        previous = r.kind;
        clearRegions += r.kind == Kind::Clear;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                ++covered[std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)];
                const int alpha = pixels.at(x, y)[3];
                if (r.kind == Kind::Opaque) {
                    ASSERT_EQ(alpha, 255);
                } else if (r.kind == Kind::Clear) {
                    ASSERT_EQ(alpha, 0);
                }
            }
    }
    // A 0 would be a gap and a 2 an overlap.
    for (int count : covered) ASSERT_EQ(count, 1);
    EXPECT_EQ(clearRegions, 1);  // the hole's inner squares, joined into one
}

TEST(AlphaRegions, LeaveWholeWhatCuttingWouldNotPay) {
    engine::RgbaPixels checker = testsupport::filledPixels(256, 256, {255, 255, 255});
    // Rows of squares start at x 0 and 16 in turn, which leaves 128 clear squares with no two
    // sharing an edge.
    for (int y = 0; y < 256; y += 16)
        for (int x = (y / 16) % 2 * 16; x < 256; x += 32) testsupport::fillRect(checker, x, y, 16, 16, {}, 0);
    engine::RgbaPixels soft = holedWall();
    // The fill also covers the hole, so 256 x 100 pixels plus the rest of the band, about 65% of
    // the picture, are soft.
    testsupport::fillRect(soft, 0, 0, 256, 100, {90, 90, 90}, 200);
    const struct {
        const char* name;
        engine::RgbaPixels pixels;
    } cases[] = {
        {"small", testsupport::filledPixels(100, 200, {0, 0, 0}, 0)},
        {"too many pieces", checker},
        {"mostly soft", soft},
        {"empty", {}},
    };
    for (const auto& c : cases) EXPECT_TRUE(engine::alphaRegions(c.pixels).empty()) << c.name;
}

}  // namespace
