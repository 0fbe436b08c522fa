#include "engine/image/ResourceCache.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::RecordingNode;

namespace {

// Outlives the engine, whose scenes log their freeing as it goes.
struct LogHolder {
    std::vector<std::string> log;
};

class DirectorTest : public LogHolder, public EngineTest {
protected:
    // A scene whose only child records, and claims every touch it is offered.
    std::unique_ptr<Scene> recordingScene(const std::string& name) {
        auto scene = Scene::create(engine);
        auto* node = scene->addChild(std::make_unique<RecordingNode>(engine, name, log));
        node->scheduleUpdate();
        auto touches = std::make_unique<TouchListener>();
        touches->onTouchBegan = [this, name](const Touch&, Event*) {
            log.push_back("touch " + name);
            return true;
        };
        engine.events().addListener(std::move(touches), node);
        auto keys = std::make_unique<KeyListener>();
        keys->onKeyReleased = [this, name](KeyCode, Event*) { log.push_back("key " + name); };
        engine.events().addListener(std::move(keys), node);
        return scene;
    }

    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

// What a screen shows lives as long as a screen shows it: decoded when it is first drawn (not
// while the screen is made, beside the screen still shown), its pixels dropped once uploaded, since the renderer keeps its own copy; past the middle of
// the fade away from the screen, which then shows only the next one, its pictures are freed,
// and their uploads before the next screen's are made. A picture the next screen shows too
// stays, uploaded once.
TEST_F(DirectorTest, APictureIsFreedWithTheLastScreenShowingItAndHoldsNoPixelsOnceUploaded) {
    assets.writeImage("a.png", {40, 30});
    assets.writeImage("b.png", {20, 10});
    assets.writeImage("both.png", {8, 8});
    OffscreenCanvas off({800, 480});
    auto& canvas = dynamic_cast<SdlCanvas&>(off.canvas());
    const ResourceCache& cache = engine.resources();
    const auto screen = [&](const char* own) {
        auto scene = Scene::create(engine);
        scene->addChild(Sprite::create(engine, own))->setPosition(100, 100);
        scene->addChild(Sprite::create(engine, "both.png"))->setPosition(300, 100);
        return scene;
    };
    const auto frame = [&] {
        frames(1);
        engine.director().drawScene(canvas);
    };
    engine.director().runWithScene(screen("a.png"));
    EXPECT_EQ(cache.livePictureCount(), 2u);
    EXPECT_EQ(cache.heldPixelBytes(), 0u) << "pictures decoded before anything draws them";
    frame();
    EXPECT_EQ(canvas.uploadedCount(), 2u);
    EXPECT_EQ(cache.heldPixelBytes(), 0u) << "decoded pixels kept beside their uploads";

    engine.director().replaceScene(screen("b.png"), 1.0f);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(engine.director().isInTransition());
    EXPECT_EQ(cache.livePictureCount(), 3u) << "the outgoing screen, still drawn, and the incoming one";
    EXPECT_EQ(canvas.uploadedCount(), 2u);
    EXPECT_EQ(cache.heldPixelBytes(), 0u) << "the incoming screen decoded beside the one shown";
    frame();  // the middle of the fade: the incoming screen's first draw
    ASSERT_TRUE(engine.director().isInTransition());
    EXPECT_EQ(cache.livePictureCount(), 2u) << "the picture of the screen no longer drawn is still held";
    EXPECT_EQ(canvas.uploadedCount(), 2u) << "its upload sat beside the incoming screen's";
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_FALSE(engine.director().isInTransition());
    EXPECT_EQ(cache.livePictureCount(), 2u);
    EXPECT_EQ(canvas.uploadedCount(), 2u);
    EXPECT_EQ(cache.heldPixelBytes(), 0u);
    const std::size_t decoded = cache.decodeCount();
    EXPECT_EQ(decoded, 3u) << "the picture both screens show was decoded again";
}

// A font's page is decoded to compose the incoming screen's labels at its first draw, and its
// pixels go right after that frame, not beside the new screen's pictures until the fade ends.
TEST_F(DirectorTest, AFontPageLetsItsPixelsGoOnceTheIncomingScreensLabelsAreComposed) {
    OffscreenCanvas off({800, 480});
    engine.director().runWithScene(Scene::create(engine));
    auto next = Scene::create(engine);
    next->addChild(Label::createWithBMFont(engine, "Level1to20/text.fnt", "ABC"))->setPosition(400, 240);
    engine.director().replaceScene(std::move(next), 1.0f);
    const auto font = engine.resources().bitmapFont("Level1to20/text.fnt");
    ASSERT_NE(font, nullptr);
    const std::shared_ptr<const Image> page = font->pages().at(0);
    ASSERT_NE(page, nullptr);
    // A second of fade at 60 frames a second: its middle is the 31st frame.
    for (int i = 0; i < 31; ++i) {
        frames(1);
        engine.director().drawScene(off.canvas());
    }
    ASSERT_TRUE(engine.director().isInTransition());
    EXPECT_FALSE(page->holdsPixels()) << "the page kept its pixels after the labels were composed";
}

TEST_F(DirectorTest, FadeBlocksInputAndFreesTheOldSceneWhenItEnds) {
    engine.director().runWithScene(recordingScene("a"));
    engine.director().replaceScene(recordingScene("b"), 1.0f);
    EXPECT_FALSE(engine.director().isInTransition());  // the change starts at the end of the frame
    frames(1);
    ASSERT_TRUE(engine.director().isInTransition());
    EXPECT_TRUE(logged("enter b"));

    engine.director().queueTouch(TouchPhase::Began, 0, {10, 10});
    engine.director().queueKeyReleased(KeyCode::Back);
    frames(59);
    EXPECT_FALSE(logged("touch a") || logged("touch b") || logged("key a") || logged("key b"));
    EXPECT_FALSE(logged("free a"));
    EXPECT_TRUE(logged("tick b"));  // the incoming scene runs during the fade

    frames(1);
    EXPECT_FALSE(engine.director().isInTransition());
    EXPECT_TRUE(logged("exit a"));
    EXPECT_TRUE(logged("free a"));
    engine.director().queueTouch(TouchPhase::Began, 0, {10, 10});
    frames(1);
    EXPECT_TRUE(logged("touch b"));
}

TEST_F(DirectorTest, PicturesOfTheSceneAFadeFreedAreLetGoAndThoseStillShownKept) {
    const auto sceneShowing = [this](std::initializer_list<const char*> paths) {
        auto scene = Scene::create(engine);
        for (const char* path : paths) scene->addChild(Sprite::create(engine, path));
        return scene;
    };
    engine.director().runWithScene(sceneShowing({"Image/mainpage.png", "Image/play1.png"}));
    const std::weak_ptr<const Image> gone = engine.resources().image("Image/mainpage.png");
    const std::weak_ptr<const Image> kept = engine.resources().image("Image/play1.png");
    engine.director().replaceScene(sceneShowing({"Image/play1.png", "Image/lvlbg.png"}), 1.0f);
    frames(30);
    EXPECT_FALSE(gone.expired());  // the outgoing scene shows through the fade's first half
    frames(1);
    ASSERT_TRUE(engine.director().isInTransition());
    EXPECT_TRUE(gone.expired()) << "the outgoing scene's picture outlived its last draw";
    EXPECT_FALSE(kept.expired());
    frames(30);
    ASSERT_FALSE(engine.director().isInTransition());
    EXPECT_EQ(engine.resources().image("Image/play1.png"), kept.lock());
}

TEST_F(DirectorTest, SceneChangeAskedInAHandlerWaitsForTheFrameEnd) {
    engine.director().runWithScene(recordingScene("a"));
    Scene* first = engine.director().runningScene();
    auto keys = std::make_unique<KeyListener>();
    keys->onKeyReleased = [&](KeyCode, Event*) {
        engine.director().replaceScene(recordingScene("b"), 0.5f);
        // The scene whose handler runs is still the running one, whole.
        EXPECT_EQ(engine.director().runningScene(), first);
        log.push_back("handler done");
    };
    engine.events().addListener(std::move(keys), first);
    engine.director().queueKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_TRUE(logged("handler done"));
    EXPECT_TRUE(engine.director().isInTransition());
    frames(30);
    EXPECT_NE(engine.director().runningScene(), first);
}

TEST_F(DirectorTest, StoppedLoopLetsNoTimePass) {
    engine.director().runWithScene(Scene::create(engine));
    int fired = 0;
    engine.director().runningScene()->scheduleOnce([&](float) { ++fired; }, 0.5f);
    frames(20);
    engine.director().stopAnimation();
    EXPECT_FALSE(engine.director().mainLoop(testsupport::kFrame));
    frames(100);
    EXPECT_EQ(fired, 0);
    engine.director().startAnimation();
    frames(9);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, OneShotTimerFiresOnceOnItsFrame) {
    engine.director().runWithScene(Scene::create(engine));
    int fired = 0;
    engine.director().runningScene()->scheduleOnce([&](float) { ++fired; }, 2.5f);
    frames(149);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(200);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, ATimersDueStepIsTheStepItFiresOnCountedFromAnyStepBefore) {
    engine.director().runWithScene(Scene::create(engine));
    const Scheduler& scheduler = engine.scheduler();
    EXPECT_EQ(scheduler.stepsUntilDue(testsupport::kFrame), std::nullopt) << "no timer";
    struct DueCase {
        const char* name;
        float delaySec;
        int firesOnStep;
    };
    const DueCase kDelays[] = {
        {"noDelayFiresOnTheNextStep", 0, 1},
        {"oneStep", 1.0f / 60, 1},
        {"justOverOneStep", 1.01f / 60, 2},
        {"theSplashsMenuTimer", 2.5f, 150},
        {"aFractionOfAStepRoundsUp", 3.7f, 222},
        {"tenSeconds", 10, 600},
        {"aWholeMinute", 60, 3600},
    };
    for (const auto& c : kDelays) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        engine.director().runningScene()->scheduleOnce([&](float) { ++fired; }, c.delaySec);
        for (int step = 1; fired == 0 && step <= c.firesOnStep; ++step) {
            // Asked before each step, the answer counts down to the step the timer fires on.
            ASSERT_EQ(scheduler.stepsUntilDue(testsupport::kFrame), c.firesOnStep - step + 1)
                << "step " << step;
            frames(1);
            ASSERT_EQ(fired, step == c.firesOnStep ? 1 : 0) << "step " << step;
        }
        EXPECT_EQ(scheduler.stepsUntilDue(testsupport::kFrame), std::nullopt);
    }
    // The earliest of several; a timer of a node that is not running does not count.
    auto* late = engine.director().runningScene()->addChild(std::make_unique<Node>(engine));
    late->scheduleOnce([](float) {}, 1);
    engine.director().runningScene()->scheduleOnce([](float) {}, 0.5f);
    Node detached(engine);
    detached.scheduleOnce([](float) {}, 0.1f);
    EXPECT_EQ(scheduler.stepsUntilDue(testsupport::kFrame), 30);
}

TEST_F(DirectorTest, TheViewMapsScreenPointsThroughItsFitTheWholeDesignAreaVisible) {
    struct Case {
        const char* name;
        FitMode fit;
        Size frame;
        Vec2 screen;
        Vec2 design;
    };
    const Case cases[] = {
        {"stretch 5:3 top-left", FitMode::Stretch, {800, 480}, {0, 0}, {0, 480}},
        {"stretch 16:9 centre", FitMode::Stretch, {1280, 720}, {640, 360}, {400, 240}},
        {"stretch 4:3 bottom-right", FitMode::Stretch, {1024, 768}, {1024, 768}, {800, 0}},
        {"aspect 5:3 is the stretch", FitMode::Aspect, {1600, 960}, {1600, 0}, {800, 480}},
        {"aspect 20:9 centre", FitMode::Aspect, {2400, 1080}, {1200, 540}, {400, 240}},
        {"aspect 20:9 design's left edge", FitMode::Aspect, {2400, 1080}, {300, 1080}, {0, 0}},
        {"aspect 20:9 left margin", FitMode::Aspect, {2400, 1080}, {20, 540}, {-124.444f, 240}},
        {"aspect 4:3 above the design", FitMode::Aspect, {1024, 768}, {512, 10}, {400, 532.378f}},
        {"aspect portrait centre", FitMode::Aspect, {1080, 2400}, {540, 1200}, {400, 240}},
        {"aspect portrait below the design", FitMode::Aspect, {1080, 2400}, {540, 2000}, {400, -352.593f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLView view("test", c.frame);
        view.setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
        view.setFitMode(c.fit);
        EXPECT_EQ(view.visibleSize(), (Size{800, 480}));
        EXPECT_EQ(view.visibleOrigin(), (Vec2{0, 0}));
        const Vec2 d = view.screenToDesign(c.screen);
        EXPECT_NEAR(d.x, c.design.x, 1e-2);
        EXPECT_NEAR(d.y, c.design.y, 1e-2);
    }
}

}  // namespace
