#include "engine/image/Image.h"

#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3;

TEST(ShrinkPixels, AveragesTheAreaUnderEachPixelWeightedByAlpha) {
    // One white opaque pixel among fifteen clear black ones: a sixteenth of the cover, all white.
    engine::RgbaPixels sparse = testsupport::filledPixels(4, 4, {0, 0, 0}, 0);
    testsupport::fillRect(sparse, 1, 2, 1, 1, {255, 255, 255});
    const engine::RgbaPixels one = engine::shrinkPixels(sparse, 1, 1);
    ASSERT_EQ(one.width, 1);
    ASSERT_EQ(one.height, 1);
    EXPECT_EQ(testsupport::colorAt(one, 0, 0), (Color3{255, 255, 255}));
    EXPECT_EQ(one.at(0, 0)[3], 16);

    // Three columns into two: each takes one and a half, the middle one split between them.
    engine::RgbaPixels row = testsupport::filledPixels(3, 1, {0, 0, 0});
    testsupport::fillRect(row, 1, 0, 1, 1, {90, 0, 0});
    testsupport::fillRect(row, 2, 0, 1, 1, {180, 0, 0});
    const engine::RgbaPixels two = engine::shrinkPixels(row, 2, 1);
    ASSERT_EQ(two.width, 2);
    EXPECT_EQ(testsupport::colorAt(two, 0, 0), (Color3{30, 0, 0}));   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(testsupport::colorAt(two, 1, 0), (Color3{150, 0, 0}));  // (90 / 2 + 180) / 1.5
    EXPECT_EQ(two.at(1, 0)[3], 255);
}

TEST(ShrinkPixels, KeepsThePixelsWhenAskedForTheirSizeOrLarger) {
    engine::RgbaPixels pixels = testsupport::filledPixels(6, 4, {10, 20, 30}, 200);
    testsupport::fillRect(pixels, 2, 1, 2, 2, {200, 0, 0});
    for (const auto& [w, h] : {std::pair{6, 4}, {8, 4}, {6, 9}, {0, 2}, {3, -1}}) {
        const engine::RgbaPixels same = engine::shrinkPixels(pixels, w, h);
        EXPECT_EQ(same.width, 6);
        EXPECT_TRUE(same.bytes == pixels.bytes) << w << " x " << h;
    }
}

}  // namespace
