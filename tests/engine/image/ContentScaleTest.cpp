/*
 * Checks that the size of the drawable picks the picture set, and that changing the set changes
 * the pixels drawn but not the layout. The fixture writes a few twice-size files under 2x/ beside
 * the design ones, and the tests switch its engine's cache between the scales. Nodes are then
 * drawn into a canvas that records the picture and box it is given, so the pixels used can be
 * compared with the size they are shown at.
 */
#include "engine/image/ContentScale.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

using engine::Size;

// One side past 1.25 times the design is enough for the doubled set: 1000 / 800 and 600 / 480 are
// exactly 1.25 and stay at 1, while 1001 x 480 gives 2 by its width alone. 700 x 900 is narrower
// than the design but 1.875 times as high, so it gives 2 as well.
TEST(ContentScale, TheDrawableSizePicksTheSet) {
    struct Case {
        const char* name;
        Size drawable;
        int scale;
    };
    const Case kCases[] = {
        {"designSize", {800, 480}, 1},
        {"justAtTheThresholdWide", {1000, 600}, 1},
        {"justPastTheThresholdWide", {1001, 480}, 2},
        {"justPastTheThresholdHigh", {800, 601}, 2},
        {"smallWindow", {400, 240}, 1},
        {"twiceTheDesign", {1600, 960}, 2},
        {"phoneLandscape", {2400, 1080}, 2},
        {"fullHd", {1920, 1080}, 2},
        {"tallButNarrow", {700, 900}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::contentScaleFor(c.drawable, {800, 480}), c.scale);
    }
}

// Remembers the pictures and boxes it is asked to draw.
class RecordingCanvas : public engine::Canvas {
public:
    // Shares the picture, so a test can still read it after the node has moved to another set.
    struct Drawn {
        std::shared_ptr<const engine::Image> image;
        Size box;
    };
    std::vector<Drawn> drawn;

    void clear(engine::Color3) override {}
    void drawImage(const std::shared_ptr<const engine::Image>& image, const engine::Transform&, Size box,
                   engine::Color3, float) override {
        drawn.push_back({image, box});
    }
    void fadeToBlack(float) override {}
    Size designSize() const override { return {800, 480}; }
};

// The fixture with a twice-resolution set of some of its pictures beside it.
class ContentScaleSet : public testsupport::EngineTest {
protected:
    // The other fixture pictures get no doubled file, which the fallback test relies on. Both
    // files are on disk before a test body first asks the cache for them.
    ContentScaleSet() {
        assets.writeImage("2x/Level1to20/board.png", {2 * kBoard.width, 2 * kBoard.height});
        assets.writeImage("2x/Image/play1.png", {2 * kPlay.width, 2 * kPlay.height});
    }
    static constexpr Size kBoard = testsupport::FixtureAssets::kBoard;
    static constexpr Size kPlay = testsupport::FixtureAssets::kPlay;
    engine::ResourceCache& cache() { return engine.resources(); }

    // The node has to draw exactly one picture. The reference points into the canvas and lasts
    // until the next call clears the list, so a test that compares two draws copies the image
    // pointer out first.
    const RecordingCanvas::Drawn& drawOne(const engine::Node& node) {
        canvas.drawn.clear();
        node.draw(canvas, {}, 1);
        EXPECT_EQ(canvas.drawn.size(), 1u);
        return canvas.drawn.front();
    }
    RecordingCanvas canvas;
};

TEST_F(ContentScaleSet, PicturesOfTheDoubledSetHaveTheirDesignSize) {
    cache().setContentScale(2);
    const auto board = cache().image("Level1to20/board.png");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scale(), 2);
    EXPECT_EQ(board->width(), int(2 * kBoard.width));
    EXPECT_EQ(board->designSize(), kBoard);
    // Not in the doubled set: the design picture, at its own size.
    const auto wheel = cache().image("Level1to20/image6.png");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->scale(), 1);
    EXPECT_EQ(wheel->designSize(), testsupport::FixtureAssets::kWheel);
}

TEST_F(ContentScaleSet, ADamagedDoubledPictureIsWarnedAboutAndTheDesignOneShown) {
    // The stream is a temporary, closed at the end of the statement, so the damaged bytes replace
    // the good file before the cache reads it.
    std::ofstream(assets.root() / "2x/Level1to20/board.png", std::ios::binary) << "not a picture";
    cache().setContentScale(2);
    testing::internal::CaptureStderr();
    const auto board = cache().image("Level1to20/board.png");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->scale(), 1);
    EXPECT_EQ(board->designSize(), kBoard);
    EXPECT_NE(err.find("W/riddle: cannot load 2x/Level1to20/board.png"), std::string::npos) << err;
}

TEST_F(ContentScaleSet, NodesTakeTheOtherSetOnTheirNextDrawAtTheSameSize) {
    auto board = engine::Sprite::create(engine, "Level1to20/board.png");
    // Only the first picture has a doubled file, so the scale of 2 expected below also tells that
    // it is the one drawn.
    auto play = engine::MenuItemImage::create(engine, "Image/play1.png", "Image/play2.png", nullptr);
    EXPECT_EQ(drawOne(*board).image->scale(), 1);
    const unsigned before = cache().setGeneration();
    cache().setContentScale(2);
    EXPECT_NE(cache().setGeneration(), before);
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(board.get()), static_cast<const engine::Node*>(play.get())}) {
        const auto& drawn = drawOne(*node);
        EXPECT_EQ(drawn.image->scale(), 2);
        EXPECT_EQ(drawn.box, node->contentSize());
    }
    EXPECT_EQ(board->contentSize(), kBoard);
    EXPECT_EQ(play->contentSize(), kPlay);
    // The switch has to work downwards too, for a node that has already drawn from the doubled
    // set.
    cache().setContentScale(1);
    EXPECT_EQ(drawOne(*board).image->scale(), 1);
}

TEST_F(ContentScaleSet, TrueTypeLabelsAreRasteredAtTheScaleAndKeepTheirSize) {
    auto letter = engine::Label::createWithSystemFont(engine, "W", "arial.ttf", 34);
    const Size size = letter->contentSize();
    const auto design = drawOne(*letter).image;
    cache().setContentScale(2);
    auto made = engine::Label::createWithSystemFont(engine, "W", "arial.ttf", 34);
    EXPECT_EQ(made->contentSize(), size);
    // One label was made before the switch and one after it; both must end with the same doubled
    // raster and the old layout size.
    for (const engine::Label* label : {letter.get(), made.get()}) {
        const auto doubled = drawOne(*label).image;
        ASSERT_NE(doubled, nullptr);
        EXPECT_EQ(doubled->scale(), 2);
        EXPECT_EQ(doubled->width(), 2 * design->width());
        EXPECT_EQ(doubled->height(), 2 * design->height());
        EXPECT_EQ(label->contentSize(), size);
    }
}

TEST_F(ContentScaleSet, BitmapLabelsDrawFromTheDoubledFontAndKeepTheirSize) {
    auto riddle = engine::Label::createWithBMFont(engine, "Level1to20/text.fnt", "a riddle that wraps",
                                                  engine::TextHAlignment::Center, 100);
    const Size size = riddle->contentSize();
    const auto design = drawOne(*riddle).image;
    ASSERT_NE(design, nullptr);
    // Written before the switch, since the next draw looks for the font in the doubled set.
    assets.writeBitmapFont("2x/Level1to20/text.fnt", 2);
    cache().setContentScale(2);
    const auto doubled = drawOne(*riddle).image;
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->scale(), 2);
    EXPECT_EQ(doubled->width(), 2 * design->width());
    // The text wraps at 100 design units. Doubled glyphs measured against that limit without
    // scaling back would break the lines earlier and change this size.
    EXPECT_EQ(riddle->contentSize(), size);
}

}  // namespace
