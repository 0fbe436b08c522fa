/*
 * Plays game scenes into a window on SDL's dummy display and checks which frames are presented and
 * what the window then shows. A test puts a scene on the fixture's director, and frame() advances
 * it, draws and presents it through the window, then draws it again on the reference canvas to
 * compare pixels. The tests count on presentFrame() returning false for a picture that has not
 * changed. Once a test resizes the window it calls mainLoop() and presentScene() itself, because
 * the reference canvas stays 800 x 480 and frame() would report a mismatch.
 */
#include "platform/desktop/Window.h"

#include "engine/host/Engine.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/Levels.h"
#include "game/screens/MainMenuScene.h"
#include "platform/desktop/VideoSubsystem.h"
#include "tests/support/FixtureAssets.h"
#include "tests/support/GameTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace platform::desktop {
namespace {

using testsupport::kFrameSec;

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const engine::RgbaPixels& a, const engine::RgbaPixels& b) {
    // One more than two channel bytes can differ by (255), so pictures of unequal size fail every
    // upper limit. Returning here also keeps the loop from reading past the end of `b`.
    if (a.width != b.width || a.height != b.height || a.bytes.size() != b.bytes.size()) return 256;
    int most = 0;
    // Steps over whole four-byte pixels and compares the first three bytes; alpha is left out.
    for (std::size_t i = 0; i < a.bytes.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a.bytes[i + c]) - int(b.bytes[i + c])));
    return most;
}

// What the window host does each frame: draws what `director` shows, then presents it.
bool presentScene(Window& window, const engine::Director& director) {
    director.drawScene(window.beginFrame());
    return window.presentFrame();
}

// A window on SDL's dummy display showing the game in its real art, and a reference drawing
// of each frame made the headless way.
struct WindowFrames : ::testing::Test {
    std::string error;
    // Members are built in this order and destroyed in reverse: `error` must exist before the two
    // open() calls write to it, and the window must go before the video subsystem it was opened
    // on.
    std::unique_ptr<VideoSubsystem> video = VideoSubsystem::open(error);
    engine::Engine engine{{.assetRoot = RIDDLE_SOURCE_ASSETS}};
    std::unique_ptr<Window> window =
        video ? Window::open(WindowSettings(), sdlRendererSurfaces(), error) : nullptr;
    // Must match the size the window opens at, or each comparison in frame() yields 256.
    engine::OffscreenCanvas reference{{800, 480}};
    const game::LevelSpec& level1 = *game::findLevel(1);

    void SetUp() override { ASSERT_TRUE(window) << error; }
    engine::Director& director() { return engine.director(); }
    // Resizes the window as a user dragging its edge would; it is the only window open.
    void resize(engine::Size size) {
        SDL_Window* only = SDL_GL_GetCurrentWindow();
        // Without a current GL window, looks for the window by id. SDL gives null for an id not in
        // use, so the first hit is the one open window.
        for (Uint32 id = 1; !only && id < 1000; ++id) only = SDL_GetWindowFromID(id);
        ASSERT_NE(only, nullptr);
        SDL_SetWindowSize(only, int(size.width), int(size.height));
    }

    // Runs one frame and presents it if it changed; whether presented or not, the window
    // must show exactly this frame.
    bool frame() {
        director().mainLoop(kFrameSec);
        const bool presented = presentScene(*window, director());
        director().drawScene(reference.canvas());
        // A skipped frame leaves the previous picture in the window, so a change that was wrongly
        // skipped shows up here as a difference.
        EXPECT_LE(largestDifference(window->readPixels(), reference.readPixels()), 2)
            << "the window does not show the frame it just ran (presented: " << presented << ")";
        return presented;
    }
    // Only queues the touches; the caller has to run a frame for them to take effect.
    void tap(engine::Vec2 p) {
        director().queueTouch(engine::TouchPhase::Began, 0, p);
        director().queueTouch(engine::TouchPhase::Ended, 0, p);
    }
    // Runs frames until one presents nothing; the number that presented, at most `limit`.
    int framesUntilStill(int limit) {
        // The still frame that ends the loop is run but not counted. A result equal to `limit`
        // means that no still frame was met.
        int presented = 0;
        while (presented < limit && frame()) ++presented;
        return presented;
    }
};

TEST_F(WindowFrames, StillScreenIsPresentedOnceThenSkipped) {
    director().runWithScene(game::createLevelScene(engine, 1));
    EXPECT_TRUE(frame());
    EXPECT_EQ(framesUntilStill(120), 0);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(frame()) << "frame " << i;
}

TEST_F(WindowFrames, TapOnAWheelPresentsTheNewLetterAtOnce) {
    director().runWithScene(game::createLevelScene(engine, 1));
    framesUntilStill(120);
    const engine::RgbaPixels before = window->readPixels();
    tap(testsupport::wheelCentre(level1, 0));
    EXPECT_TRUE(frame()) << "the frame after the tap was skipped";
    // 64 is far above the tolerance of 2 in frame(), so rounding in the drawing cannot pass for a
    // new letter.
    EXPECT_GT(largestDifference(window->readPixels(), before), 64) << "the wheel still shows its old letter";
    framesUntilStill(120);
    EXPECT_FALSE(frame());
}

TEST_F(WindowFrames, ExposedOrResizedWindowIsDrawnAgain) {
    director().runWithScene(game::createLevelScene(engine, 1));
    framesUntilStill(120);
    // The scene is already still, so only this call can cause the next frame to be presented, and
    // it must do so just once.
    window->invalidate();
    EXPECT_TRUE(frame()) << "an exposed window was not drawn again";
    EXPECT_FALSE(frame());
    resize({1000, 600});
    director().mainLoop(kFrameSec);
    EXPECT_TRUE(presentScene(*window, director())) << "a resized window was not drawn again";
    EXPECT_EQ(window->readPixels().width, 1000);
    EXPECT_FALSE(presentScene(*window, director()));
}

TEST_F(WindowFrames, SizesBelowTheMinimumAreRaisedToItOnEachAxis) {
    struct SizeCase {
        const char* name;
        engine::Size asked;
        engine::Size taken;
    };
    // The 600 and 900 must not be below the minimum on their axis, since these cases expect that
    // side to stay as asked.
    const SizeCase kSizes[] = {
        {"bothTooSmall", {200, 100}, kMinimumWindowSize},
        {"tooNarrow", {100, 600}, {kMinimumWindowSize.width, 600}},
        {"tooLow", {900, 50}, {900, kMinimumWindowSize.height}},
        {"theMinimumItself", kMinimumWindowSize, kMinimumWindowSize},
    };
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        resize(c.asked);
        window->keepMinimumSize();
        EXPECT_EQ(window->size(), c.taken);
        EXPECT_EQ(window->drawingSize(), c.taken);
    }
}

TEST_F(WindowFrames, FullScreenCoversTheDisplayAndTheSecondToggleRestoresTheWindow) {
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
    director().runWithScene(game::createLevelScene(engine, 1));
    // Differs from the opening size, so the last check tells the restored size from the default
    // one.
    resize({900, 500});
    window->toggleFullscreen();
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_EQ(window->size(), (engine::Size{float(bounds.w), float(bounds.h)}));
    director().mainLoop(kFrameSec);
    EXPECT_TRUE(presentScene(*window, director())) << "the window covering the display was not drawn";
    EXPECT_EQ(window->readPixels().width, bounds.w);
    window->toggleFullscreen();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->size(), (engine::Size{900, 500}));
}

TEST_F(WindowFrames, FadePresentsEveryFrame) {
    director().runWithScene(game::MainMenuScene::createScene(engine));
    framesUntilStill(600);
    director().replaceScene(game::createLevelScene(engine, 1), 1.0f);
    int fadeFrames = 0;
    // The first frame() starts the fade and is not counted. The condition is tested before each
    // later frame, so the frame that completes the fade must be presented too.
    for (frame(); director().isInTransition(); ++fadeFrames)
        ASSERT_TRUE(frame()) << "fade frame " << fadeFrames;
    EXPECT_GE(fadeFrames, 58) << "the one-second fade ran too few frames to prove anything";
}

TEST_F(WindowFrames, PanelSlidePresentsEveryFrameUntilThePanelsAreOffScreen) {
    director().runWithScene(game::createLevelScene(engine, 1));
    framesUntilStill(120);
    for (std::size_t i = 0; i < level1.wheelCount(); ++i) {
        // A wheel that already shows its answer letter needs no taps and is passed over.
        for (int t = testsupport::tapsBetween(level1.initialLetters[i], level1.answer[i]); t > 0; --t) {
            tap(testsupport::wheelCentre(level1, i));
            // Each tap gets a frame of its own, run without presenting, so `sliding` counts only
            // frames after the last tap.
            director().mainLoop(kFrameSec);
        }
    }
    const int sliding = framesUntilStill(600);
    EXPECT_GT(sliding, 30) << "the panels' slide was not presented";
    // Reaching 600 would mean that framesUntilStill() stopped at its limit with the picture still
    // changing.
    EXPECT_LT(sliding, 600) << "a solved level with its panels off screen still presents";
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(frame());
}

}  // namespace
}  // namespace platform::desktop
