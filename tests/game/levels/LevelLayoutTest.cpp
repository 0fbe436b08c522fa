/*
 * Opens levels over the fixture pictures and checks what the freshly built layer holds: door,
 * scenery, board, wheels, letters and riddle. The expected places are worked out from the level's
 * record and the design size, then compared with the nodes found by walking the layer's children.
 * Only the board's riddle sits one step deeper, as a child of the board sprite, so it is looked up
 * there and never among the layer's own labels. No test here taps or solves anything.
 */
#include "engine/scene/Label.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TrueTypeFont.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"
#include "game/levels/Levels.h"
#include "tests/support/GameTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using game::LevelLayer;
using testsupport::FixtureAssets;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;

namespace {

// Looks at direct children only and keeps their order, which the tests rely on to match the nth
// sprite or label with the nth wheel. The pointers are borrowed from the node and last no longer
// than its children do.
template <class T>
std::vector<T*> childrenOf(const engine::Node& node) {
    std::vector<T*> out;
    for (const auto& child : node.children())
        if (auto* typed = dynamic_cast<T*>(child.get())) out.push_back(typed);
    return out;
}

struct Placed {
    std::string image;
    int z;
    engine::Vec2 position;
};

class LevelLayout : public GameTest {
protected:
    // Replaces the scene on show, so a layer or child pointer taken from an earlier call must not
    // be used after the next one. Callers check the result for null before reading from it.
    LevelLayer* open(int number) {
        show(game::createLevelScene(engine(), number));
        return screen<LevelLayer>();
    }

    // The pictures the layer shows, in draw order, with their z-order and place.
    static std::vector<Placed> pictures(const LevelLayer& layer) {
        std::vector<Placed> out;
        for (auto* s : childrenOf<engine::Sprite>(layer))
            out.push_back({s->imagePath(), s->localZOrder(), s->position()});
        return out;
    }

    // What the rules make of record `record` over the fixture board.
    static std::vector<Placed> expectedPictures(const game::LevelSpec& record) {
        // The list is compared index by index with the layer's children, so its order matters as
        // much as its places: the three door pictures, the background, the board, then the wheels
        // from left to right. A level of eight wheels, such as 43, gives 5 + 8 = 13 pictures.
        const float w = kDesignW, h = kDesignH;
        std::vector<Placed> out = {
            {"Image/backscreen.png", LevelLayer::kDoorZ, {0.5f * w, 0.5f * h}},
            {std::string(record.leftPanelImage), LevelLayer::kDoorZ, {0.16f * w, 0.5f * h}},
            {std::string(record.rightPanelImage),
             LevelLayer::kDoorZ,
             {0.16f * w + LevelLayer::kRightPanelOffset, 0.5f * h}},
            {std::string(record.backgroundImage), LevelLayer::kSceneryZ, {0.5f * w, 0.5f * h}},
            {"Level1to20/board.png", LevelLayer::kSceneryZ, {0.65f * w, 0.58f * h}},
        };
        for (std::size_t i = 0; i < record.wheelCount(); ++i)
            out.push_back(
                {"Level1to20/image6.png", LevelLayer::kWheelZ, testsupport::wheelCentre(record, i)});
        return out;
    }
};

TEST_F(LevelLayout, EveryLevelPlacesDoorBoardAndWheelsByItsRecord) {
    for (const game::LevelSpec& record : game::kLevels) {
        SCOPED_TRACE("level " + std::to_string(record.number));
        const LevelLayer* layer = open(record.number);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->screenName(), "Level" + std::to_string(record.number));
        // The dump starts at the scene, so the level's name is found on the scene's first child,
        // the layer, and not on the root of the dump.
        EXPECT_EQ(engine::dumpNode(*director().runningScene())["children"][0]["screen"],
                  "Level" + std::to_string(record.number));

        const std::vector<Placed> shown = pictures(*layer);
        const std::vector<Placed> expected = expectedPictures(record);
        // Stops the test before the loop, which indexes both lists by the same i.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE("picture " + std::to_string(i) + " " + expected[i].image);
            EXPECT_EQ(shown[i].image, expected[i].image);
            EXPECT_EQ(shown[i].z, expected[i].z);
            EXPECT_FLOAT_EQ(shown[i].position.x, expected[i].position.x);
            EXPECT_FLOAT_EQ(shown[i].position.y, expected[i].position.y);
        }
    }
}

TEST_F(LevelLayout, EachWheelShowsItsInitialLetterInRedJustBelowLeftOfItsCentre) {
    // Opened apart from the game at the size the letters should have, so that its measurements
    // give an independent value for the label sizes checked below.
    const auto font = engine::TrueTypeFont::open(assets.root() / "arial.ttf", 34);
    ASSERT_TRUE(font);
    for (int number : {1, 7, 13, 36, 43, 49}) {
        const game::LevelSpec& record = *game::findLevel(number);
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelLayer* layer = open(number);
        ASSERT_NE(layer, nullptr);
        std::vector<engine::Label*> letters;
        // The z-order of 100 marks the wheel letters; a label added to the layer at that same
        // z-order would be counted as a wheel here and in shownLetters of the play tests.
        for (auto* label : childrenOf<engine::Label>(*layer))
            if (label->localZOrder() == 100) letters.push_back(label);
        // Guards the indexing below and also letters.back(), which would be undefined on an empty
        // list.
        ASSERT_EQ(letters.size(), record.wheelCount());
        // The letters are the last children: drawn above everything else.
        EXPECT_EQ(layer->children().back().get(), letters.back());
        for (std::size_t i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE("wheel " + std::to_string(i));
            const engine::Vec2 wheel = testsupport::wheelCentre(record, i);
            const std::string letter(1, record.initialLetters[i]);
            EXPECT_EQ(letters[i]->string(), letter);
            EXPECT_EQ(layer->wheelLetter(i), record.initialLetters[i]);
            EXPECT_FLOAT_EQ(letters[i]->position().x, wheel.x - 7);
            EXPECT_FLOAT_EQ(letters[i]->position().y, wheel.y - 5);
            EXPECT_EQ(letters[i]->color(), (engine::Color3{255, 0, 0}));
            EXPECT_EQ(engine::dumpNode(*letters[i])["font"], "arial.ttf");
            // Sized to its text in the 34 px face, with no box of its own.
            EXPECT_EQ(letters[i]->contentSize(), font->measure(letter));
            EXPECT_EQ(letters[i]->dimensions(), (engine::Size{0, 0}));
        }
    }
}

TEST_F(LevelLayout, WheelRowsFollowRowStartAndSlots) {
    // Level 13 starts further right; level 43 leaves one slot empty between its two words.
    for (int number : {1, 7, 13, 36, 43, 49}) {
        const game::LevelSpec& record = *game::findLevel(number);
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelLayer* layer = open(number);
        const auto wheels = childrenOf<engine::Sprite>(*layer);
        std::vector<float> xs;
        for (auto* s : wheels)
            if (s->imagePath() == "Level1to20/image6.png") xs.push_back(s->position().x);
        ASSERT_EQ(xs.size(), record.wheelCount());
        // The first wheel stands at the row start itself, given as a share of the design width:
        // 0.6 for level 13.
        EXPECT_FLOAT_EQ(xs.front(), kDesignW * record.wheelRowStart);
        // Distances follow the slots and not the wheel indices. In level 43 the fourth and fifth
        // wheels have slots 3 and 5, so they stand 50 * (5 - 3) = 100 px apart.
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], 50.0f * float(record.wheelSlots[i] - record.wheelSlots[i - 1]),
                        1e-3);
    }
    // The one gap of level 43 is twice the spacing, after the fourth wheel.
    const LevelLayer* layer = open(43);
    std::vector<float> xs;
    for (auto* s : childrenOf<engine::Sprite>(*layer))
        if (s->imagePath() == "Level1to20/image6.png") xs.push_back(s->position().x);
    ASSERT_EQ(xs.size(), 8u);
    // The loop above takes its distances from the record, so a wrong record would agree with
    // itself. Here the distances are written out, and i == 4 is the step from the fourth wheel to
    // the fifth.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], i == 4 ? 100.0f : 50.0f, 1e-3) << i;
}

TEST_F(LevelLayout, TheRiddleHangsOnTheBoardAtAPlaceComputedFromTheBoardsOwnPlace) {
    for (int number : {1, 7, 13, 36, 43, 49}) {
        const game::LevelSpec& record = *game::findLevel(number);
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelLayer* layer = open(number);
        engine::Sprite* board = nullptr;
        for (auto* s : childrenOf<engine::Sprite>(*layer))
            if (s->imagePath() == "Level1to20/board.png") board = s;
        ASSERT_NE(board, nullptr);
        const auto labels = childrenOf<engine::Label>(*board);
        ASSERT_EQ(labels.size(), 1u);
        const engine::Label& riddle = *labels.front();
        const engine::Size bs = FixtureAssets::kBoard;
        const engine::Vec2 b = board->position();
        // The label is a child of the board, yet its place is reckoned from the board's place in
        // the layer. Moving the board therefore also shifts the riddle relative to the board.
        EXPECT_FLOAT_EQ(riddle.position().x, b.x - (bs.width - 35));
        EXPECT_FLOAT_EQ(riddle.position().y, b.y - (bs.height - 90));
        EXPECT_FLOAT_EQ(riddle.scaleX(), 0.25f);
        EXPECT_FLOAT_EQ(riddle.scaleY(), 0.25f);
        // The wrap width is 2.6 board widths before scaling; at a scale of 0.25 the text covers
        // 2.6 * 0.25 = 0.65 of the board's width. The comparison is exact, so the product is taken
        // in double and narrowed once, as multiplying in float could round differently.
        EXPECT_EQ(riddle.dimensions().width, float(double(bs.width) * 2.6));
        EXPECT_EQ(riddle.dimensions().height, 0.0f);
        EXPECT_EQ(riddle.horizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(riddle.string(), record.riddle);
        EXPECT_EQ(engine::dumpNode(riddle)["font"], "Level1to20/text.fnt");
    }
}

TEST_F(LevelLayout, TheRiddleFollowsAnotherBoardPicture) {
    const engine::Size board{300, 200};
    // Has to be written before the level opens, so that the layer is built over this picture. With
    // 300 by 200 the riddle moves to 265 left of and 110 below the board's place, and its wrap
    // width becomes 780.
    assets.writeImage("Level1to20/board.png", board);
    const LevelLayer* layer = open(36);
    for (auto* s : childrenOf<engine::Sprite>(*layer)) {
        if (s->imagePath() != "Level1to20/board.png") continue;
        const auto labels = childrenOf<engine::Label>(*s);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_FLOAT_EQ(labels[0]->position().x, 0.65f * kDesignW - (board.width - 35));
        EXPECT_FLOAT_EQ(labels[0]->position().y, 0.58f * kDesignH - (board.height - 90));
        EXPECT_EQ(labels[0]->dimensions().width, float(double(board.width) * 2.6));
        // The board was found and checked, so the test ends here; the failure after the loop is
        // reached only when no child shows the board picture.
        return;
    }
    FAIL() << "no board";
}

TEST_F(LevelLayout, RiddlesKeepTheirTrailingBlanks) {
    const auto trailingBlanks = [](std::string_view s) {
        // The bound on n comes first, so a string that is empty or all blanks ends the loop before
        // the index could run below zero.
        std::size_t n = 0;
        while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
        return n;
    };
    for (int number : {49, 51, 52, 54}) {
        const game::LevelSpec& record = *game::findLevel(number);
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelLayer* layer = open(number);
        const engine::Label* riddle = nullptr;
        // Keeps the last label found under any sprite of the layer, which is the riddle as long as
        // no other sprite carries a label.
        for (auto* s : childrenOf<engine::Sprite>(*layer))
            for (auto* l : childrenOf<engine::Label>(*s)) riddle = l;
        ASSERT_NE(riddle, nullptr);
        EXPECT_EQ(riddle->string(), record.riddle);
        EXPECT_EQ(trailingBlanks(riddle->string()), trailingBlanks(record.riddle));
    }
}

TEST_F(LevelLayout, NumbersOutsideTheCatalogueMakeNoLevel) {
    // The numbers just outside 1 to 64 on both sides, and a negative one. They must give a null
    // scene and an empty name, so a caller can tell that there is no such level.
    for (int number : {0, -1, 65}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(game::createLevelScene(engine(), number), nullptr);
        EXPECT_EQ(game::levelScreenName(number), "");
    }
}

}  // namespace
