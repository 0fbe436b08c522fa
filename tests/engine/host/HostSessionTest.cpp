#include "engine/host/HostSession.h"

#include "engine/actions/Actions.h"
#include "engine/host/Application.h"
#include "engine/host/LoadEntry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "engine/scene/Scene.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application a host session starts in this test program; it writes each call into
// `calls` and runs a scene of one node that counts its frames and the times it is drawn.
class ProbeNode final : public engine::Node {
public:
    ProbeNode(engine::Engine& engine, std::vector<std::string>& calls) : Node(engine), calls_(calls) {}
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float dt) override { calls_.push_back("tick " + std::to_string(int(dt * 600 + 0.5f))); }
    void draw(engine::Canvas&, const engine::Transform&, float) const override { calls_.push_back("draw"); }

private:
    std::vector<std::string>& calls_;
};

class ProbeApp final : public engine::Application {
public:
    explicit ProbeApp(std::vector<std::string>& calls) : calls(calls) {}
    std::vector<std::string>& calls;
    bool launches = true;

    engine::GLContextAttrs initGLContextAttrs() override {
        calls.push_back("attrs");
        return {5, 6, 5, 0, 16, 0};
    }
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine().director();
        calls.push_back(std::string("launch ") +
                        (director.openGLView() ? director.openGLView()->name() : "no view"));
        auto scene = engine::Scene::create(engine());
        scene->addChild(std::make_unique<ProbeNode>(engine(), calls));
        director.runWithScene(std::move(scene));
        return launches;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine().director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine().director().startAnimation();
    }
};

class HostSessionTest : public ::testing::Test {
protected:
    testsupport::FixtureAssets assets;
    std::string error;
    std::vector<std::string> log;
    ProbeApp* app = nullptr;  // owned by the session it is handed to

    std::unique_ptr<ProbeApp> makeApp() {
        auto made = std::make_unique<ProbeApp>(log);
        app = made.get();
        return made;
    }
    std::vector<std::string>& calls() { return log; }
};

TEST_F(HostSessionTest, PrepareAsksForTheSurfaceAttributesBeforeLaunchInstallsTheHostsView) {
    engine::HostSession session({.assetRoot = assets.root()});
    const auto attrs = session.prepare(makeApp(), error);
    ASSERT_TRUE(attrs) << error;
    EXPECT_EQ(*attrs, (engine::GLContextAttrs{5, 6, 5, 0, 16, 0}));
    EXPECT_EQ(calls(), std::vector<std::string>{"attrs"});
    EXPECT_FALSE(session.isLaunched());

    ASSERT_TRUE(session.launch(std::make_unique<engine::GLView>("HostView", engine::Size{400, 240}), error));
    EXPECT_TRUE(session.isLaunched());
    EXPECT_EQ(calls(), (std::vector<std::string>{"attrs", "launch HostView"}));
    EXPECT_EQ(session.director().openGLView()->frameSize(), (engine::Size{400, 240}));
}

TEST_F(HostSessionTest, StartWithoutAViewLeavesTheViewToTheGame) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    EXPECT_EQ(calls(), (std::vector<std::string>{"attrs", "launch no view"}));
    EXPECT_EQ(session.designSize(), engine::kDesignSize);
}

TEST_F(HostSessionTest, WithoutAnApplicationStartingFailsWithAReason) {
    engine::HostSession session({.assetRoot = assets.root()});
    EXPECT_FALSE(session.prepare(nullptr, error));
    EXPECT_EQ(error, "the game made no application object");
    error.clear();
    EXPECT_FALSE(session.start(nullptr, nullptr, error));
    EXPECT_EQ(error, "the game made no application object");
    EXPECT_FALSE(session.isLaunched());
    // Background and foreground find no application either, and do nothing.
    EXPECT_FALSE(session.enterBackground());
}

TEST_F(HostSessionTest, AGameThatDoesNotFinishLaunchingIsReported) {
    auto failing = makeApp();
    failing->launches = false;
    engine::HostSession session({.assetRoot = assets.root()});
    EXPECT_FALSE(session.start(std::move(failing), nullptr, error));
    EXPECT_EQ(error, "the game did not finish launching");
    EXPECT_FALSE(session.isLaunched());
}

TEST_F(HostSessionTest, AFrameRunsOneFixedStepThenDrawsOnlyOntoAGivenCanvas) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::OffscreenCanvas target(session.designSize());
    calls().clear();

    EXPECT_TRUE(session.frame(nullptr));
    EXPECT_TRUE(session.frame(&target.canvas()));
    session.draw(target.canvas());
    EXPECT_EQ(calls(), (std::vector<std::string>{"tick 10", "tick 10", "draw", "draw"}));
}

TEST_F(HostSessionTest, AHostFrameRunsTheStepsItsWallTimeCallsForThenDrawsOnce) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::OffscreenCanvas target(session.designSize());
    int hooked = 0;
    session.setStepHook([&] { ++hooked; });
    // Something moving, so the session never comes to rest here.
    session.director().runningScene()->runAction(engine::MoveBy::create(100, {1, 0}));
    calls().clear();

    struct FrameCase {
        const char* name;
        double elapsedSec;
        int steps;
    };
    const FrameCase kFrames[] = {
        {"theFirstFrameRunsOneStepWhateverTheTime", 5.0, 1},
        {"a20HzFrameRunsThree", 3.0 / 60, 3},
        {"a144HzFrameMayRunNone", 1.0 / 144, 0},
        {"andTheNextOneRunsWhatIsOwed", 1.5 / 144, 1},
        {"aStallRunsAQuarterSecondAtMost", 3.0, 15},
    };
    for (const auto& c : kFrames) {
        SCOPED_TRACE(c.name);
        calls().clear();
        const int before = hooked;
        EXPECT_EQ(session.advance(c.elapsedSec, &target.canvas()), c.steps);
        EXPECT_EQ(hooked - before, c.steps);
        std::vector<std::string> expected(std::size_t(c.steps), "tick 10");
        expected.push_back("draw");
        EXPECT_EQ(calls(), expected);
    }
}

// The drawing that first shows the screen a fade brings in decodes and uploads its pictures:
// the game does not make up the time it took, so the fade goes on from the darkness it was at.
TEST_F(HostSessionTest, TheFrameAfterTheFirstDrawingOfAFadedInScreenRunsOneStepWhateverTheTime) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::OffscreenCanvas target(session.designSize());
    EXPECT_EQ(session.advance(1.0 / 60, &target.canvas()), 1);
    session.director().replaceScene(engine::Scene::create(session.engine()), 1.0f);
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);  // the fade starts as the step ends
    ASSERT_TRUE(session.director().isInTransition());

    session.draw(target.canvas());
    EXPECT_EQ(session.advance(6.0 / 60, nullptr), 6) << "the outgoing screen's drawing counts as usual";
    // Past the middle of the fade, in frames under the quarter-second cap.
    EXPECT_EQ(session.advance(13.0 / 60, nullptr) + session.advance(12.0 / 60, nullptr), 25);
    session.draw(target.canvas());
    EXPECT_EQ(session.advance(0.2, nullptr), 1)
        << "the time of the incoming screen's first drawing was made up";
    session.draw(target.canvas());
    EXPECT_EQ(session.advance(6.0 / 60, nullptr), 6) << "only its first drawing is not made up";
    ASSERT_TRUE(session.director().isInTransition());
}

// Like a level: its tick notices in one step what input changed, and starts moving in the next.
class LateMover final : public engine::Node {
public:
    explicit LateMover(engine::Engine& engine) : Node(engine) {}
    bool changed = false;
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override {
        if (noticed_ && !moved_) {
            moved_ = true;
            runAction(engine::MoveBy::create(2.0f / 60, {10, 0}));
        }
        if (changed) noticed_ = true;
    }

private:
    bool noticed_ = false;
    bool moved_ = false;
};

TEST_F(HostSessionTest, AtRestOnlyInputAnActionOrATimerWakesTheGameAndTheFirstFrameBackIsOneStep) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::Scene& scene = *session.director().runningScene();
    auto* mover = scene.addChild(std::make_unique<LateMover>(session.engine()));
    // Rest comes after a step in which nothing ran; the probe's and the mover's ticks show
    // nothing new of their own.
    EXPECT_FALSE(session.isAtRest()) << "no step has run yet";
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    EXPECT_TRUE(session.isAtRest());

    session.keyReleased(engine::KeyCode::Back);
    mover->changed = true;
    EXPECT_FALSE(session.isAtRest()) << "input queued";
    EXPECT_EQ(session.advance(10.0, nullptr), 1) << "after a rest no time has passed for the game";
    EXPECT_FALSE(session.isAtRest()) << "the tick noticed; it answers in the next step";
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    EXPECT_FALSE(session.isAtRest()) << "the mover moves";
    EXPECT_EQ(session.advance(3.0 / 60, nullptr), 3);
    EXPECT_TRUE(session.isAtRest());
    EXPECT_FLOAT_EQ(mover->position().x, 10);

    bool fired = false;
    scene.scheduleOnce([&](float) { fired = true; }, 3.0f / 60);
    EXPECT_FALSE(session.isAtRest()) << "a timer waiting";
    EXPECT_EQ(session.advance(10.0, nullptr), 1);
    EXPECT_EQ(session.advance(2.0 / 60, nullptr), 2);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(session.isAtRest());
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    EXPECT_TRUE(session.isAtRest());
}

// Like the splash: letters fly for `flightSec`, and a timer moves on `timerSec` after the start.
// Counts the steps run and notes the one the timer fired on.
struct TimedStart {
    int steps = 0;
    int firedOnStep = 0;

    void begin(engine::HostSession& session, float flightSec, float timerSec) {
        session.setStepHook([this] { ++steps; });
        engine::Scene& scene = *session.director().runningScene();
        scene.runAction(engine::MoveBy::create(flightSec, {100, 0}));
        scene.scheduleOnce([this](float) { firedOnStep = steps; }, timerSec);
    }
};

// A host that sleeps whenever the session lets it (waking `lateSec` after the time it was
// given, as a real wait does), else frames at 60 Hz, until the timer has fired: the host frames
// it made while the timer waited (from the first with a sleep allowed), and the wall time by then.
struct SleepingHost {
    int framesWaiting = 0;
    double wallSec = 0;

    SleepingHost(engine::HostSession& session, const TimedStart& start, double lateSec) {
        bool waiting = false;
        for (int frames = 0; frames < 10000 && start.firedOnStep == 0; ++frames) {
            const double sleepSec = session.secondsUntilDue();
            waiting = waiting || sleepSec > 0;
            framesWaiting += waiting;
            const double elapsedSec = sleepSec > 0 ? sleepSec + lateSec : 1.0 / 60;
            // The first frame comes at the start, with nothing before it.
            if (frames > 0) wallSec += elapsedSec;
            session.advance(elapsedSec, nullptr);
        }
    }
};

TEST_F(HostSessionTest, WhileOnlyATimerWaitsAHostMaySleepUntilItAndItFiresOnTheHeadlessStep) {
    struct WaitCase {
        const char* name;
        float flightSec, timerSec;
        double lateSec;
    };
    const WaitCase kWaits[] = {
        {"theSplashsHalfSecond", 2.0f, 2.5f, 0.0005},
        {"secondsPastTheQuarterSecondCap", 0.5f, 4.0f, 0.0005},
        {"aWakeOnTheDot", 0.5f, 3.0f, 0},
        {"aTimerThatIsAFractionOfAStep", 0.2f, 1.234f, 0.001},
    };
    for (const auto& c : kWaits) {
        SCOPED_TRACE(c.name);
        engine::HostSession headless({.assetRoot = assets.root()});
        ASSERT_TRUE(headless.start(makeApp(), nullptr, error)) << error;
        TimedStart expected;
        expected.begin(headless, c.flightSec, c.timerSec);
        while (expected.firedOnStep == 0 && expected.steps < 10000) headless.frame(nullptr);

        engine::HostSession session({.assetRoot = assets.root()});
        ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
        TimedStart start;
        start.begin(session, c.flightSec, c.timerSec);
        EXPECT_EQ(session.secondsUntilDue(), 0) << "an action runs";
        const SleepingHost host(session, start, c.lateSec);
        EXPECT_EQ(start.firedOnStep, expected.firedOnStep);
        // On time: no time lost to the catch-up cap, none gained.
        EXPECT_NEAR(host.wallSec, (expected.firedOnStep - 1) / 60.0, 1.5 / 60);
        // The calm step after the flight, the sleep, and the frame the timer fires in.
        EXPECT_LE(host.framesWaiting, 3);
        EXPECT_EQ(session.secondsUntilDue(), 0) << "what the timer did may answer in the next step";
    }
}

TEST_F(HostSessionTest, ATimerWaitEndsAtInputAndAStallPastItsDueTimeIsCappedFromThere) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    TimedStart start;
    start.begin(session, 1.0f / 60, 1.0f);
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    const double waitSec = session.secondsUntilDue();
    EXPECT_NEAR(waitSec, 58.0 / 60, 0.002) << "two of the timer's sixty steps have run";
    session.keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(session.secondsUntilDue(), 0) << "input queued";
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    // A machine asleep for a minute in the middle of the wait: the timer's steps run, and a
    // quarter second past them, no more.
    EXPECT_EQ(session.advance(60.0, nullptr), 56 + 15);
    EXPECT_EQ(start.firedOnStep, 60);
    session.advance(1.0 / 60, nullptr);
    EXPECT_TRUE(session.isAtRest());
    EXPECT_EQ(session.secondsUntilDue(), std::numeric_limits<double>::infinity());
    ASSERT_TRUE(session.enterBackground());
    EXPECT_EQ(session.secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(HostSessionTest, InTheBackgroundAHostFrameRunsAndDrawsNothingAndTheFirstFrameBackIsOneStep) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::OffscreenCanvas target(session.designSize());
    session.director().runningScene()->runAction(engine::MoveBy::create(100, {1, 0}));
    EXPECT_EQ(session.advance(1.0 / 60, nullptr), 1);
    ASSERT_TRUE(session.enterBackground());
    calls().clear();
    EXPECT_EQ(session.advance(1.0, &target.canvas()), 0);
    EXPECT_EQ(calls(), std::vector<std::string>{});
    ASSERT_TRUE(session.enterForeground());
    EXPECT_EQ(session.advance(30.0, nullptr), 1);
}

TEST_F(HostSessionTest, InTheBackgroundNoFrameRunsAndASecondCallInARowDoesNothing) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    engine::OffscreenCanvas target(session.designSize());
    calls().clear();

    EXPECT_FALSE(session.enterForeground());  // not in the background yet
    EXPECT_TRUE(session.enterBackground());
    EXPECT_FALSE(session.enterBackground());
    EXPECT_TRUE(session.isInBackground());
    EXPECT_FALSE(session.isRunningFrames());
    EXPECT_FALSE(session.frame(&target.canvas()));
    EXPECT_TRUE(session.enterForeground());
    EXPECT_FALSE(session.enterForeground());
    EXPECT_TRUE(session.frame(nullptr));
    EXPECT_EQ(calls(), (std::vector<std::string>{"background", "foreground", "tick 10"}));
}

TEST_F(HostSessionTest, ScreenTouchesAreMappedThroughTheViewAndDroppedWithoutOne) {
    engine::HostSession session({.assetRoot = assets.root()});
    ASSERT_TRUE(session.start(makeApp(), nullptr, error)) << error;
    std::vector<engine::Vec2> seen;
    auto listener = std::make_unique<engine::TouchListener>();
    listener->onTouchBegan = [&](const engine::Touch& t, engine::Event*) {
        seen.push_back(t.location());
        return true;
    };
    engine::Node* scene = session.director().runningScene();
    session.engine().events().addListener(std::move(listener), scene->children().front().get());

    // Without a view the point has nowhere to map from.
    session.touchOnScreen(engine::TouchPhase::Began, 0, {10, 10});
    session.frame(nullptr);
    EXPECT_TRUE(seen.empty());

    // A 400 x 240 surface over the 800 x 480 design, y flipped.
    auto view = std::make_unique<engine::GLView>("Surface", engine::Size{400, 240});
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    session.director().setOpenGLView(std::move(view));
    session.touchOnScreen(engine::TouchPhase::Began, 0, {100, 60});
    session.touch(engine::TouchPhase::Began, 1, {5, 7});
    session.frame(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (engine::Vec2{200, 360}));
    EXPECT_EQ(seen[1], (engine::Vec2{5, 7}));
}

TEST_F(HostSessionTest, TheSessionOwnsItsApplicationGivesItItsEngineAndCanHandItBack) {
    auto session = std::make_unique<engine::HostSession>(engine::EngineConfig{.assetRoot = assets.root()});
    ASSERT_TRUE(session->start(makeApp(), nullptr, error)) << error;
    ASSERT_TRUE(app->hasEngine());
    EXPECT_EQ(&app->engine(), &session->engine());

    // A host that keeps one application for the process takes it back and hands it on.
    std::unique_ptr<engine::Application> back = session->releaseApplication();
    EXPECT_EQ(back.get(), app);
    EXPECT_FALSE(back->hasEngine());
    EXPECT_FALSE(session->enterBackground()) << "a session without its application ran a hook";
    session.reset();
    engine::HostSession next({.assetRoot = assets.root()});
    ASSERT_TRUE(next.start(std::move(back), nullptr, error)) << error;
    EXPECT_EQ(&app->engine(), &next.engine());
    EXPECT_EQ(calls(), (std::vector<std::string>{"attrs", "launch no view", "attrs", "launch no view"}));
}

TEST(LoadEntry, HandsBackWhatTheStartHookItIsGivenMadeWithTheHostsEnvironment) {
    static void* seenEnv = nullptr;
    static std::vector<std::string> hookCalls;
    const engine::StartHook hook = [](void* env) -> std::unique_ptr<engine::Application> {
        seenEnv = env;
        return std::make_unique<ProbeApp>(hookCalls);
    };
    int env = 0;
    const std::unique_ptr<engine::Application> made = engine::loadEntry(hook, &env);
    EXPECT_NE(dynamic_cast<ProbeApp*>(made.get()), nullptr);
    EXPECT_EQ(seenEnv, &env);
    EXPECT_EQ(engine::loadEntry(nullptr, nullptr), nullptr) << "no hook, no application";
}

}  // namespace
