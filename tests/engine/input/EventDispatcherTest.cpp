/*
 * Queues touches, key releases and steps on the director, runs a frame to deliver them, then
 * compares the log the listeners wrote with the expected order. Touches are offered front to back
 * and can be claimed and swallowed, while keys and steps go to the listeners on the stage with no
 * claim involved. A listener is tied to a node: it hears nothing until that node is on the running
 * scene, and it goes when the node is destroyed. Delivery waits for a frame, so a test must run
 * one before it reads the log.
 */
#include "engine/input/EventDispatcher.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    // One entry per callback in the order they ran, so comparing the whole vector checks order,
    // absence and repeats at once.
    std::vector<std::string> heard;
    Scene* scene = nullptr;

    void SetUp() override {
        engine.director().runWithScene(Scene::create(engine));
        scene = engine.director().runningScene();
    }

    // The dispatcher takes ownership of the listener. The callbacks copy the name and the claim
    // but reach the log through the fixture.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto l = std::make_unique<TouchListener>();
        l->swallowTouches = swallows;
        l->onTouchBegan = [=, this](const Touch&, Event*) {
            heard.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [=, this](const Touch&, Event*) { heard.push_back(name + " moved"); };
        l->onTouchEnded = [=, this](const Touch&, Event*) { heard.push_back(name + " ended"); };
        return engine.events().addListener(std::move(l), node);
    }

    // Finger 0 at the same point for each phase, so successive calls make up one continuing touch.
    void touch(TouchPhase phase) {
        engine.director().queueTouch(phase, 0, {5, 5});
        frames(1);
    }
};

TEST_F(EventDispatcherTest, AsksFrontToBackAndStopsAtASwallowingClaim) {
    auto* back = scene->addChild(std::make_unique<Node>(engine), 0);
    auto* front = scene->addChild(std::make_unique<Node>(engine), 5);
    auto* middle =
        scene->addChild(std::make_unique<Node>(engine), 5);  // same z, added later: drawn over front
    // Would claim too, yet is missing from the log because the claim in front swallows the touch.
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    // Swallowing takes effect only with a claim: this listener declines, so the touch goes on to
    // the front node.
    listen(middle, "middle", false, true);
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (std::vector<std::string>{"middle began", "front began"}));
}

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToTheListenersThatClaimed) {
    auto* a = scene->addChild(std::make_unique<Node>(engine), 1);
    auto* b = scene->addChild(std::make_unique<Node>(engine), 2);
    listen(a, "a", true, false);
    // Asked first for its higher z, but having declined it gets neither the move nor the end.
    listen(b, "b", false, false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    touch(TouchPhase::Moved);  // after the end nobody holds the touch
    EXPECT_EQ(heard, (std::vector<std::string>{"b began", "a began", "a moved", "a ended"}));
}

TEST_F(EventDispatcherTest, ChildrenAreInFrontOfTheirParent) {
    auto* parent = scene->addChild(std::make_unique<Node>(engine), 10);
    auto* child = parent->addChild(std::make_unique<Node>(engine), -1);  // drawn before its parent
    auto* grandChild = parent->addChild(std::make_unique<Node>(engine), 1);
    // All three decline, so the touch passes through the whole tree and the log shows the full
    // order.
    listen(parent, "parent", false, false);
    listen(child, "behind", false, false);
    listen(grandChild, "front", false, false);
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "parent began", "behind began"}));
}

TEST_F(EventDispatcherTest, ListenersGoWithTheirNode) {
    auto node = std::make_unique<Node>(engine);
    Node* raw = node.get();
    // The node has no parent here; the listener is registered all the same and counted below.
    listen(raw, "gone", true, true);
    auto keys = std::make_unique<KeyListener>();
    keys->onKeyReleased = [this](KeyCode, Event*) { heard.push_back("key"); };
    engine.events().addListener(std::move(keys), raw);
    // Not on the stage yet: it hears nothing.
    touch(TouchPhase::Began);
    engine.director().queueKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine.events().listenerCount(), 2u);
    // Destroying the node must take both its touch and its key listener out of the dispatcher.
    node.reset();
    EXPECT_EQ(engine.events().listenerCount(), 0u);
    touch(TouchPhase::Began);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatcherTest, KeysReachEveryListenerOnTheStage) {
    for (const char* name : {"one", "two"}) {
        auto keys = std::make_unique<KeyListener>();
        keys->onKeyReleased = [this, name](KeyCode code, Event*) {
            heard.push_back(std::string(name) + (code == KeyCode::Back ? " back" : " other"));
        };
        engine.events().addListener(std::move(keys), scene->addChild(std::make_unique<Node>(engine)));
    }
    engine.director().queueKeyReleased(KeyCode::Back);
    // A second key shows that one event reaches both listeners before the next is delivered.
    engine.director().queueKeyReleased(KeyCode(7));
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"one back", "two back", "one other", "two other"}));
}

TEST_F(EventDispatcherTest, StepsReachEveryListenerOnTheStageInTheOrderQueued) {
    for (const char* name : {"one", "two"}) {
        auto steps = std::make_unique<StepListener>();
        steps->onStep = [this, name](Vec2 at, int n, Event* event) {
            EXPECT_EQ(event->kind(), Event::Kind::Step);
            heard.push_back(std::string(name) + " " + std::to_string(int(at.x)) + "," +
                            std::to_string(int(at.y)) + " " + std::to_string(n));
        };
        engine.events().addListener(std::move(steps), scene->addChild(std::make_unique<Node>(engine)));
    }
    engine.director().queueStep({320, 96}, 1);
    // Nobody listens for keys here, so the release between the two steps must leave no trace and
    // not disturb their order.
    engine.director().queueKeyReleased(KeyCode::Back);
    engine.director().queueStep({10, 20}, -1);
    frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"one 320,96 1", "two 320,96 1", "one 10,20 -1", "two 10,20 -1"}));
}

TEST_F(EventDispatcherTest, AStepListenerHearsOnlyOnTheStageAndGoesWithItsNode) {
    auto node = std::make_unique<Node>(engine);
    auto steps = std::make_unique<StepListener>();
    steps->onStep = [this](Vec2, int, Event*) { heard.push_back("step"); };
    engine.events().addListener(std::move(steps), node.get());
    engine.director().queueStep({320, 96}, 1);
    frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine.events().listenerCount(), 1u);
    // The count falls from 1 to 0 without the node ever having been on the stage.
    node.reset();
    EXPECT_EQ(engine.events().listenerCount(), 0u);
}

}  // namespace
