/*
 * Checks scene nodes by direct calls: the box a sprite covers, the order in which children are
 * kept and notified, the step from child to world coordinates, and the JSON that dumpNode gives.
 * Nodes are built on the engine member of the shared fixture. Expected numbers are worked out by
 * hand from the picture sizes noted beside the create calls, so a picture of another size would
 * change them.
 */
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

#include <nlohmann/json.hpp>
#include <type_traits>

using namespace engine;
using testsupport::EngineTest;
using testsupport::RecordingNode;

// addChild takes over a child through std::unique_ptr, and a copied node could not own the same
// children a second time.
static_assert(!std::is_copy_constructible_v<Node> && !std::is_copy_assignable_v<Node>,
              "nodes are not copyable");

namespace {

using NodeTest = EngineTest;

TEST_F(NodeTest, BoundingBoxHoldsItsEdges) {
    auto wheel = Sprite::create(engine, "Level1to20/image6.png");  // 44 x 60
    wheel->setPosition(320, 96);
    // The position is the middle of the picture, so 44 x 60 at (320, 96) spans x 298 to 342 and y
    // 66 to 126.
    const Rect box = wheel->boundingBox();
    struct HitCase {
        const char* name;
        Vec2 at;
        bool inside;
    };
    // Points exactly on an edge or corner count as inside; the last two lie 0.1 beyond the left
    // and the top edge.
    const HitCase hits[] = {
        {"centre", {320, 96}, true},       {"leftEdge", {298, 96}, true},
        {"rightEdge", {342, 96}, true},    {"bottomEdge", {320, 66}, true},
        {"topEdge", {320, 126}, true},     {"corner", {342, 126}, true},
        {"justLeft", {297.9f, 96}, false}, {"justAbove", {320, 126.1f}, false},
    };
    for (const auto& c : hits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.containsPoint(c.at), c.inside);
    }
}

TEST_F(NodeTest, ScaledBoundingBoxGrowsAboutTheCentre) {
    auto cell = Sprite::create(engine, "Image/unlocked.png");  // 100 x 70
    cell->setPosition(200, 360);
    cell->setScale(1.2f);
    // 100 x 70 times 1.2 is 120 x 84, so the box reaches 60 to either side of x 200 and 42 above
    // and below y 360.
    const Rect box = cell->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 140);
    EXPECT_FLOAT_EQ(box.maxX(), 260);
    EXPECT_FLOAT_EQ(box.minY(), 318);
    EXPECT_FLOAT_EQ(box.maxY(), 402);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenOrderOfAdding) {
    Node parent(engine);
    parent.addChild(std::make_unique<Node>(engine), 2)->setPosition(1, 0);
    parent.addChild(std::make_unique<Node>(engine), 0)->setPosition(2, 0);
    parent.addChild(std::make_unique<Node>(engine), 2)->setPosition(3, 0);
    parent.addChild(std::make_unique<Node>(engine), 1)->setPosition(4, 0);
    // The x positions serve as tags for the order of adding. Z orders 2, 0, 2, 1 sort to tags 2,
    // 4, 1, 3, where 1 stays before 3 because equal z keeps the order of adding.
    std::vector<float> order;
    for (const auto& c : parent.children()) order.push_back(c->position().x);
    EXPECT_EQ(order, (std::vector<float>{2, 4, 1, 3}));
}

TEST_F(NodeTest, EnterRunsParentFirstAndExitChildrenFirst) {
    // Declared before the nodes, because they still write to it while they are destroyed.
    std::vector<std::string> log;
    auto parent = std::make_unique<RecordingNode>(engine, "parent", log);
    parent->addChild(std::make_unique<RecordingNode>(engine, "child", log));
    parent->onEnter();
    parent->onExit();
    parent.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "exit child", "exit parent",
                                             "free parent", "free child"}));
}

TEST_F(NodeTest, ChildCoordinatesStartAtTheParentsLowerLeftCorner) {
    auto board = Sprite::create(engine, "Level1to20/board.png");  // 370 x 246
    board->setPosition(520, 278.4f);
    auto* label = board->addChild(std::make_unique<Node>(engine));
    label->setPosition(185, 123);
    // The board's lower left corner is (520 - 185, 278.4 - 123) = (335, 155.4); adding the label's
    // (185, 123) leads back to the board's centre.
    const Vec2 world = label->nodeToWorldTransform().apply({0, 0});
    EXPECT_NEAR(world.x, 520, 1e-3);
    EXPECT_NEAR(world.y, 278.4, 1e-3);
}

TEST_F(NodeTest, MissingPictureGivesAnEmptySpriteAndOneWarning) {
    // The capture spans both calls, so a warning repeated for the second sprite would be counted
    // too.
    testing::internal::CaptureStderr();
    auto a = Sprite::create(engine, "Image/nothing.png");
    auto b = Sprite::create(engine, "Image/nothing.png");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_EQ(b->contentSize(), (Size{0, 0}));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("Image/nothing.png"), std::string::npos);
}

TEST_F(NodeTest, DumpNamesTypeImageAndPlace) {
    auto sprite = Sprite::create(engine, "Level1to20/image6.png");
    sprite->setPosition(278.4f, 96);
    sprite->setScale(1.2f);
    const nlohmann::json dump = dumpNode(*sprite);
    EXPECT_EQ(dump["type"], "Sprite");
    EXPECT_EQ(dump["image"], "Level1to20/image6.png");
    // 278.4f widened to double is not equal to 278.4, so this exact comparison holds only if the
    // dump rounds its floats. The same goes for 1.2 below.
    EXPECT_EQ(dump["x"], 278.4);
    EXPECT_EQ(dump["scaleX"], 1.2);
    // The width is the picture's own, not the 52.8 that the scale would make of it.
    EXPECT_EQ(dump["width"], 44);
    EXPECT_TRUE(dump["children"].is_array());
}

TEST_F(NodeTest, DumpSaysWhichPointOfTheNodeItsPositionNames) {
    struct AnchorCase {
        const char* name;
        std::unique_ptr<Node> node;
        double anchor;
    };
    // A sprite's position names its middle, that of the other three their lower left corner.
    AnchorCase cases[] = {
        {"sprite", Sprite::create(engine, "Level1to20/image6.png"), 0.5},
        {"scene", std::make_unique<Scene>(engine), 0},
        {"layer", std::make_unique<Layer>(engine), 0},
        {"menu", std::make_unique<Menu>(engine), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json dump = dumpNode(*c.node);
        EXPECT_EQ(dump["anchorX"], c.anchor);
        EXPECT_EQ(dump["anchorY"], c.anchor);
    }
}

}  // namespace
