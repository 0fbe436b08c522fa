/*
 * Plants an awkward store.json in the data directory, plays a scripted headless run over it, then
 * checks the exit status, the events, the warnings on standard error and, in two tests, the file
 * left behind. The file must be in place before play(), which starts the game as a separate
 * process.
 */
#include "tests/e2e/RiddleProgram.h"

#include <sys/stat.h>
#include <unistd.h>
#include <functional>

namespace e2e {
namespace {

using HostileStore = RiddleRun;

const std::string kProgress = R"({"BestLevel":40,"Extra":"keep"})";

std::vector<std::string> warnings(const Outcome& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.errLines)
        if (line.find("store.json") != std::string::npos) found.push_back(line);
    return found;
}

TEST_F(HostileStore, AStoreThePlayerMayNotReadSurvivesASolveWithOneWarning) {
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_FAIL() << "setpriv is needed to run the game as another user";
    fs::create_directories(data());
    std::ofstream(data() / "store.json") << kProgress;
    fs::permissions(data() / "store.json", fs::perms::none);
    // Root reads a mode-000 file, so the game runs as nobody; it must reach everything else.
    for (const fs::path& dir : {scratch.path(), data(), assets.root()})
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    const std::vector<std::string> asNobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                               "--clear-groups"};
    const Outcome run = play(solveLevel1AndMoveOn(), {}, asNobody);
    ASSERT_EQ(run.status, 0) << run.err;
    // Solving level 1 stores 1 + 1 = 2, whatever the 40 on disk says.
    ASSERT_EQ(run.named("store").size(), 1u);
    EXPECT_EQ(run.named("store")[0]["value"], 2);
    const auto warned = warnings(run);
    ASSERT_EQ(warned.size(), 1u) << run.err;
    EXPECT_NE(warned[0].find("Permission denied"), std::string::npos) << warned[0];
    // The directory is open to everyone, so the old file could have been replaced; equal bytes
    // show the run left it alone.
    EXPECT_EQ(readFile(data() / "store.json"), kProgress);
}

TEST_F(HostileStore, EveryStartGoesOnOverAStoreThatCannotBeRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // A plain open of a fifo for reading blocks without a writer, /dev/zero never ends, and 50000
    // nested arrays can exhaust a recursive parser's stack. runProgram waits without a time limit,
    // so a hung game hangs the test.
    const Case cases[] = {
        {"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
        {"linkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"nested50000Deep",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"x\":" << std::string(50000, '[') << std::string(50000, ']') << "}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // mkfifo and create_symlink fail on an existing name; remove_all deletes the link itself,
        // not its target.
        fs::remove_all(data());
        fs::create_directories(data());
        c.make(data() / "store.json");
        const Outcome run = play(solveLevel1AndMoveOn());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.named("store").size(), 1u);
        EXPECT_EQ(warnings(run).size(), 1u) << run.err;
    }
}

TEST_F(HostileStore, AHugeForeignNumberComesThroughAFlushUnchanged) {
    fs::create_directories(data());
    // This is 2^64 - 1; a double would round it to 18446744073709551616, so the digits are
    // compared as text.
    std::ofstream(data() / "store.json") << R"({"Coins": 18446744073709551615})";
    const Outcome run = play(solveLevel1AndMoveOn());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(warnings(run).empty()) << run.err;
    const std::string text = readFile(data() / "store.json");
    EXPECT_NE(text.find("\"Coins\": 18446744073709551615"), std::string::npos) << text;
    EXPECT_EQ(storeFile()["BestLevel"], 2);
}

TEST_F(HostileStore, ABestLevelWrittenAsAnIntegralFloatOpensThatLevel) {
    fs::create_directories(data());
    std::ofstream(data() / "store.json") << R"({"BestLevel": 2.0})";
    Script s = toLevelSelect();
    s.tap(cellOnScreen(2)).frames(kFadeFrames);
    const Outcome run = play(s);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(warnings(run).empty()) << run.err;
    // Splash and menu transitions come first, so the tap on cell 2 shows in the last one.
    const auto fades = run.named("transition");
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(fades.back()["to"], "Level2");
}

}  // namespace
}  // namespace e2e
