/*
 * Runs the game's start-up through the calls a host makes and checks the outcome: the log line,
 * the view, the first scene and the pause in the background. The first test goes through
 * loadEntry() and a HostSession. The others attach a GameApp to the fixture's engine and launch
 * it, and the background tests then step frames by hand, so their times are exact frame counts.
 * The Start fixture records what is logged by swapping in a sink of its own.
 */
#include "engine/host/Application.h"
#include "engine/host/HostLog.h"
#include "engine/host/HostSession.h"
#include "engine/host/LoadEntry.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/StartHook.h"
#include "game/screens/SplashScene.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

using game::GameApp;
using testsupport::GameTest;
using Kind = testsupport::GameEvent::Kind;

namespace {

class RecordingLog final : public engine::LogSink {
public:
    struct Line {
        engine::LogPriority priority;
        // Owned copies, as the views passed to write() need not outlive the call.
        std::string tag, text;
    };
    std::vector<Line> lines;
    void write(engine::LogPriority priority, std::string_view tag, std::string_view text) override {
        lines.push_back({priority, std::string(tag), std::string(text)});
    }
};

class Start : public GameTest {
protected:
    RecordingLog hostLog;
    engine::LogSink* previousSink = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        // Installed after the base set-up, so lines logged there are not recorded. TearDown() goes
        // in reverse and puts the old sink back, since the global one must not go on pointing at
        // hostLog once the fixture is destroyed.
        previousSink = engine::setHostLogSink(&hostLog);
    }
    void TearDown() override {
        engine::setHostLogSink(previousSink);
        GameTest::TearDown();
    }
    std::vector<engine::Sprite*> splashLetters() const {
        std::vector<engine::Sprite*> out;
        // Letters are told from the other children by being sprites at z-order 2. The pointers
        // stay owned by the scene and are good only while the splash exists.
        for (const auto& child : screen<game::SplashScene>()->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->localZOrder() == 2)
                out.push_back(s);
        return out;
    }
};

TEST_F(Start, TheStartHookLogsAndMakesTheGameAppThatTheLoadEntryHandsBack) {
    std::unique_ptr<engine::Application> app = engine::loadEntry(game::riddle_app_init, nullptr);
    ASSERT_EQ(hostLog.lines.size(), 1u);
    EXPECT_EQ(hostLog.lines[0].priority, engine::LogPriority::Debug);
    EXPECT_EQ(hostLog.lines[0].tag, "main");
    EXPECT_EQ(hostLog.lines[0].text, "riddle_app_init");
    ASSERT_NE(dynamic_cast<GameApp*>(app.get()), nullptr);

    // What every host does next, through its session.
    engine::HostSession session({.assetRoot = assets.root()});
    std::string error;
    // The session takes the app over here, so `app` is empty from now on.
    const auto attrs = session.prepare(std::move(app), error);
    ASSERT_TRUE(attrs) << error;
    EXPECT_EQ(*attrs, (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));
    ASSERT_TRUE(session.launch(nullptr, error)) << error;
    EXPECT_EQ(session.director().runningScene()->screenName(), "SplashScene");
    EXPECT_EQ(hostLog.lines.size(), 1u) << "only the start hook logs";
}

TEST_F(Start, LaunchingMakesTheViewWhenTheHostHasNone) {
    ASSERT_EQ(director().openGLView(), nullptr);
    // Set to an unlikely value first, so that the 1/60 expected below has to come from the launch.
    director().setAnimationInterval(0.5f);
    GameApp app;
    app.attachTo(&engine());
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    const engine::GLView* view = director().openGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "My Game");
    EXPECT_EQ(view->designResolutionSize(), (engine::Size{800, 480}));
    EXPECT_EQ(view->resolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(director().animationInterval(), 1.0f / 60);
    // The splash runs at once, with no fade.
    EXPECT_EQ(director().runningScene()->screenName(), "SplashScene");
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(namesOf(Kind::SceneRunning), std::vector<std::string>{"SplashScene"});
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
}

TEST_F(Start, LaunchingKeepsTheViewTheHostInstalled) {
    auto hostView = std::make_unique<engine::GLView>("Host surface", engine::Size{1280, 720});
    // Differs from the game's design size, so the launch has to change it to 800 x 480 while the
    // name and frame size stay.
    hostView->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    // Remembered because the director takes ownership of the view in the next statement.
    const engine::GLView* installed = hostView.get();
    director().setOpenGLView(std::move(hostView));
    GameApp app;
    app.attachTo(&engine());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director().openGLView(), installed);
    EXPECT_EQ(installed->name(), "Host surface");
    EXPECT_EQ(installed->frameSize(), (engine::Size{1280, 720}));
    EXPECT_EQ(installed->designResolutionSize(), (engine::Size{800, 480}));
    EXPECT_EQ(director().visibleSize(), (engine::Size{800, 480}));
}

TEST_F(Start, InTheBackgroundNoTimePassesAndTheGameCatchesUpAfterwards) {
    GameApp app;
    app.attachTo(&engine());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(60);
    const auto letters = splashLetters();
    ASSERT_EQ(letters.size(), 7u);
    std::vector<engine::Vec2> where;
    for (auto* s : letters) where.push_back(s->position());

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    // Each call has to answer false, and these 600 frames must not count towards the splash's
    // time.
    for (int i = 0; i < 600; ++i) ASSERT_FALSE(director().mainLoop(testsupport::kFrameSec));
    for (std::size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(letters[i]->position(), where[i]) << i;
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    // The letters land, and the menu fades in, as many frames later as were left.
    frames(60);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_FLOAT_EQ(letters[i]->position().y, 240) << i;
        // Seven letters set 70 apart run from 200 to 620.
        EXPECT_FLOAT_EQ(letters[i]->position().x, 200 + 70.0f * float(i)) << i;
    }
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    frames(29);
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    // 60 + 60 + 29 + 1 = 150: the fade starts on the 150th frame in the foreground, with the 600
    // in the background left out.
    frames(1);
    EXPECT_EQ(namesOf(Kind::Transition), std::vector<std::string>{"MainMenuScene"});
}

TEST_F(Start, AFadeWaitsOutTheBackgroundToo) {
    GameApp app;
    app.attachTo(&engine());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(200);  // 50 frames into the 108 of the fade to the menu
    ASSERT_TRUE(director().isInTransition());
    app.applicationDidEnterBackground();
    for (int i = 0; i < 300; ++i) director().mainLoop(testsupport::kFrameSec);
    app.applicationWillEnterForeground();
    // Of the 108 frames 58 are left: after 57 the fade still runs, and one more ends it.
    frames(57);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene()->screenName(), "MainMenuScene");
}

}  // namespace
