/*
 * Plays scripted taps, swipes and key presses through whole runs of the program and checks the
 * events it reports: which screen follows which, on which frame, and what reaches the host. A
 * Script counts its own frames as steps are added, so a test reads s.frame right after an input to
 * know when its answer is due. play() then runs the finished script in one go, so the expected
 * lines are gathered first and compared afterwards. The alias of RiddleRun gives the suite its
 * name.
 */
#include "tests/e2e/RiddleProgram.h"

#include "tests/support/Pictures.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

using ScreenGraph = RiddleRun;

// Builds a line the way story() gives it, such as "150 transition MainMenuScene 1.8". The duration
// is text, so it must match as printed: "1", not "1.0".
std::string transition(long frame, const std::string& to, const char* duration) {
    return std::to_string(frame) + " transition " + to + " " + duration;
}
std::string scene(long frame, const std::string& screen) {
    return std::to_string(frame) + " scene " + screen;
}
std::string host(long frame, const std::string& what) { return std::to_string(frame) + " host " + what; }

TEST_F(ScreenGraph, TheScreensLeadToOneAnotherThroughTheirFades) {
    Script s;
    std::vector<std::string> expected = {scene(0, "SplashScene")};
    s.wait(4.5);  // 270 frames: the splash, and the menu fading in
    expected.push_back(transition(150, "MainMenuScene", "1.8"));
    // 150 + 108 = 258, so the menu has been up for 12 frames when the wait ends at 270, and the
    // tap that follows is not lost to the fade.
    expected.push_back(scene(150 + kToMenuFrames, "MainMenuScene"));
    ASSERT_EQ(s.frame, 270);

    s.tap(kPlayButton);
    expected.push_back(transition(s.frame, "LevelScene", "1"));
    expected.push_back(scene(s.frame + kFadeFrames, "LevelScene"));
    // The fade has to run out before the next tap, because input during a fade is dropped.
    s.frames(kFadeFrames);

    s.tap(cellOnScreen(1));
    expected.push_back(transition(s.frame, "Level1", "1"));
    expected.push_back(scene(s.frame + kFadeFrames, "Level1"));
    s.frames(kFadeFrames);

    s.back();
    expected.push_back(transition(s.frame, "LevelScene", "1"));
    expected.push_back(scene(s.frame + kFadeFrames, "LevelScene"));
    s.frames(kFadeFrames);

    s.back();
    expected.push_back(transition(s.frame, "MainMenuScene", "1"));
    expected.push_back(scene(s.frame + kFadeFrames, "MainMenuScene"));
    s.frames(kFadeFrames);

    s.tap(kMoreButton);
    expected.push_back(host(s.frame, "GameInfo.moreGames"));
    s.tap(kPrivacyButton);
    expected.push_back(host(s.frame, "GameInfo.privacyPolicy"));
    s.tap(kMoreButton);
    expected.push_back(host(s.frame, "GameInfo.moreGames"));
    s.back();
    // Back on the menu leads to no other screen: it makes two host calls on one frame, in this
    // order.
    expected.push_back(host(s.frame, "AppActivity.closeApp"));
    expected.push_back(host(s.frame, "AppActivity.showIntestial"));
    // No line is expected from these two keys, so the exit comes straight after the host calls.
    s.key(4).key(82).frames(10);
    expected.push_back(std::to_string(s.frame) + " exit " + std::to_string(s.frame));
    s.quit();

    const Outcome run = play(s);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.story(), expected);
    // The start hook said hello once, before the first frame.
    const auto logs = run.named("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["frame"], 0);
    EXPECT_EQ(logs[0]["priority"], "debug");
    EXPECT_EQ(logs[0]["tag"], "main");
    EXPECT_EQ(logs[0]["text"], "riddle_app_init");
    // Nothing was solved, so nothing was stored.
    EXPECT_TRUE(run.named("store").empty());
    EXPECT_TRUE(storeFile().is_null());
}

TEST_F(ScreenGraph, InputDuringAFadeIsDropped) {
    Script s;
    // The input starts at about frame 160, while the fade lasts until 258. The 108 frames after it
    // run past that end, so input that was merely held back would show up too.
    s.frames(kSplashFrames + 10);  // 10 frames into the fade to the menu
    s.tap(kPlayButton).tap(kMoreButton).back();
    s.frames(kToMenuFrames);
    const Outcome run = play(s);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.named("host").empty());
    // This one is the splash giving way to the menu; an accepted play tap would add a second.
    EXPECT_EQ(run.named("transition").size(), 1u);
}

TEST_F(ScreenGraph, EveryLineIsAnEventWithItsFrame) {
    Script s = toLevelSelect();
    // The swipe covers 500 px, less than the 800 of a page, so the second dump tells whether the
    // pages settle on a whole one: page 0 must go from 400 to -400, not to -100.
    s.dump().swipe({600, 240}, {100, 240}).frames(60).dump();
    const Outcome run = play(s);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.events.empty());
    for (const auto& e : run.events) {
        EXPECT_TRUE(e["event"].is_string()) << e.dump();
        EXPECT_TRUE(e["frame"].is_number_integer()) << e.dump();
    }
    EXPECT_EQ(run.events.back()["event"], "exit");
    EXPECT_EQ(run.events.back()["frames"], s.frame);
    const auto dumps = run.named("dump");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& layer = dumps[0]["scene"]["children"][0];
    EXPECT_EQ(layer["screen"], "LevelScene");
    // The swipe slid the four pages one page to the left.
    std::vector<double> before, after;
    for (const auto& page : layer["children"]) before.push_back(page["x"]);
    for (const auto& page : dumps[1]["scene"]["children"][0]["children"]) after.push_back(page["x"]);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(before[i], 400 + 800.0 * double(i));
        EXPECT_DOUBLE_EQ(after[i], 400 + 800.0 * (double(i) - 1));
    }
}

TEST_F(ScreenGraph, TheBackgroundStopsTheClock) {
    Script s;
    // Neither the 500 frames nor the 3 seconds in the background count, and the tap there is lost:
    // the menu's fade still begins on frame 150, as in an undisturbed run.
    s.frames(60).background().frames(500).wait(3).tap(kPlayButton).foreground();
    // 90 running frames to the menu's fade, then its 108.
    s.frames(kSplashFrames - 60 + kToMenuFrames);
    const long running = 60 + kSplashFrames - 60 + kToMenuFrames;
    const Outcome run = play(s);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.story(),
              (std::vector<std::string>{scene(0, "SplashScene"), transition(150, "MainMenuScene", "1.8"),
                                        scene(258, "MainMenuScene"),
                                        std::to_string(running) + " exit " + std::to_string(running)}));
}

TEST_F(ScreenGraph, AScreenshotIsAReadable800By480Png) {
    Script s = toMenu();
    s.screenshot(scratch.path() / "menu.png");
    // 30 frames reach the middle of the 1-second fade; the other 30 bring up the level select for
    // the last picture.
    s.tap(kPlayButton).frames(30).screenshot(scratch.path() / "dark.png").frames(30);
    s.screenshot(scratch.path() / "select.png");
    const Outcome run = play(s, {"--draw"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"menu.png", "dark.png", "select.png"}) {
        SCOPED_TRACE(name);
        const fs::path file = scratch.path() / name;
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(readFile(file).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const engine::RgbaPixels picture = testsupport::readPictureFile(file);
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 480);
        // The fixture's full-screen pictures are one colour; half way through a fade, black.
        const engine::Color3 px = testsupport::colorAt(picture, 5, 5);
        // Comparing the const char* itself would compare addresses, not names.
        const std::string which = name;
        if (which == "dark.png") {
            EXPECT_LT(int(px.r) + px.g + px.b, 10);
        } else {
            EXPECT_EQ(px, (engine::Color3{30, 40, 60}));
        }
    }
}

TEST_F(ScreenGraph, AScreenshotThatCannotBeWrittenEndsTheRunWithStatus2) {
    Script s;
    // The failed write stops the run at frame 3: the 10 frames after it are not played, yet the
    // exit event still comes last.
    s.frames(3).screenshot(scratch.path() / "no-such-dir" / "x.png").frames(10);
    const Outcome run = play(s);
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back()["event"], "exit");
    EXPECT_EQ(run.events.back()["frames"], 3);
    EXPECT_FALSE(run.errLines.empty());
}

}  // namespace
}  // namespace e2e
