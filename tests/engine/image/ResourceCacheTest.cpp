/*
 * Pins how the cache turns paths under a root folder into shared pictures and fonts: one object
 * per file, one warning per failure, and failures remembered as null. Each test builds its own
 * folder of fixture files and a cache over it, then tells a fresh load from a remembered one by
 * comparing pointers, captured stderr and decodeCount. Asking for a picture reads only its header;
 * the pixels follow on first use and can be dropped and decoded again while the file exists. Other
 * tests cover pictures handed in from outside, the doubled set, and files that arrive late.
 */
#include "engine/image/ResourceCache.h"

#include "engine/image/Image.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TrueTypeFont.h"
#include "tests/support/FixtureAssets.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using engine::ResourceCache;
using testsupport::FixtureAssets;

// The colour of one pixel of a decoded picture.
engine::Color3 pixelOf(const engine::Image& image, int x, int y) {
    // Asking for the pixels decodes them if the picture does not hold them yet.
    return testsupport::colorAt(image.pixels(), x, y);
}

// A warning takes one line, so the number of newlines is the number of warnings.
std::size_t countLines(const std::string& text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

// Makes missing folders first. The stream is a temporary and closes with the statement, so the
// bytes are on disk when the function returns.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ResourceCache, DecodesEachPictureOnceAndSharesIt) {
    FixtureAssets fixture;
    ResourceCache cache(fixture.root());
    const auto first = cache.image("Image/play1.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.image("Image/play1.png"), first);
    // Another spelling of the same path must find the same entry, or one file would be held twice.
    EXPECT_EQ(cache.image("Image/../Image/play1.png"), first);
    // Already one, though no pixels have been asked for: the count goes up when a file is taken
    // into the cache, not when its pixels are decoded.
    EXPECT_EQ(cache.decodeCount(), 1u);

    EXPECT_EQ(first->width(), int(FixtureAssets::kPlay.width));
    EXPECT_EQ(first->height(), int(FixtureAssets::kPlay.height));
    EXPECT_EQ(first->bytes().size(), std::size_t(first->width() * first->height() * 4));
    EXPECT_EQ(pixelOf(*first, 3, 5), (engine::Color3{200, 120, 40}));

    const auto other = cache.image("Image/play2.png");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    // Versions differ between pictures, so a number kept from one cannot be mistaken for another.
    EXPECT_NE(other->version(), first->version());
    EXPECT_EQ(cache.decodeCount(), 2u);
}

TEST(ResourceCache, LetsGoOfPicturesOnlyItHoldsWhenAskedToDropUnused) {
    FixtureAssets fixture;
    writeFile(fixture.root() / "Image/broken.png", "not a picture");
    ResourceCache cache(fixture.root());
    testing::internal::CaptureStderr();
    auto held = cache.image("Image/play1.png");
    const unsigned heldVersion = held->version();
    // The returned pointer dies with this statement, which leaves the cache as the only holder of
    // play2. Its version is kept instead of its address, because a new picture could be given the
    // same address.
    const unsigned droppedVersion = cache.image("Image/play2.png")->version();
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    const auto font = cache.bitmapFont("fonts/lvlpgfont-export.fnt");
    ASSERT_NE(font, nullptr);
    // A baseline taken after all the loads, so that the checks below count only what dropUnused
    // causes.
    const std::size_t decoded = cache.decodeCount();

    cache.dropUnused();
    EXPECT_EQ(cache.image("Image/play1.png"), held);
    EXPECT_EQ(cache.decodeCount(), decoded);
    // Nobody held play2: it is decoded again, a new picture.
    const auto again = cache.image("Image/play2.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->version(), droppedVersion);
    EXPECT_EQ(cache.decodeCount(), decoded + 1);
    // A failed file stays remembered, and the font keeps its pages.
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    EXPECT_EQ(cache.bitmapFont("fonts/lvlpgfont-export.fnt"), font);
    EXPECT_EQ(cache.decodeCount(), decoded + 1);
    // The single warning is the first request for broken.png; had the drop forgotten the failure,
    // the second request would have warned again.
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(held->version(), heldVersion);
}

// A picture decoded elsewhere stands in for the file the cache would read, and only for it.
TEST(ResourceCache, TakesAPictureDecodedElsewhereWhereItWouldReadThatFile) {
    // The adopted picture is taken when its scale is that of the file the cache would pick itself.
    // At scale 2 that is the 2x/ file for play1, but the root's file for play2, which has no
    // doubled one.
    struct Case {
        const char* name;
        int cacheScale;
        const char* path;  // play1 has a twice-resolution file below, play2 has none
        int pictureScale;
        bool taken;
    };
    const Case kCases[] = {
        {"theRootsFileAtScaleOne", 1, "Image/play1.png", 1, true},
        {"aDoubledFileAtScaleOne", 1, "Image/play1.png", 2, false},
        {"theDoubledFileAtScaleTwo", 2, "Image/play1.png", 2, true},
        {"theRootsFileWhereTheDoubledSetHasOne", 2, "Image/play1.png", 1, false},
        {"theRootsFileWhereTheDoubledSetHasNone", 2, "Image/play2.png", 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FixtureAssets fixture;
        fixture.writeImage("2x/Image/play1.png",
                           {2 * FixtureAssets::kPlay.width, 2 * FixtureAssets::kPlay.height});
        ResourceCache cache(fixture.root());
        cache.setContentScale(c.cacheScale);
        // A size of 10 x 8 and a red of 77 mark the picture, so it cannot be confused with the one
        // in the file.
        engine::RgbaPixels marked = engine::RgbaPixels::transparent(10, 8);
        marked.at(1, 1)[0] = 77;
        cache.adopt(c.path, std::move(marked), c.pictureScale);
        const auto image = cache.image(c.path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width() == 10 && image->pixels().at(1, 1)[0] == 77, c.taken);
        // Adopting does not count as a decode; a refused picture leaves the cache to load the file
        // itself, which does.
        EXPECT_EQ(cache.decodeCount(), c.taken ? 0u : 1u);
        // The design size is the pixel size divided by the scale: 10 x 8 at scale 2 is laid out as
        // 5 x 4.
        if (c.taken) {
            EXPECT_EQ(image->designSize(),
                      (engine::Size{10.0f / float(c.pictureScale), 8.0f / float(c.pictureScale)}));
        }
    }
}

TEST(ResourceCache, KeepsThePictureItHoldsOverOneDecodedElsewhere) {
    FixtureAssets fixture;
    ResourceCache cache(fixture.root());
    const auto held = cache.image("Image/play1.png");
    // The cache already holds this path, so the offered picture is ignored and nodes sharing the
    // first one stay in step with later requests.
    cache.adopt("Image/play1.png", engine::RgbaPixels::transparent(10, 8), 1);
    EXPECT_EQ(cache.image("Image/play1.png"), held);
    EXPECT_EQ(cache.decodeCount(), 1u);
}

// A renderer that holds its own copy lets a picture's pixels go; asked for again (a lost GL
// context), they are decoded from the file to the same bytes. A file gone by then gives no
// pixels and one warning, and a picture made in memory has no file to go back to: it keeps them.
TEST(ResourceCache, APictureLetGoOfItsPixelsDecodesThemAgainFromItsFile) {
    FixtureAssets fixture;
    // Uneven sides and a half-transparent block make a wrong row length or a lost alpha show up in
    // the byte comparison.
    engine::RgbaPixels varied = testsupport::filledPixels(33, 17, {10, 20, 30});
    testsupport::fillRect(varied, 3, 4, 20, 9, {250, 5, 90}, 128);
    testsupport::writePngFile(fixture.root() / "Image/varied.png", varied);
    testsupport::writeJpegFile(fixture.root() / "Image/photo.jpg", varied, 80);
    ResourceCache cache(fixture.root());
    for (const char* path : {"Image/varied.png", "Image/photo.jpg"}) {
        SCOPED_TRACE(path);
        const auto picture = cache.image(path);
        ASSERT_NE(picture, nullptr);
        // A copy, since the picture's own bytes go with dropPixels. This call is also what first
        // decodes them, so the held total read next already includes them.
        const engine::PixelBytes decoded = picture->pixels().bytes;
        const std::size_t before = cache.heldPixelBytes();
        picture->dropPixels();
        EXPECT_FALSE(picture->holdsPixels());
        // The total falls by exactly this picture's 33 x 17 x 4 = 2244 bytes and must be back once
        // the pixels are decoded again.
        EXPECT_EQ(cache.heldPixelBytes(), before - decoded.size());
        EXPECT_EQ(picture->width(), 33);
        EXPECT_EQ(picture->cornerColor(), (engine::Color3{decoded[0], decoded[1], decoded[2]}));
        // Compared with the first decode and not with the source, which the JPEG only
        // approximates.
        EXPECT_TRUE(picture->pixels().bytes == decoded);
        EXPECT_EQ(cache.heldPixelBytes(), before);
    }

    // The loop left this picture with its pixels decoded again, so they have to be dropped once
    // more before the file is removed; otherwise it would never go back to the disk.
    const auto gone = cache.image("Image/varied.png");
    gone->dropPixels();
    fixture.remove("Image/varied.png");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(gone->pixels().bytes.empty());
    // The second request gives no pixels either, but must not repeat the warning.
    EXPECT_TRUE(gone->pixels().bytes.empty());
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(gone->width(), 33) << "its size stays, for the layout";

    const engine::Image made(testsupport::filledPixels(4, 4, {1, 2, 3}));
    made.dropPixels();
    // Dropping does nothing here, because these pixels could not be had again.
    EXPECT_TRUE(made.holdsPixels());
}

// A picture is read up to its size when asked for and decoded once its pixels, or what they
// tell, are first wanted; one damaged past its header then gives no pixels, with one warning.
TEST(ResourceCache, DecodesAPictureOnlyOnceItsPixelsAreFirstWanted) {
    FixtureAssets fixture;
    engine::RgbaPixels half = testsupport::filledPixels(6, 4, {10, 20, 30});
    // The left half has alpha 100, so the picture is not opaque, and the corner colour read below
    // comes from that half with its red still 200.
    testsupport::fillRect(half, 0, 0, 3, 4, {200, 100, 50}, 100);
    testsupport::writePngFile(fixture.root() / "Image/half.png", half);
    std::ifstream in(fixture.root() / "Image/half.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 also takes 8 from the chunk before
    // it, while the header at the front stays whole.
    writeFile(fixture.root() / "Image/cut.png", png.substr(0, png.size() - 20));  // its end and more
    ResourceCache cache(fixture.root());

    const auto picture = cache.image("Image/half.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 6);
    EXPECT_FALSE(picture->holdsPixels()) << "decoded before anything wanted its pixels";
    // Whether a picture is opaque can only be told from its pixels, so this question is what sets
    // off the decode.
    EXPECT_FALSE(picture->isOpaque());
    EXPECT_TRUE(picture->holdsPixels());
    EXPECT_EQ(picture->cornerColor(), (engine::Color3{200, 100, 50}));
    EXPECT_TRUE(picture->pixels().bytes == half.bytes);

    const auto cut = cache.image("Image/cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->height(), 4) << "its header serves the layout";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cut->pixels().bytes.empty());
    EXPECT_TRUE(cut->pixels().bytes.empty());
    // Without pixels the answer is false, so a damaged picture is not taken for one that covers
    // what lies behind it.
    EXPECT_FALSE(cut->isOpaque());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(err), 1u) << err;
    EXPECT_NE(err.find("cut.png: damaged picture"), std::string::npos) << err;
}

TEST(ResourceCache, WarnsOnceForEachMissingOrUnreadablePicture) {
    FixtureAssets fixture;
    writeFile(fixture.root() / "Image/broken.png", "this is not a picture");
    ResourceCache cache(fixture.root());

    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.image("Image/nothere.png"), nullptr);
    EXPECT_EQ(cache.image("Image/nothere.png"), nullptr);
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(countLines(err), 2u) << err;
    // The whole line is fixed for a missing file; for the broken one only the start is checked, as
    // the rest is the decoder's own reason.
    EXPECT_NE(err.find("W/riddle: cannot load Image/nothere.png: no such file\n"), std::string::npos) << err;
    EXPECT_NE(err.find("W/riddle: cannot load Image/broken.png: "), std::string::npos) << err;
    // Failed loads are not counted, so the number tells how many files were really taken in.
    EXPECT_EQ(cache.decodeCount(), 0u);
}

TEST(ResourceCache, RemembersAFailedLoadInsteadOfDecodingItAgain) {
    FixtureAssets fixture;
    // The right signature gets this file past the format check, so it fails later than plain text
    // would.
    writeFile(fixture.root() / "Image/broken.png", "\x89PNG\r\n\x1a\n and then nothing");
    writeFile(fixture.root() / "fonts/broken.fnt", "info face=x\n");
    writeFile(fixture.root() / "broken.ttf", "not a font");
    ResourceCache cache(fixture.root());
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    EXPECT_EQ(cache.bitmapFont("fonts/broken.fnt"), nullptr);
    EXPECT_EQ(cache.trueTypeFont("broken.ttf", 20), nullptr);
    // Good files in their place are not looked at: the screen built again keeps its null.
    fixture.writeImage("Image/broken.png", {4, 4});
    fixture.writeBitmapFont("fonts/broken.fnt");
    // The broken file is still there, and copy_file reports an error for an existing target unless
    // told to overwrite it.
    std::filesystem::copy_file(fixture.root() / "arial.ttf", fixture.root() / "broken.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(cache.image("Image/broken.png"), nullptr);
    EXPECT_EQ(cache.bitmapFont("fonts/broken.fnt"), nullptr);
    EXPECT_EQ(cache.trueTypeFont("broken.ttf", 20), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // One warning for each of the three kinds of file, all from the first round; the second round
    // is answered from memory.
    EXPECT_EQ(countLines(err), 3u) << err;
    EXPECT_EQ(cache.decodeCount(), 0u);
}

TEST(ResourceCache, DecodesByContentNotByTheFileName) {
    FixtureAssets fixture;
    // PNG bytes under a JPEG name load; a GIF under a PNG name does not.
    fixture.writeImage("Image/really-a-png.jpg", {6, 4});
    // The length of 14 is given because the bytes contain zeros: without it the string would end
    // after seven, at the first zero.
    writeFile(fixture.root() / "Image/really-a-gif.png",
              std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
    ResourceCache cache(fixture.root());
    EXPECT_NE(cache.image("Image/really-a-png.jpg"), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.image("Image/really-a-gif.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not a PNG or JPEG picture"), std::string::npos) << err;
}

TEST(ResourceCache, DecodesJpegContent) {
    FixtureAssets fixture;
    testsupport::writeJpegFile(fixture.root() / "Image/photo.jpg",
                               testsupport::filledPixels(24, 16, {40, 160, 220}), 95);

    ResourceCache cache(fixture.root());
    const auto image = cache.image("Image/photo.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 24);
    EXPECT_EQ(image->height(), 16);
    // JPEG carries no alpha, so the picture counts as opaque.
    EXPECT_TRUE(image->isOpaque());
    const engine::Color3 c = pixelOf(*image, 12, 8);
    // The compression is lossy, so a channel may be a few steps off the colour that was written.
    EXPECT_NEAR(c.r, 40, 6);
    EXPECT_NEAR(c.g, 160, 6);
    EXPECT_NEAR(c.b, 220, 6);
}

TEST(ResourceCache, LoadsABitmapFontWithItsPagesBesideIt) {
    FixtureAssets fixture;
    ResourceCache cache(fixture.root());
    const auto font = cache.bitmapFont("Level1to20/text.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight(), FixtureAssets::kLineHeight);
    ASSERT_EQ(font->pages().size(), 1u);
    ASSERT_NE(font->pages()[0], nullptr);
    // The page named in the .fnt is looked up in the font's own folder and goes through the
    // picture cache, so the font and a direct request share one object.
    EXPECT_EQ(font->pages()[0], cache.image("Level1to20/text_0.png"));
    EXPECT_EQ(cache.bitmapFont("Level1to20/text.fnt"), font);
    EXPECT_EQ(cache.decodeCount(), 2u);  // the .fnt and its page
}

TEST(ResourceCache, WarnsAboutAMalformedOrIncompleteBitmapFont) {
    FixtureAssets fixture;
    // This one has no common line and is refused as a whole, while the next has one and only lacks
    // its page picture.
    writeFile(fixture.root() / "fonts/bad.fnt", "info face=\"x\"\nchars count=0\n");
    writeFile(fixture.root() / "fonts/nopage.fnt", "common lineHeight=20\npage id=0 file=\"gone.png\"\n");
    ResourceCache cache(fixture.root());

    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.bitmapFont("fonts/bad.fnt"), nullptr);
    EXPECT_EQ(cache.bitmapFont("fonts/missing.fnt"), nullptr);
    const auto noPage = cache.bitmapFont("fonts/nopage.fnt");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("W/riddle: cannot load fonts/bad.fnt: no common line\n"), std::string::npos) << err;
    EXPECT_NE(err.find("W/riddle: cannot load fonts/missing.fnt: no such file\n"), std::string::npos) << err;
    // The page is named just gone.png in the font file; the warning gives its path from the root.
    EXPECT_NE(err.find("W/riddle: cannot load fonts/gone.png: no such file\n"), std::string::npos) << err;
    EXPECT_EQ(countLines(err), 3u) << err;
    // The text still lays out; only the picture of its glyphs is missing.
    ASSERT_NE(noPage, nullptr);
    // The missing page keeps its slot as a null, so page numbers still match their positions and
    // whoever draws a glyph must check for it.
    ASSERT_EQ(noPage->pages().size(), 1u);
    EXPECT_EQ(noPage->pages()[0], nullptr);
}

TEST(ResourceCache, KeepsOneTrueTypeFontPerFileAndSize) {
    FixtureAssets fixture;
    ResourceCache cache(fixture.root());
    const auto small = cache.trueTypeFont("arial.ttf", 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(cache.trueTypeFont("arial.ttf", 16), small);
    const auto large = cache.trueTypeFont("arial.ttf", 32);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, small);
    // The size is part of the key: the same file at 16 and at 32 counts as two loads.
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_GT(large->measure("Riddle").width, small->measure("Riddle").width);
}

TEST(ResourceCache, WarnsAboutAMissingOrInvalidTrueTypeFont) {
    FixtureAssets fixture;
    writeFile(fixture.root() / "fake.ttf", "not a font at all");
    ResourceCache cache(fixture.root());
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.trueTypeFont("nofont.ttf", 20), nullptr);
    EXPECT_EQ(cache.trueTypeFont("fake.ttf", 20), nullptr);
    EXPECT_EQ(cache.trueTypeFont("fake.ttf", 20), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("W/riddle: cannot load nofont.ttf: no such file\n"), std::string::npos) << err;
    EXPECT_NE(err.find("W/riddle: cannot load fake.ttf: "), std::string::npos) << err;
    // Three requests but two files, so the repeated one for fake.ttf stays silent.
    EXPECT_EQ(countLines(err), 2u) << err;
}

TEST(ResourceCache, FontsOutliveTheCacheThatOpenedThem) {
    FixtureAssets fixture;
    std::shared_ptr<engine::TrueTypeFont> font;
    {
        // The cache ends with this block while the fixture and its files live on, so what follows
        // shows that an opened font needs nothing from the cache to measure or to draw.
        ResourceCache cache(fixture.root());
        font = cache.trueTypeFont("arial.ttf", 20);
    }
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->measure("still here").width, 0);
    const auto picture = font->render("still here");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width(), 0);
}

TEST(ResourceCache, LateFilesArriveFromTheSetInUse) {
    FixtureAssets fixture;
    // play1 gets a doubled copy and play2 does not, which separates the two cases at scale 2.
    fixture.writeImage("2x/Image/play1.png", {320, 128});
    struct Case {
        const char* name;
        bool late;
        int scale;
        std::vector<std::string> paths;
        bool arrived;
    };
    // While files are late, a root copy does not count as arrived at scale 2: the doubled one may
    // still be on its way, so the usual fallback to the design picture would be too early. Without
    // late files the answer is yes even for a path that does not exist.
    const Case cases[] = {
        {"nothing late: a missing file is missing, not awaited", false, 1, {"Image/none.png"}, true},
        {"late, every file here", true, 1, {"Image/play1.png", "Image/play2.png"}, true},
        {"late, one file not here yet", true, 1, {"Image/play1.png", "Image/none.png"}, false},
        {"late at 2x: the twice-resolution copy is here", true, 2, {"Image/play1.png"}, true},
        {"late at 2x: only the root's copy is here", true, 2, {"Image/play2.png"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceCache cache(fixture.root());
        cache.setContentScale(c.scale);
        if (c.late) cache.expectLateFiles();
        // Has to come before the next check: it is the answer no that marks the cache as waited
        // for.
        EXPECT_EQ(cache.hasArrived(c.paths), c.arrived);
        EXPECT_EQ(cache.isWaitedFor(), !c.arrived);
        // Tells whether more files may still come, not whether these paths are here, so it is
        // false in every late case, even when all the paths were found.
        EXPECT_EQ(cache.hasEverythingArrived(), !c.late);
        // Ends the waiting: a path still missing now counts as arrived, so a screen waiting for it
        // can go on without the file.
        cache.allFilesArrived();
        EXPECT_TRUE(cache.hasArrived(c.paths));
        EXPECT_TRUE(cache.hasEverythingArrived());
        EXPECT_FALSE(cache.isWaitedFor());
    }
}

}  // namespace
