/*
 * Runs actions on a bare node and checks where it stands after a given number of frames. frames()
 * steps the director by 1/60 s, so a 1-second action is half done after 30 frames and ends on the
 * 60th. Positions on the way are compared with a tolerance because the time adds up in floats; end
 * values are mostly held to float equality, since an action has to land on its end.
 */
#include "engine/actions/Actions.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>

using namespace engine;
using testsupport::EngineTest;

namespace {

class ActionsTest : public EngineTest {
protected:
    // Owned by the running scene; the pointer is valid as long as that scene holds the node.
    Node* node = nullptr;
    void SetUp() override {
        engine.director().runWithScene(Scene::create(engine));
        node = engine.director().runningScene()->addChild(std::make_unique<Node>(engine));
    }
};

// Half way the node is at 10 + 15 = 25 and 20 - 20 = 0. On its last frame the action also leaves
// the node's list, so the count is 0 at once.
TEST_F(ActionsTest, MoveByReachesItsOffsetInItsDuration) {
    node->setPosition(10, 20);
    node->runAction(MoveBy::create(1, {30, -40}));
    frames(30);
    EXPECT_NEAR(node->position().x, 25, 1e-3);
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    frames(30);
    EXPECT_FLOAT_EQ(node->position().x, 40);
    EXPECT_FLOAT_EQ(node->position().y, -20);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, MovesRunningTogetherOnOneNodeAddUp) {
    // One move started per frame, as a solved level does with its panels.
    for (int i = 0; i < 120; ++i) {
        node->runAction(MoveBy::create(1, {10, 0}));
        frames(1);
    }
    // After the first second each frame moves the node by the whole 10 px.
    const float before = node->position().x;
    // About 60 moves are under way now, each adding 10 / 60 px per frame, which makes the 10 px.
    // With this one 121 moves have been started, hence 1210 at the end.
    node->runAction(MoveBy::create(1, {10, 0}));
    frames(1);
    EXPECT_NEAR(node->position().x - before, 10, 1e-2);
    // One more than 60, as rounding in the summed time may keep a move for an extra frame.
    EXPECT_LE(node->numberOfRunningActions(), 61u);
    frames(61);
    EXPECT_NEAR(node->position().x, 1210, 1e-1);
}

TEST_F(ActionsTest, MoveByAddsToAPositionSetMeanwhile) {
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    // The node is at 30 and jumps to 130; the second half adds 30 more. A move that worked from
    // its starting position would pull it back to 60.
    node->setPosition(node->position() + Vec2{100, 0});
    frames(30);
    EXPECT_NEAR(node->position().x, 160, 1e-3);
}

TEST(EaseElasticOut, FollowsTheElasticCurve) {
    struct Point {
        float t;
        float expected;
    };
    const float p = 0.35f;
    const auto curve = [p](double t) {
        return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * M_PI / p) + 1;
    };
    // The end is given as exactly 1 because the formula yields about 0.9994 there, outside the
    // tolerance. At 0 the sine is -1 and the formula gives 0 by itself.
    const Point points[] = {{0, 0},
                            {0.1f, float(curve(0.1))},
                            {0.25f, float(curve(0.25))},
                            {0.5f, float(curve(0.5))},
                            {0.9f, float(curve(0.9))},
                            {1, 1}};
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.t);
        EXPECT_NEAR(EaseElasticOut::ease(pt.t, p), pt.expected, 1e-5);
    }
    // It overshoots its end before it settles.
    float highest = 0;
    // The sine first peaks at t = p / 2 = 0.175, where the curve is about 1.3, so 1.05 leaves
    // ample room.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseElasticOut::ease(i / 100.0f, p));
    EXPECT_GT(highest, 1.05f);
}

TEST_F(ActionsTest, ElasticMoveOvershootsAndSettlesOnItsEnd) {
    node->runAction(EaseElasticOut::create(MoveBy::create(2, {0, 240}), 0.35f));
    float highest = 0;
    // The top, about 311, comes near frame 21, so the height is sampled on every frame; the final
    // position alone would not show it.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        highest = std::max(highest, node->position().y);
    }
    EXPECT_GT(highest, 240);
    EXPECT_FLOAT_EQ(node->position().y, 240);
}

TEST_F(ActionsTest, ScaleToGrowsLinearly) {
    node->setScale(0);
    node->runAction(ScaleTo::create(2, 1));
    frames(60);
    EXPECT_NEAR(node->scaleX(), 0.5f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 0.5f, 1e-4);
    frames(60);
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
}

TEST_F(ActionsTest, SequenceCallsItsFunctionWhenTheMoveEnds) {
    int calls = 0;
    float xAtCall = 0;
    node->runAction(Sequence::create(MoveBy::create(1, {-800, 0}), CallFunc::create([&] {
                                         ++calls;
                                         xAtCall = node->position().x;
                                     })));
    // The call belongs to the frame on which the move ends, after its last step: x already reads
    // -800 inside the function. The 10 frames at the end show that it is not called again.
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(xAtCall, -800);
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ActionMadeBeforeTheNodeRunsStartsWhenItEnters) {
    auto waiting = std::make_unique<Node>(engine);
    waiting->runAction(MoveBy::create(1, {60, 0}));
    frames(30);  // not on the stage yet: no time counts
    EXPECT_FLOAT_EQ(waiting->position().x, 0);
    Node* entered = engine.director().runningScene()->addChild(std::move(waiting));
    // 30 of the 60 px: had the time off the stage counted, the move would be finished.
    frames(30);
    EXPECT_NEAR(entered->position().x, 30, 1e-3);
}

TEST_F(ActionsTest, FreedNodeTakesItsActionsWithIt) {
    auto doomed = std::make_unique<Node>(engine);
    doomed->runAction(MoveBy::create(1, {1, 0}));
    doomed->runAction(MoveBy::create(1, {1, 0}));
    // Taken as a difference, so other actions in the engine do not matter. The count includes
    // those of a node that never entered the stage.
    const std::size_t before = engine.actions().size();
    doomed.reset();
    EXPECT_EQ(engine.actions().size(), before - 2);
    frames(2);  // nothing steps into the freed node
}

}  // namespace
