/*
 * Runs the program once at scale 1 and once at scale 2 over the same script, and requires both to
 * print the same lines, so nothing printed may depend on the size of the art. The script is built
 * once and saved again for each run. A second test gives the scale flag values outside 1 and 2 and
 * expects exit status 2 with a single error line.
 */
#include "tests/e2e/RiddleProgram.h"

#include <string>

namespace e2e {
namespace {

// The art the game ships, named at build time.
fs::path shippedAssets() { return RIDDLE_SOURCE_ASSETS; }

// The whole game with the shipped art, a dump on every screen it reaches and halfway
// through each level, so that every picture and label of the game is measured.
Script playthroughWithDumps() {
    Script s = toMenu();
    s.dump().tap(kPlayButton).frames(kFadeFrames).dump();
    s.tap(cellOnScreen(1)).frames(kFadeFrames);
    for (const game::LevelSpec& record : game::kLevels) {
        s.dump();
        for (std::size_t i = 0; i < record.wheelCount(); ++i) {
            // Taken before wheel i is turned: with 5 wheels, at i = 2, when two already show their
            // answers.
            if (i == record.wheelCount() / 2) s.dump();
            // Steps forward from the initial letter to the answer, wrapping past Z: Y to C is -22
            // + 26 = 4, and equal letters give 0.
            s.tap(wheelOf(record, i), (record.answer[i] - record.initialLetters[i] + 26) % 26);
        }
        s.tap(kDoor).frames(kFadeFrames);
    }
    s.dump().frames(30).back().frames(kToMenuFrames).dump();
    return s;
}

class ContentScale : public RiddleRun {
protected:
    Outcome playAt(const Script& script, int scale) {
        script.save(scriptFile());
        // Each scale has its own data directory, so the second run does not start from what the
        // first one saved.
        const fs::path dataDir = scratch.path() / ("data-" + std::to_string(scale));
        return runProgram({"--headless", "--data-dir", dataDir.string(), "--assets", shippedAssets().string(),
                           "--script", scriptFile().string(), "--scale", std::to_string(scale)},
                          scratch.path());
    }
};

TEST_F(ContentScale, FullPlaythroughPrintsTheSameBytesFromBothArtSets) {
    ASSERT_TRUE(fs::exists(shippedAssets() / "2x" / "Image" / "mainpage.png")) << shippedAssets();
    const Script script = playthroughWithDumps();
    const Outcome design = playAt(script, 1);
    const Outcome doubled = playAt(script, 2);
    ASSERT_EQ(design.status, 0) << design.err;
    ASSERT_EQ(doubled.status, 0) << doubled.err;
    EXPECT_EQ(design.err, "");
    EXPECT_EQ(doubled.err, "");
    // Two dumps a level, plus two before the first level and two after the last.
    EXPECT_EQ(design.named("dump").size(), 2 * game::kLevels.size() + 4);
    EXPECT_EQ(design.named("store").size(), game::kLevels.size());
    const std::vector<std::string> a = lines(design.out), b = lines(doubled.out);
    // Stops at the first line that differs; the size check after it catches output that merely
    // ends early.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i;
    EXPECT_EQ(a.size(), b.size());
}

TEST_F(ContentScale, ScaleFlagTakesOnlyOneOrTwo) {
    for (const char* bad : {"0", "3", "1.5", "x"}) {
        SCOPED_TRACE(bad);
        const Outcome run = runWith({"--headless", "--scale", bad, "--assets", assets.root().string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errLines.size(), 1u) << run.err;
    }
}

}  // namespace
}  // namespace e2e
