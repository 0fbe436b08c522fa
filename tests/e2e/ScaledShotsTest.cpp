// The review screenshot set drawn from the twice-resolution art against the design art:
// alike once brought to one size, and sharper where the text is read.

#include "tests/e2e/ReviewShots.h"
#include "tests/support/Pictures.h"
#include "tests/support/ShotMeasures.h"

#include <algorithm>
#include <iostream>

namespace e2e {
namespace {

constexpr engine::Size kDesign{800, 480};
// The twice-resolution shot brought down to the design size against the design shot.
constexpr double kMeanDifferenceAtMost = 3;
constexpr double kShareWithin32AtLeast = 0.98;
// Edge contrast of the twice-resolution shot over that of the design shot stretched to its size.
constexpr double kSharperBy = 1.3;

// The regions of a level shot where the player reads: the riddle's label on the board and
// the letters on the wheels, in pixels of a frame twice the design size.
struct ReadRegions {
    std::vector<testsupport::PixelRect> riddle;
    std::vector<testsupport::PixelRect> letters;
};

bool inside(const testsupport::PixelRect& r, const testsupport::PixelRect& outer) {
    return r.x0 >= outer.x0 && r.y0 >= outer.y0 && r.x1 <= outer.x1 && r.y1 <= outer.y1;
}

bool isWheelLetter(const std::string& what) {
    return what.size() == 9 && what.rfind("Label \"", 0) == 0 && what[7] >= 'A' && what[7] <= 'Z' &&
           what[8] == '"';
}

ReadRegions readRegions(const nlohmann::json& scene) {
    const auto boxes =
        testsupport::drawnBoxes(scene, kDesign, 2 * int(kDesign.width), 2 * int(kDesign.height));
    ReadRegions out;
    const auto board = std::find_if(boxes.begin(), boxes.end(),
                                    [](const auto& b) { return b.what == "Sprite Level1to20/board.png"; });
    for (const testsupport::DrawnBox& box : boxes) {
        if (isWheelLetter(box.what)) out.letters.push_back(box.rect);
        else if (board != boxes.end() && box.what.rfind("Label ", 0) == 0 && inside(box.rect, board->rect))
            out.riddle.push_back(box.rect);
    }
    return out;
}

// How much sharper `doubled` is than `design` stretched to its size, over `regions`.
double sharpness(const engine::RgbaPixels& doubled, const engine::RgbaPixels& stretched,
                 const std::vector<testsupport::PixelRect>& regions) {
    const double before = testsupport::edgeContrast(stretched, regions);
    return before > 0 ? testsupport::edgeContrast(doubled, regions) / before : 0;
}

// A picture `width` wide whose columns left of `edge` are black and the rest white; `blurred`
// spreads the step over four columns instead of none.
engine::RgbaPixels stepPicture(int width, int height, int edge, bool blurred) {
    engine::RgbaPixels pixels = testsupport::filledPixels(width, height, {0, 0, 0});
    for (int x = 0; x < width; ++x) {
        const int level = blurred ? std::clamp((x - edge + 2) * 255 / 4, 0, 255) : (x >= edge ? 255 : 0);
        testsupport::fillRect(pixels, x, 0, 1, height,
                              {std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)});
    }
    return pixels;
}

TEST(ShotMeasures, ACrispEdgeHasMoreContrastThanTheSameEdgeBlurred) {
    const testsupport::PixelRect whole{0, 0, 16, 8};
    const double crisp = testsupport::edgeContrast(stepPicture(16, 8, 8, false), {whole});
    const double blurred = testsupport::edgeContrast(stepPicture(16, 8, 8, true), {whole});
    EXPECT_GT(crisp, 1.5 * blurred);
    EXPECT_EQ(testsupport::edgeContrast(testsupport::filledPixels(16, 8, {90, 90, 90}), {whole}), 0);
}

TEST(ShotMeasures, BoxDownscaleAveragesEachBlockAndLikenessCountsChannels) {
    engine::RgbaPixels large = testsupport::filledPixels(4, 2, {0, 0, 0});
    testsupport::fillRect(large, 0, 0, 1, 1, {200, 100, 40});  // one pixel of the left block
    const engine::RgbaPixels small = testsupport::boxDownscale(large, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(testsupport::colorAt(small, 0, 0), (engine::Color3{50, 25, 10}));
    EXPECT_EQ(testsupport::colorAt(small, 1, 0), (engine::Color3{0, 0, 0}));
    // Against black: of six channels one is 50 off, the rest within 32.
    const testsupport::Likeness alike =
        testsupport::likeness(small, testsupport::filledPixels(2, 1, {0, 0, 0}));
    EXPECT_DOUBLE_EQ(alike.meanDifference, (50 + 25 + 10) / 6.0);
    EXPECT_DOUBLE_EQ(alike.shareWithin32, 5 / 6.0);
}

TEST(ScaledShots, EveryReviewShotFromTheDoubleArtMatchesTheDesignShotAndIsSharperWhereTextIsRead) {
    testsupport::TempDir scratch;
    const fs::path design = scratch.path() / "x1", doubled = scratch.path() / "x2";
    ASSERT_TRUE(takeShots(design, "--scale 1")) << readFile(design.string() + ".log");
    ASSERT_TRUE(takeShots(doubled, "--scale 2")) << readFile(doubled.string() + ".log");
    int compared = 0, levelShots = 0;
    for (const auto& [shot, scene] : shotsIn(design)) {
        SCOPED_TRACE(shot);
        const engine::RgbaPixels small = testsupport::readPictureFile(design / shot);
        const engine::RgbaPixels large = testsupport::readPictureFile(doubled / shot);
        ASSERT_EQ(small.width, int(kDesign.width));
        ASSERT_EQ(large.width, 2 * small.width);
        ASSERT_EQ(large.height, 2 * small.height);
        const testsupport::Likeness alike = testsupport::likeness(testsupport::boxDownscale(large, 2), small);
        std::cout << shot << ": mean |difference| " << alike.meanDifference << ", "
                  << 100 * alike.shareWithin32 << " % of channels within 32";
        EXPECT_LE(alike.meanDifference, kMeanDifferenceAtMost);
        EXPECT_GE(alike.shareWithin32, kShareWithin32AtLeast);
        ++compared;
        const ReadRegions regions = readRegions(scene);
        if (!regions.riddle.empty() && !regions.letters.empty()) {
            std::vector<testsupport::PixelRect> read = regions.riddle;
            read.insert(read.end(), regions.letters.begin(), regions.letters.end());
            const engine::RgbaPixels stretched =
                testsupport::stretchBilinear(small, large.width, large.height, read);
            const double riddle = sharpness(large, stretched, regions.riddle);
            const double letters = sharpness(large, stretched, regions.letters);
            std::cout << "; edge contrast against the design shot stretched: riddle " << riddle << "x, "
                      << regions.letters.size() << " wheel letters " << letters << "x";
            EXPECT_GT(riddle, kSharperBy);
            EXPECT_GT(letters, kSharperBy);
            ++levelShots;
        }
        std::cout << "\n";
    }
    EXPECT_EQ(compared, 21);
    // Every shot of a level with its board up: each level opened, solving and solved, and typed on.
    EXPECT_GE(levelShots, 12);
}

}  // namespace
}  // namespace e2e
