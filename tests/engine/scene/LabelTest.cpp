/*
 * Checks Label from layout to pixels, against fixture assets written afresh for each test or case.
 * Sizes are read from contentSize, while drawing is seen either through an OffscreenCanvas, whose
 * pixels are probed, or through DrawnPictures, a canvas that records which picture and tint each
 * draw hands over. The recording canvas shows when a label makes a new picture and when it reuses
 * the last. Further tests write small bitmap fonts of their own, and those on missing or oversized
 * fonts also read the warnings from stderr.
 */
#include "engine/scene/Label.h"
#include "engine/scene/SceneDump.h"

#include "engine/host/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "engine/text/TrueTypeFont.h"
#include "tests/support/FixtureAssets.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using testsupport::FixtureAssets;

// The characters used here each advance 12 in this font and a line is 20 high, so the expected
// sizes follow by counting: "abc" is 36 x 20.
constexpr const char* kFont = "Level1to20/text.fnt";
constexpr engine::Color3 kBlack{0, 0, 0};

// An engine over the fixture's assets, its store in memory.
engine::EngineConfig configFor(const FixtureAssets& fixture) {
    engine::EngineConfig config;
    config.assetRoot = fixture.root();
    return config;
}

TEST(Label, TakesItsContentSizeFromTheLayoutOrTheDimensions) {
    // Declared before the engine, so it is destroyed after it and the assets outlast their user.
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    struct Case {
        const char* text;
        float maxLineWidth;
        Size expected;
    };
    // A limit of 0 means no wrapping. "abc def" would be 84 wide on one line, so a limit of 50
    // breaks it into two lines, 40 high, and the width becomes the limit itself, not that of the
    // longest line.
    const Case cases[] = {
        {"abc", 0, {36, 20}},    {" abc ", 0, {60, 20}},     // the blanks around a riddle count
        {"ab\ncd", 0, {24, 40}}, {"abc def", 50, {50, 40}},  // wrapped, as wide as the limit
        {"", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto label =
            Label::createWithBMFont(engine, kFont, c.text, TextHAlignment::Center, c.maxLineWidth);
        EXPECT_EQ(label->contentSize(), c.expected);
        EXPECT_EQ(label->dimensions().width, c.maxLineWidth);
        EXPECT_EQ(label->horizontalAlignment(), TextHAlignment::Center);
    }
}

TEST(Label, RelaysOutWhenTheTextOrDimensionsChange) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, "a");
    EXPECT_EQ(label->contentSize(), (Size{12, 20}));
    label->setString("abcd");
    EXPECT_EQ(label->string(), "abcd");
    EXPECT_EQ(label->contentSize(), (Size{48, 20}));
    // Two characters take 24 of the 30 and a third would need 36, so "abcd" becomes two lines. The
    // height of 0 leaves the label as tall as its lines, 2 x 20.
    label->setDimensions(30, 0);  // wraps after two characters
    EXPECT_EQ(label->contentSize(), (Size{30, 40}));
    // With both dimensions set the box is the content size, even though the text needs only 48 x
    // 20.
    label->setDimensions(100, 70);
    EXPECT_EQ(label->contentSize(), (Size{100, 70}));
    // Zero in both lifts the box and the wrapping, so the one-line size comes back.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->contentSize(), (Size{48, 20}));
}

TEST(Label, DrawsItsGlyphsTintedByItsColour) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, "ab");
    label->setColor({255, 0, 0});
    engine::OffscreenCanvas off({60, 40});
    off.canvas().clear(kBlack);
    // The 24 x 20 box from (10, 10) up covers screen rows 10..30; each glyph is 10 x 16,
    // 2 below the line top, advancing 12: 'a' at x 10..20, 'b' at 22..32, rows 12..28.
    label->draw(off.canvas(), {1, 0, 0, 1, 10, 10}, 1);
    // The lit probes sit on the glyphs' edges, such as (10, 12) and (19, 27) at opposite corners
    // of 'a', and the dark ones just past them, so a drawing shifted by a single pixel fails.
    const struct {
        int x, y;
        engine::Color3 expected;
    } probes[] = {
        {10, 12, {255, 0, 0}}, {19, 27, {255, 0, 0}}, {22, 20, {255, 0, 0}},
        {31, 27, {255, 0, 0}}, {20, 20, kBlack},  // between the glyphs
        {15, 11, kBlack},                         // above the glyph, inside the line
        {15, 28, kBlack},                         // below it
        {33, 20, kBlack},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel (" << p.x << ", " << p.y << ")");
        EXPECT_EQ(off.pixel(p.x, p.y), p.expected);
    }
}

// Remembers the picture and tint of each draw.
struct DrawnPictures final : engine::Canvas {
    // Holding the pictures keeps them alive, so equal pointers mean the same picture and not a new
    // one at a freed address.
    std::vector<std::pair<std::shared_ptr<const engine::Image>, engine::Color3>> drawn;
    void clear(engine::Color3) override {}
    void drawImage(const std::shared_ptr<const engine::Image>& image, const engine::Transform&, Size,
                   engine::Color3 tint, float) override {
        drawn.emplace_back(image, tint);
    }
    void fadeToBlack(float) override {}
    Size designSize() const override { return {60, 40}; }
};

TEST(Label, KeepsItsColourInItsPictureInsteadOfTintingEachDraw) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, "a");
    // A lit pixel of the glyph: 10 x 16 from the left edge, 2 below the line top.
    auto glyphColour = [](const engine::Image& picture) {
        // Column 5 of 0..10 and row 10 of 2..18 lie well inside the glyph, away from its edges.
        return testsupport::colorAt(picture.pixels(), 5, 10);
    };
    DrawnPictures canvas;
    label->draw(canvas, {}, 1);
    label->setColor({255, 0, 0});
    label->draw(canvas, {}, 1);
    label->draw(canvas, {}, 1);
    label->setColor({0, 128, 255});
    label->draw(canvas, {}, 1);
    // Has to stop the test on failure, since the lines below index up to drawn[3].
    ASSERT_EQ(canvas.drawn.size(), 4u);
    // The tint stays white even after setColor: the colour is in the picture's own pixels, and
    // tinting as well would apply it twice.
    for (const auto& [picture, tint] : canvas.drawn) EXPECT_EQ(tint, engine::kWhite);
    EXPECT_EQ(glyphColour(*canvas.drawn[0].first), engine::kWhite);
    EXPECT_EQ(glyphColour(*canvas.drawn[1].first), (engine::Color3{255, 0, 0}));
    EXPECT_EQ(canvas.drawn[2].first, canvas.drawn[1].first) << "an unchanged colour made its picture again";
    EXPECT_EQ(glyphColour(*canvas.drawn[3].first), (engine::Color3{0, 128, 255}));
}

// A label drawn smaller than its font's pixels has a picture of the pixels it covers, its
// glyphs averaged down, so a renderer copies it rather than sampling a few of its pixels.
TEST(Label, ScaledDownItHasAPictureOfTheSizeItIsShownAtOnceTheScaleHolds) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, "ab");  // 24 x 20
    DrawnPictures canvas;
    // Each call is a real draw and moves the label's state on, so the number and order of calls
    // matter: the first after a change of scale still shows the old picture, the second the one
    // made for the new scale.
    const auto drawnSize = [&] {
        label->draw(canvas, {}, 1);
        const engine::Image& picture = *canvas.drawn.back().first;
        return Size{float(picture.width()), float(picture.height())};
    };
    EXPECT_EQ(drawnSize(), (Size{24, 20}));
    // The steps run on one label, so each `first` is the size held by the step before. At 0.3 the
    // picture goes from 6 x 5 to 24 x 0.3 = 7.2, cut to 7, by 20 x 0.3 = 6. At 1.5 it would be 36
    // x 30 but stops at 24 x 20, and setting 1.5 again changes nothing.
    const struct {
        float scale;
        Size first, held;  // at the first draw at the scale, and at the next
    } steps[] = {
        {0.5f, {24, 20}, {12, 10}}, {0.25f, {12, 10}, {6, 5}},
        {0.3f, {6, 5}, {7, 6}},    // whole pixels down: 7.2 x 6
        {1.5f, {7, 6}, {24, 20}},  // never larger than the font's own pixels
        {1.5f, {24, 20}, {24, 20}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        label->setScale(step.scale);
        EXPECT_EQ(drawnSize(), step.first) << "a scale in motion made the picture again";
        EXPECT_EQ(drawnSize(), step.held);
    }
    // The scale changes only the picture; the content size that layout relies on stays unscaled.
    EXPECT_EQ(label->contentSize(), (Size{24, 20}));
    // Half size: each lit pixel is the mean of four, still white where the glyph covers them.
    label->setScale(0.5f);
    // This draw's result is dropped on purpose: it still shows the 24 x 20 picture, and only the
    // next draw finds the scale unchanged and uses the half-size one.
    drawnSize();
    ASSERT_EQ(drawnSize(), (Size{12, 10}));
    // The reference stays valid because canvas.drawn shares ownership of the picture.
    const engine::RgbaPixels& half = canvas.drawn.back().first->pixels();
    // Pixel (2, 5) stands for columns 4..5 and rows 10..11 of the full picture, all inside 'a', so
    // the mean has no dark or clear pixels in it.
    EXPECT_EQ(testsupport::colorAt(half, 2, 5), engine::kWhite);
    EXPECT_EQ(half.at(2, 5)[3], 255);
}

TEST(Label, DrawsTheNewTextAfterSetString) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, "a");
    engine::OffscreenCanvas off({60, 40});
    off.canvas().clear(kBlack);
    label->draw(off.canvas(), {}, 1);
    // At the origin of a canvas 40 high the line covers rows 20..40. With only 'a' drawn, x 25
    // must be dark, or the check after setString would prove nothing.
    EXPECT_EQ(off.pixel(25, 30), kBlack);
    label->setString("abc");
    // Without this clear the first drawing would still be there and could pass for part of the new
    // one.
    off.canvas().clear(kBlack);
    label->draw(off.canvas(), {}, 1);
    EXPECT_EQ(off.pixel(5, 30), engine::kWhite);
    EXPECT_EQ(off.pixel(25, 30), engine::kWhite);  // the third glyph, 24..34
}

TEST(Label, KeepsThePagesHalfTransparentEdgesAsTheyAre) {
    FixtureAssets fixture;
    // One 8 x 8 glyph of white at half opacity, as the soft edge of an anti-aliased letter.
    testsupport::writePngFile(fixture.root() / "fonts/soft.png",
                              testsupport::filledPixels(8, 8, engine::kWhite, 128));
    // The stream is a temporary, closed at the end of the statement, so the font file is complete
    // before the label loads it.
    std::ofstream(fixture.root() / "fonts/soft.fnt")
        << "common lineHeight=8 base=8\npage id=0 file=\"soft.png\"\n"
        << "char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, "fonts/soft.fnt", "a");
    ASSERT_EQ(label->contentSize(), (Size{8, 8}));
    engine::OffscreenCanvas off({8, 8});
    off.canvas().clear(kBlack);
    label->draw(off.canvas(), {}, 1);
    // Blended once over black: half white. Darkening the colour by its alpha first would give a quarter.
    const engine::Color3 c = off.pixel(4, 4);
    // 255 x 128 / 255 is 128, and the 3 allows for rounding in the blend. Applying alpha twice
    // would give about 64, far outside it.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
}

TEST(Label, MeasuresTrueTypeTextOnOneLine) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    // The font is opened here with the label's own file and size, so its measure serves as the
    // reference and no glyph metrics need to be written into the test.
    const auto font = engine::TrueTypeFont::open(fixture.root() / "arial.ttf", 24);
    ASSERT_NE(font, nullptr);
    const Size hello = font->measure("Hello");
    EXPECT_GT(hello.width, 0);
    EXPECT_GT(hello.height, 0);
    EXPECT_GT(font->measure("Hello, riddle").width, hello.width);
    // An empty string has no width but keeps the line height, unlike the empty bitmap-font label
    // above, which measures 0 x 0.
    EXPECT_EQ(font->measure(""), (Size{0, hello.height}));

    const auto label = Label::createWithSystemFont(engine, "Hello", "arial.ttf", 24);
    EXPECT_EQ(label->contentSize(), hello);
    label->setString("Hello, riddle");
    EXPECT_EQ(label->contentSize(), font->measure("Hello, riddle"));
    // A box given at creation replaces the measured size, as setDimensions does for bitmap fonts.
    const auto boxed = Label::createWithSystemFont(engine, "Hello", "arial.ttf", 24, {200, 50});
    EXPECT_EQ(boxed->contentSize(), (Size{200, 50}));
}

// Counts the lit pixels of the target inside and outside a screen rectangle.
std::pair<int, int> litPixels(const engine::OffscreenCanvas& off, Size target, int x0, int y0, int x1,
                              int y1) {
    // x1 and y1 are exclusive, so rectangles that share an edge count no pixel twice.
    int inside = 0, outside = 0;
    for (int y = 0; y < int(target.height); ++y)
        for (int x = 0; x < int(target.width); ++x) {
            // Anything not exactly black counts as lit, so even a faint anti-aliased edge outside
            // the rectangle is noticed.
            if (off.pixel(x, y) == kBlack) continue;
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside) += 1;
        }
    return {inside, outside};
}

TEST(Label, DrawsTrueTypeTextInsideItsBoxAlignedByItsAlignment) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto text = Label::createWithSystemFont(engine, "Hi", "arial.ttf", 20);
    const Size size = text->contentSize();
    const Size target{120, 60};
    engine::OffscreenCanvas off(target);
    off.canvas().clear(kBlack);
    // A 120 x 60 box at the origin, the text at its right edge and bottom: screen rows from 60 - h.
    const auto boxed = Label::createWithSystemFont(engine, "Hi", "arial.ttf", 20, target,
                                                   TextHAlignment::Right, engine::TextVAlignment::Bottom);
    boxed->draw(off.canvas(), {}, 1);
    // The text's box runs from (120 - w, 60 - h) to the bottom right corner. The casts round its
    // left and top edges down, which widens it by less than a pixel.
    const auto [inside, outside] =
        litPixels(off, target, int(target.width - size.width), int(target.height - size.height), 120, 60);
    // Needed beside the next check, which a label that drew nothing at all would also pass.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Label, WithAMissingFontWarnsAndDrawsNothing) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    // Capture starts before the labels are created, since the warnings are expected from creation
    // and not from drawing.
    testing::internal::CaptureStderr();
    const auto bitmap = Label::createWithBMFont(engine, "fonts/none.fnt", "abc");
    const auto trueType = Label::createWithSystemFont(engine, "abc", "none.ttf", 20, {80, 30});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("W/riddle: cannot load fonts/none.fnt: no such file"), std::string::npos) << err;
    EXPECT_NE(err.find("W/riddle: cannot load none.ttf: no such file"), std::string::npos) << err;
    for (const Label* label : {bitmap.get(), trueType.get()}) {
        // The second label asked for an 80 x 30 box, yet without a font it measures 0 x 0 too.
        EXPECT_EQ(label->contentSize(), (Size{0, 0}));
        engine::OffscreenCanvas off({20, 20});
        // A grey background, so that a label drawing black or white would show up either way.
        off.canvas().clear({9, 9, 9});
        label->draw(off.canvas(), {}, 1);
        EXPECT_EQ(off.pixel(5, 15), (engine::Color3{9, 9, 9}));
    }
    // A later text must not bring the size back or fail for want of a font.
    bitmap->setString("other");
    EXPECT_EQ(bitmap->contentSize(), (Size{0, 0}));
}

TEST(Label, DescribesItsTextColourAndFont) {
    FixtureAssets fixture;
    engine::Engine engine(configFor(fixture));
    const auto label = Label::createWithBMFont(engine, kFont, " Who am I? ");
    label->setColor({10, 20, 30});
    nlohmann::json out = nlohmann::json::object();
    engine::DumpFields fields(out);
    label->describe(fields);
    EXPECT_EQ(out["type"], "Label");
    EXPECT_EQ(out["text"], " Who am I? ");
    EXPECT_EQ(out["color"], nlohmann::json::array({10, 20, 30}));
    EXPECT_EQ(out["font"], kFont);
    // Eleven characters of 12 each, the blanks at both ends included.
    EXPECT_EQ(out["width"], 132);
}

}  // namespace

// A one-glyph bitmap font whose numbers come from a damaged or hostile file.
void writeOddFont(const FixtureAssets& fixture, const std::string& common, const std::string& glyph) {
    // The page is a sound 8 x 8 picture, so only the numbers in the font file are out of the
    // ordinary.
    testsupport::writePngFile(fixture.root() / "fonts/odd.png",
                              testsupport::filledPixels(8, 8, engine::kWhite));
    std::ofstream(fixture.root() / "fonts/odd.fnt") << "common " << common << "\npage id=0 file=\"odd.png\"\n"
                                                    << "char id=97 " << glyph << " page=0\n";
}

TEST(Label, DrawsGlyphsOfHostileFontNumbersWithoutOverflowOrHugePictures) {
    struct Case {
        const char* name;
        const char* common;
        const char* glyph;
        bool warnsOverTheCap;
    };
    const Case cases[] = {
        {"mostNegativeSourceX", "lineHeight=8 base=8",
         "x=-2147483648 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8", false},
        {"mostNegativeSourceY", "lineHeight=8 base=8",
         "x=0 y=-2147483648 width=8 height=8 xoffset=0 yoffset=0 xadvance=8", false},
        {"hugeGlyphBox", "lineHeight=8 base=8",
         "x=0 y=0 width=2147483647 height=2147483647 xoffset=0 yoffset=0 xadvance=8", false},
        {"mostNegativeOffset", "lineHeight=8 base=8",
         "x=0 y=0 width=8 height=8 xoffset=-2147483648 yoffset=-2147483648 xadvance=8", false},
        {"hugeOffset", "lineHeight=8 base=8",
         "x=0 y=0 width=8 height=8 xoffset=2147483647 yoffset=2147483647 xadvance=8", false},
        {"hugeLineHeight", "lineHeight=100000 base=8",
         "x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8", true},
        {"hugeAdvance", "lineHeight=8 base=8",
         "x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=2147483647", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, as every case writes its font under the same two names.
        FixtureAssets fixture;
        writeOddFont(fixture, c.common, c.glyph);
        engine::Engine engine(configFor(fixture));
        const auto label = Label::createWithBMFont(engine, "fonts/odd.fnt", "aaa");
        engine::OffscreenCanvas off({16, 16});
        // Capture starts after the label is created, so err holds only what the clear and the two
        // draws print.
        testing::internal::CaptureStderr();
        off.canvas().clear(kBlack);
        label->draw(off.canvas(), {}, 1);
        label->draw(off.canvas(), {}, 1);  // a refused picture is not tried again
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.warnsOverTheCap) {
            EXPECT_NE(err.find("pixel cap"), std::string::npos) << err;
            // One line break over two draws means the warning was given once, not once per draw.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}
