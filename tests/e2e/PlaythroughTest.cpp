#include "tests/e2e/RiddleProgram.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

using Playthrough = RiddleRun;

// Plays every level in order from a first start: each wheel tapped round to its answer
// letter, then the door, then on to the next level, and from the last one to the closing
// screen and back to the menu. The expected story is built alongside the script.
TEST_F(Playthrough, AllSixtyFourLevelsLeadToComingSoonAndStoreSixtyFive) {
    Script s = toLevelSelect();
    std::vector<std::string> expected;
    const auto transition = [&](long frame, const std::string& to, const char* duration) {
        expected.push_back(std::to_string(frame) + " transition " + to + " " + duration);
    };
    const auto scene = [&](long frame, const std::string& screen) {
        expected.push_back(std::to_string(frame) + " scene " + screen);
    };
    scene(0, "SplashScene");
    transition(kSplashFrames, "MainMenuScene", "1.8");
    scene(kSplashFrames + kToMenuFrames, "MainMenuScene");
    transition(kSplashFrames + kToMenuFrames + 1, "LevelScene", "1");
    scene(s.frame, "LevelScene");

    s.tap(cellOnScreen(1));
    transition(s.frame, "Level1", "1");
    s.frames(kFadeFrames);
    scene(s.frame, "Level1");

    long taps = 0;
    for (const game::LevelSpec& record : game::kLevels) {
        s.comment("level " + std::to_string(record.number) + ": " + std::string(record.answer));
        const long before = s.frame;
        spell(s, record, record.answer);
        taps += s.frame - before;
        s.tap(kDoor);
        const long at = s.frame;
        expected.push_back(std::to_string(at) + " store BestLevel=" + std::to_string(record.number + 1));
        expected.push_back(std::to_string(at) + " flush");
        expected.push_back(std::to_string(at) + " host AppActivity.showIntestial");
        const std::string next = record.number < game::kLevelCount
                                     ? "Level" + std::to_string(record.number + 1)
                                     : "comingSoonScene";
        transition(at, next, "1");
        s.frames(kFadeFrames);
        scene(s.frame, next);
    }
    s.frames(30).back();
    transition(s.frame, "MainMenuScene", "1.8");
    s.frames(kToMenuFrames);
    scene(s.frame, "MainMenuScene");
    expected.push_back(std::to_string(s.frame) + " exit " + std::to_string(s.frame));

    const Outcome run = play(s);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> story = run.story();
    // Compared line by line first, so that a fault names the first level it shows in.
    for (std::size_t i = 0; i < std::min(story.size(), expected.size()); ++i)
        ASSERT_EQ(story[i], expected[i]) << "event " << i;
    EXPECT_EQ(story.size(), expected.size());
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 65}}));
    EXPECT_GT(taps, 64);  // every level needed turning
    EXPECT_TRUE(run.named("host-missing").empty());
}

}  // namespace
}  // namespace e2e
