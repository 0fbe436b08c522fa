/*
 * Draws small made-up pictures through an offscreen canvas and reads pixels back, comparing them
 * with colours worked out by hand or with a second way of drawing that must give the same bytes.
 * Positions go in with y up and are read with y down: a box of height h at y starts at screen row
 * H - y - h in a target H high. Drawing happens at once or between beginFrame and endFrame, where
 * copies may wait or be left out, and several tests repeat a draw to reach uploads and scaled
 * copies made by an earlier one. Blended colours are compared within a small tolerance.
 */
#include "engine/render/sdl/OffscreenCanvas.h"

#include "engine/image/Image.h"
#include "engine/image/ResourceCache.h"
#include "engine/render/sdl/AlphaRegions.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "tests/support/FixtureAssets.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color3;
using engine::OffscreenCanvas;
using engine::Transform;

constexpr Color3 kBlack{0, 0, 0};
constexpr Color3 kRed{255, 0, 0};
constexpr Color3 kBlue{0, 0, 255};

// A picture whose top `topRows` rows are `top` and the rest `bottom`, as a sprite would hold it.
std::shared_ptr<const engine::Image> makePicture(int w, int h, Color3 top, Color3 bottom, int topRows) {
    // Filled with the bottom colour first, then overpainted from row 0, so 0 top rows leaves a
    // plain picture.
    engine::RgbaPixels pixels = testsupport::filledPixels(w, h, bottom);
    testsupport::fillRect(pixels, 0, 0, w, topRows, top);
    return std::make_shared<const engine::Image>(std::move(pixels));
}

std::shared_ptr<const engine::Image> plainPicture(int w, int h, Color3 c) {
    return makePicture(w, h, c, c, 0);
}

// The first four numbers are the unscaled, unrotated axes, the last two the offset in y-up space.
Transform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

struct Probe {
    int x, y;  // screen pixels, y down
    Color3 expected;
};

// Compares exactly, so it suits flat colours away from filtered edges; blended results go through
// expectNear.
void expectPixels(const OffscreenCanvas& canvas, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel (" << p.x << ", " << p.y << ")");
        EXPECT_EQ(canvas.pixel(p.x, p.y), p.expected);
    }
}

// The tolerance applies to each channel by itself.
void expectNear(Color3 actual, Color3 expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(Canvas, DrawsAPictureUprightAtItsPositionInYUpSpace) {
    OffscreenCanvas off({100, 80});
    off.canvas().clear(kBlack);
    // 20 x 10, red on top: its box runs x 30..50 and y 20..30 up, so screen rows 50..60.
    off.canvas().drawImage(makePicture(20, 10, kRed, kBlue, 5), translate(30, 20), {20, 10}, engine::kWhite,
                           1);
    // Five of the ten picture rows are red, so the colour changes between screen rows 54 and 55.
    // The ends are exclusive: column 50 and row 60 already show the background.
    expectPixels(off, {
                          {30, 50, kRed},  // top-left of the picture
                          {49, 54, kRed},
                          {30, 55, kBlue},   // the lower half stays below
                          {49, 59, kBlue},   // bottom-right
                          {35, 49, kBlack},  // just above
                          {35, 60, kBlack},  // just below
                          {29, 55, kBlack},  // just left
                          {50, 55, kBlack},  // just right
                      });
}

TEST(Canvas, StretchesThePictureOverTheTransformedBox) {
    OffscreenCanvas off({100, 80});
    off.canvas().clear(kBlack);
    // Scaled 2 x 3 from (10, 5): x 10..50, y 5..35 up, so screen rows 45..75.
    const Transform world{2, 0, 0, 3, 10, 5};
    // The five red rows become 15, screen rows 45 to 59, which puts the boundary at 60; the
    // nearest probes inside the picture are at rows 55 and 66.
    off.canvas().drawImage(makePicture(20, 10, kRed, kBlue, 5), world, {20, 10}, engine::kWhite, 1);
    // Probes keep clear of the colour boundary, which linear filtering softens.
    expectPixels(off, {
                          {10, 45, kRed},  // top-left corner
                          {49, 55, kRed},
                          {10, 66, kBlue},
                          {49, 74, kBlue},  // bottom-right corner
                          {30, 44, kBlack},
                          {30, 75, kBlack},
                          {9, 60, kBlack},
                          {50, 60, kBlack},
                      });
}

TEST(Canvas, PictureHeldAtOneScaleDrawsTheSamePixelsFromItsScaledCopy) {
    // A see-through picture with a soft edge, so a shifted or resampled copy would show.
    engine::RgbaPixels pixels = testsupport::filledPixels(40, 24, kRed, 160);
    testsupport::fillRect(pixels, 0, 0, 40, 9, kBlue, 255);
    // A strip three pixels wide lies across both the opaque and the see-through part, so even a
    // small sampling shift changes the bytes.
    testsupport::fillRect(pixels, 17, 0, 3, 24, {0, 255, 0}, 90);
    const auto picture = std::make_shared<const engine::Image>(std::move(pixels));
    const struct {
        const char* name;
        Transform world;
    } kCases[] = {
        {"halfSize", {0.5f, 0, 0, 0.5f, 10, 10}},
        {"quarterAtFractionalSpot", {0.25f, 0, 0, 0.25f, 30.6f, 41.3f}},
        {"enlarged", {1.5f, 0, 0, 1.5f, 3.2f, 7.7f}},
        {"unevenAxes", {0.75f, 0, 0, 1.25f, 12.4f, 3.9f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case starts the sequence of draws over, with nothing kept from the
        // previous scale.
        OffscreenCanvas off({100, 80});
        auto draw = [&] {
            off.canvas().clear({30, 60, 90});
            off.canvas().drawImage(picture, c.world, {40, 24}, engine::kWhite, 1);
            return off.readPixels();
        };
        const engine::RgbaPixels stretched = draw();  // the first draw stretches the picture itself
        draw();                                       // the second makes the copy
        // Only the third draw uses the finished copy, and it must match the first byte for byte,
        // with no tolerance for rounding.
        EXPECT_TRUE(draw().bytes == stretched.bytes)
            << "the scaled copy draws other pixels than stretching does";
    }
}

TEST(Canvas, TintsAndFadesThePicture) {
    struct Case {
        const char* name;
        Color3 tint;
        float opacity;
        Color3 expected;
    };
    // Tint and opacity multiply: a white picture with tint 200, 0, 100 at half opacity over black
    // gives 100, 0, 50.
    const Case cases[] = {
        {"white keeps the picture", engine::kWhite, 1, {255, 255, 255}},
        {"tint multiplies", {200, 100, 50}, 1, {200, 100, 50}},
        {"half opacity over black", engine::kWhite, 0.5f, {128, 128, 128}},
        {"tint and opacity together", {200, 0, 100}, 0.5f, {100, 0, 50}},
        {"zero opacity draws nothing", engine::kWhite, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenCanvas off({40, 40});
        off.canvas().clear(kBlack);
        // The 20 x 20 box covers screen columns and rows 10 to 29, so (20, 20) lies well inside it
        // and (5, 5) outside.
        off.canvas().drawImage(plainPicture(8, 8, engine::kWhite), translate(10, 10), {20, 20}, c.tint,
                               c.opacity);
        expectNear(off.pixel(20, 20), c.expected, 3);
        EXPECT_EQ(off.pixel(5, 5), kBlack);
    }
}

TEST(Canvas, FadesTheWholeTargetToBlack) {
    struct Case {
        float alpha;
        int expected;
    };
    // White scaled by 1 - alpha: 0.25 leaves 255 x 0.75, about 191. The two corners and the middle
    // show that the fade reaches the whole target.
    for (const Case c : {Case{0, 255}, Case{0.25f, 191}, Case{0.5f, 128}, Case{1, 0}}) {
        SCOPED_TRACE(c.alpha);
        OffscreenCanvas off({30, 20});
        off.canvas().clear({255, 255, 255});
        off.canvas().fadeToBlack(c.alpha);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 19}, std::pair{15, 10}}) {
            expectNear(off.pixel(x, y),
                       {std::uint8_t(c.expected), std::uint8_t(c.expected), std::uint8_t(c.expected)}, 2);
        }
    }
}

TEST(Canvas, DrawsTheCurrentPictureAfterAnotherWasFreed) {
    OffscreenCanvas off({20, 20});
    off.canvas().clear(kBlack);
    auto red = plainPicture(4, 4, kRed);
    off.canvas().drawImage(red, translate(0, 0), {20, 20}, engine::kWhite, 1);
    EXPECT_EQ(off.pixel(10, 10), kRed);
    red.reset();
    // Likely at the freed picture's address: the upload made for that one must not be reused.
    auto blue = plainPicture(4, 4, kBlue);
    off.canvas().drawImage(blue, translate(0, 0), {20, 20}, engine::kWhite, 1);
    EXPECT_EQ(off.pixel(10, 10), kBlue);
}

TEST(Canvas, KeepsTheUploadOfAPictureWhileItIsHeldAndFreesItOnceNobodyHoldsIt) {
    OffscreenCanvas off({20, 20});
    // The upload count is not reached through the canvas interface, hence the cast; being to a
    // reference, it throws if the canvas is of another type.
    auto& canvas = dynamic_cast<engine::SdlCanvas&>(off.canvas());
    auto red = plainPicture(4, 4, kRed), blue = plainPicture(4, 4, kBlue);
    // Draws the given pictures side by side: x++ hands out 0, then 1, so the boxes start at
    // columns 0 and 10.
    const auto frame = [&](std::initializer_list<std::shared_ptr<const engine::Image>> pictures) {
        canvas.beginFrame();
        canvas.clear(kBlack);
        float x = 0;
        for (const auto& p : pictures)
            canvas.drawImage(p, translate(x++ * 10, 0), {10, 20}, engine::kWhite, 1);
        canvas.endFrame();
    };
    frame({red, blue});
    EXPECT_EQ(canvas.uploadedCount(), 2u);
    frame({red});
    EXPECT_EQ(canvas.uploadedCount(), 2u)
        << "a picture still held lost its upload for a frame that did not draw it";
    // Both pictures must still show their own colours after one sat out a frame.
    frame({red, blue});
    expectPixels(off, {{5, 10, kRed}, {15, 10, kBlue}});
    // Letting go is not enough by itself here: the count is read after another frame has run.
    blue.reset();
    frame({red});
    EXPECT_EQ(canvas.uploadedCount(), 1u);
    red.reset();
    // A frame that draws nothing must also drop the uploads nobody holds.
    frame({});
    EXPECT_EQ(canvas.uploadedCount(), 0u);
}

TEST(Canvas, UploadsAPictureTallerThanOneBandRowForRow) {
    // Uploads go a band of rows at a time: a colour change at every row shows a band placed wrong.
    constexpr int kRows = 150;
    engine::RgbaPixels pixels = testsupport::filledPixels(3, kRows, kBlack);
    // Red counts up and blue down, so each row has its own colour: row 64 is 64, 0, 191. Drawn at
    // its own size, no row is mixed with its neighbour.
    for (int y = 0; y < kRows; ++y)
        testsupport::fillRect(pixels, 0, y, 3, 1, {std::uint8_t(y), 0, std::uint8_t(255 - y)});
    const auto tall = std::make_shared<const engine::Image>(std::move(pixels));
    OffscreenCanvas off({3, kRows});
    off.canvas().clear(kBlack);
    off.canvas().drawImage(tall, translate(0, 0), {3, kRows}, engine::kWhite, 1);
    // Besides the first and last rows, the probes sit on both sides of 64 and 128.
    for (const int y : {0, 1, 63, 64, 65, 127, 128, 149}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(off.pixel(1, y), (Color3{std::uint8_t(y), 0, std::uint8_t(255 - y)}));
    }
}

TEST(Canvas, BlendsWhereThePictureIsSeeThroughAndCopiesWhereItIsNot) {
    // A red picture whose right half is half transparent, over blue.
    engine::RgbaPixels pixels = testsupport::filledPixels(8, 8, kRed);
    // Columns 4 to 7 get alpha 128. Stretched to twice the width they cover screen columns 8 to
    // 15, which keeps the probes at 2 and 13 away from the seam.
    testsupport::fillRect(pixels, 4, 0, 4, 8, kRed, 128);
    const auto picture = std::make_shared<const engine::Image>(std::move(pixels));
    EXPECT_FALSE(picture->isOpaque());
    EXPECT_TRUE(plainPicture(8, 8, kRed)->isOpaque());

    OffscreenCanvas off({16, 8});
    off.canvas().clear(kBlue);
    off.canvas().drawImage(picture, translate(0, 0), {16, 8}, engine::kWhite, 1);
    expectNear(off.pixel(2, 4), kRed, 0);
    // Red at 128 of 255 over blue gives 128 red and leaves 127 blue.
    expectNear(off.pixel(13, 4), {128, 0, 127}, 3);
}

TEST(Canvas, IgnoresAMissingPicture) {
    OffscreenCanvas off({20, 20});
    off.canvas().clear({10, 20, 30});
    // A null picture must be skipped and leave the cleared colour as it was.
    off.canvas().drawImage(nullptr, translate(0, 0), {20, 20}, engine::kWhite, 1);
    EXPECT_EQ(off.pixel(10, 10), (Color3{10, 20, 30}));
    EXPECT_EQ(off.pixel(-1, 50), kBlack);  // outside the target
}

TEST(OffscreenCanvas, SavesWhatWasDrawnAsAReadablePng) {
    testsupport::TempDir dir;
    OffscreenCanvas off({64, 48});
    off.canvas().clear(kBlack);
    // The box sits at the origin with y up, so in the 48-row file it fills rows 24 to 47 and
    // columns 0 to 31.
    off.canvas().drawImage(plainPicture(4, 4, kRed), translate(0, 0), {32, 24}, engine::kWhite, 1);
    const auto file = dir.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(off.savePng(file, &error)) << error;

    const engine::RgbaPixels saved = testsupport::readPictureFile(file);
    EXPECT_EQ(saved.width, 64);
    EXPECT_EQ(saved.height, 48);
    EXPECT_EQ(testsupport::colorAt(saved, 10, 40), kRed);  // lower-left quarter in y-up space
    EXPECT_EQ(testsupport::colorAt(saved, 10, 10), kBlack);
    EXPECT_EQ(testsupport::colorAt(saved, 50, 40), kBlack);
}

TEST(OffscreenCanvas, ExplainsAFailedSave) {
    testsupport::TempDir dir;
    OffscreenCanvas off({8, 8});
    std::string error;
    // The folders are never created, so the file can't be opened for writing.
    EXPECT_FALSE(off.savePng(dir.path() / "no/such/folder/shot.png", &error));
    // The message must name the file and stay on one line.
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace

namespace {

// What blending `over` (straight alpha) onto `under` gives, as the software renderer rounds it.
Color3 blended(const std::uint8_t* over, Color3 under) {
    // Works in signed integers, since the picture may be darker than what lies beneath: 10 over
    // 100 at alpha 128 gives 100 + (-90 x 128 / 255), which truncates to 55. Alpha 0 returns the
    // lower colour and 255 the upper one exactly.
    const auto mix = [&](int s, int d) { return std::uint8_t(d + (s - d) * over[3] / 255); };
    return {mix(over[0], under.r), mix(over[1], under.g), mix(over[2], under.b)};
}

// A wall around a door, with a soft shadow down it: large enough to be drawn by regions.
engine::RgbaPixels wallWithHole() {
    engine::RgbaPixels wall = testsupport::filledPixels(256, 160, {200, 150, 100});
    // Hole at x 40..120, y 30..100 counted from the top; the tests below place things relative to
    // it.
    testsupport::fillRect(wall, 40, 30, 80, 70, {0, 0, 0}, 0);
    testsupport::fillRect(wall, 150, 0, 20, 160, {10, 60, 10}, 128);
    return wall;
}

TEST(Canvas, APictureWithAHoleDrawnCutIntoRegionsShowsWhatBlendingItWholeWould) {
    // Over a backdrop that differs per pixel, so a copied or left-out region shows.
    const engine::RgbaPixels wall = wallWithHole();
    // Without this the test could pass on a picture that was never cut, and would say nothing
    // about regions.
    ASSERT_FALSE(engine::alphaRegions(wall).empty());
    engine::RgbaPixels backdrop = testsupport::filledPixels(256, 160, {0, 0, 0});
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 256; ++x)
            testsupport::fillRect(backdrop, x, y, 1, 1, {std::uint8_t(x), std::uint8_t(y), 90});
    // The images get copies, because the expected colours below are still worked out from the
    // original pixels.
    const auto wallPicture = std::make_shared<const engine::Image>(engine::RgbaPixels(wall));
    const auto backdropPicture = std::make_shared<const engine::Image>(engine::RgbaPixels(backdrop));

    OffscreenCanvas off({300, 200});
    // The pixels are read after the loop, so what is checked is the second frame, drawn with
    // uploads from the first at hand.
    for (int frame = 0; frame < 2; ++frame) {
        off.canvas().clear(kBlue);
        off.canvas().drawImage(backdropPicture, translate(20, 10), {256, 160}, engine::kWhite, 1);
        off.canvas().drawImage(wallPicture, translate(20, 10), {256, 160}, engine::kWhite, 1);
    }
    // The pictures' top-left lands at screen (20, 200 - 10 - 160).
    for (int y = 0; y < 160; y += 3)
        for (int x = 0; x < 256; x += 3) {
            SCOPED_TRACE(testing::Message() << "picture pixel (" << x << ", " << y << ")");
            const Color3 under = testsupport::colorAt(backdrop, x, y);
            const Color3 expected = blended(wall.at(x, y), under);
            expectNear(off.pixel(20 + x, 30 + y), expected, 2);
            // Stops at the first wrong pixel; the grid has 54 x 86 samples and a misplaced region
            // would otherwise flood the output.
            if (testing::Test::HasFailure()) return;
        }
    // One column outside each side, at the picture's first and last rows, so nothing may spill
    // past the 256 columns.
    expectPixels(off, {{19, 30, kBlue}, {276, 189, kBlue}});
}

TEST(Canvas, APictureWithAHoleHeldAtOneScaleDrawsTheSamePixelsFromItsCutScaledCopy) {
    const auto picture = std::make_shared<const engine::Image>(wallWithHole());
    OffscreenCanvas off({420, 260});
    auto draw = [&] {
        off.canvas().clear({30, 60, 90});
        // At 1.5 times the size the box is 384 x 240, and its fractional offset puts region edges
        // between whole pixels, where a cut copy could round differently from the stretched
        // picture.
        off.canvas().drawImage(picture, {1.5f, 0, 0, 1.5f, 5.5f, 7.25f}, {256, 160}, engine::kWhite, 1);
        return off.readPixels();
    };
    // Same order as for the uncut picture: the first draw stretches, the next makes the copy, and
    // the third is compared.
    const engine::RgbaPixels stretched = draw();
    draw();
    EXPECT_TRUE(draw().bytes == stretched.bytes)
        << "the cut scaled copy draws other pixels than stretching does";
}

// Within a frame the copies wait for its end and each is drawn only where no later opaque copy
// covers it; the frame must show what drawing each at once shows.
TEST(Canvas, AFrameShowsWhatDrawingEachPictureAtOnceShowsThoughHiddenPartsAreLeftOut) {
    engine::RgbaPixels backdropPixels = testsupport::filledPixels(300, 200, {0, 0, 0});
    // Each row has its own colour, so a backdrop strip left out or drawn at the wrong height
    // shows.
    for (int y = 0; y < 200; ++y)
        testsupport::fillRect(backdropPixels, 0, y, 300, 1, {std::uint8_t(y), 40, std::uint8_t(255 - y)});
    const auto backdrop = std::make_shared<const engine::Image>(std::move(backdropPixels));
    const auto wall = std::make_shared<const engine::Image>(wallWithHole());
    engine::RgbaPixels panelPixels = testsupport::filledPixels(60, 90, {250, 200, 0});
    // The last ten columns are soft: a picture holding them can't hide what lies beneath along
    // that side.
    testsupport::fillRect(panelPixels, 50, 0, 10, 90, {250, 200, 0}, 100);
    const auto panel = std::make_shared<const engine::Image>(std::move(panelPixels));
    const auto patch = plainPicture(90, 70, {20, 220, 20});
    // Runs the same scene on a new canvas, with or without a frame around it, and returns the
    // pixels after the third round.
    const auto draw = [&](bool inFrame) {
        OffscreenCanvas off({300, 200});
        for (int frame = 0; frame < 3; ++frame) {  // the third finds every upload made
            if (inFrame) off.canvas().beginFrame();
            off.canvas().clear(kRed);
            off.canvas().drawImage(backdrop, translate(0, 0), {300, 200}, engine::kWhite, 1);
            off.canvas().drawImage(panel, translate(50, 80), {60, 90}, engine::kWhite, 1);  // in the hole
            // The wall covers y 20..180, so its hole lies at x 50..130, y 80..150. The panel below
            // reaches from y 80 to 170: its lower 70 rows show through the hole and the upper 20
            // are hidden by opaque wall.
            off.canvas().drawImage(wall, translate(10, 20), {256, 160}, engine::kWhite, 1);
            off.canvas().drawImage(panel, translate(200, 10), {60, 90}, {255, 128, 128}, 1);  // tinted
            off.canvas().drawImage(patch, translate(150, 40), {90, 70}, engine::kWhite, 1);
            // At half opacity even the panel's opaque columns must let the patch beneath show
            // through, so nothing under them may be left out.
            off.canvas().drawImage(panel, translate(160, 60), {60, 90}, engine::kWhite, 0.5f);
            // The fade must darken what was drawn before it and not the patch that follows, so
            // waiting copies can't simply move across it.
            off.canvas().fadeToBlack(0.25f);
            off.canvas().drawImage(patch, translate(0, 0), {90, 70}, engine::kWhite, 1);
            if (inFrame) off.canvas().endFrame();
        }
        return off.readPixels();
    };
    const engine::RgbaPixels atOnce = draw(false);
    // Two failed, empty readbacks would compare equal, so the reference must hold pixels.
    ASSERT_FALSE(atOnce.bytes.empty());
    EXPECT_TRUE(draw(true).bytes == atOnce.bytes)
        << "a frame shows other pixels than its pictures drawn at once";
}

// Once uploaded a decoded picture lets its pixels go, read for the upload and no more: a
// renderer asking for them again would decode the file again.
TEST(Canvas, UploadingDecodedPicturesLetsTheirPixelsGoAfterOneDecodeEach) {
    testsupport::FixtureAssets fixture;
    // The picture files are written before the cache is asked for them; the wall takes the region
    // path, the plain one does not need cutting.
    testsupport::writePngFile(fixture.root() / "Image/wall.png", wallWithHole());
    testsupport::writePngFile(fixture.root() / "Image/plain.png", testsupport::filledPixels(40, 30, kBlue));
    engine::ResourceCache cache(fixture.root());
    OffscreenCanvas off({300, 200});
    for (const char* path : {"Image/wall.png", "Image/plain.png"}) {
        SCOPED_TRACE(path);
        const auto picture = cache.image(path);
        ASSERT_NE(picture, nullptr);
        // Taken after loading, so the decode that loading did is part of the baseline and a single
        // further one fails the test.
        const std::size_t decoded = cache.decodeCount();
        for (int frame = 0; frame < 2; ++frame) {
            off.canvas().beginFrame();
            off.canvas().drawImage(picture, translate(0, 0), picture->designSize(), engine::kWhite, 1);
            off.canvas().endFrame();
        }
        // Checked after two frames: the second draw must work from the upload without bringing the
        // pixels back.
        EXPECT_FALSE(picture->holdsPixels());
        EXPECT_EQ(cache.decodeCount(), decoded);
    }
}

// A frame's clear is left out only where the first picture writes every pixel it would have.
TEST(Canvas, AFrameIsClearedUnlessItsFirstPictureCoversTheWholeTargetOpaquely) {
    const auto opaque = plainPicture(100, 80, kBlue);
    engine::RgbaPixels halfPixels = testsupport::filledPixels(100, 80, kBlue, 128);
    const auto seeThrough = std::make_shared<const engine::Image>(std::move(halfPixels));
    // Each case but the first breaks one condition for leaving the clear out. A shift of 1 bares
    // column 0, and a 140-wide screen leaves margins of 20 on either side of the 100-wide design,
    // where column 5 lies. Half-transparent blue over red gives 127, 0, 128.
    const struct {
        const char* name;
        std::shared_ptr<const engine::Image> picture;
        Transform world;
        engine::Size screen;  // the design, 100 x 80, fitted on it keeping its shape
        Probe probe;
    } cases[] = {
        {"covering", opaque, translate(0, 0), {100, 80}, {50, 40, kBlue}},
        {"short of the edge", opaque, translate(1, 0), {100, 80}, {0, 40, kRed}},
        {"see-through", seeThrough, translate(0, 0), {100, 80}, {50, 40, {127, 0, 128}}},
        {"with margins", opaque, translate(0, 0), {140, 80}, {5, 40, kRed}},
        {"nothing drawn", nullptr, translate(0, 0), {100, 80}, {50, 40, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenCanvas off(engine::ScreenFit(c.screen, {100, 80}, engine::FitMode::Aspect));
        // If the second clear were wrongly left out, the probe would show the first frame's green
        // instead of red, alone or blended.
        for (Color3 clear : {Color3{0, 255, 0}, kRed}) {  // the first frame leaves green behind
            off.canvas().beginFrame();
            off.canvas().clear(clear);
            // With no picture the frame holds the clear alone, and that must still reach the
            // target.
            if (c.picture) off.canvas().drawImage(c.picture, c.world, {100, 80}, engine::kWhite, 1);
            off.canvas().endFrame();
        }
        const Color3 seen = off.pixel(c.probe.x, c.probe.y);
        expectNear(seen, c.probe.expected, 2);
    }
}

}  // namespace
