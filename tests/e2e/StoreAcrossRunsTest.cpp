/*
 * Plays several runs over one data directory and checks what the store hands from one to the next,
 * both in the reported events and in the file itself. A test either lets a first run write
 * store.json or writes it by hand before play(), then reads the level select's dump to see which
 * levels the program took as open. firstPageCells() turns that dump into a list that
 * unlockedUpTo() can be compared with.
 */
#include "tests/e2e/RiddleProgram.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

using StoreAcrossRuns = RiddleRun;

// What the level select dump shows for each cell of page 0: "open" or "locked".
std::vector<std::string> firstPageCells(const nlohmann::json& dump) {
    const auto& layer = dump["scene"]["children"][0];
    // A cell that no node stands on stays "?", which matches nothing unlockedUpTo() returns.
    std::vector<std::string> cells(16, "?");
    const auto& page = layer["children"][0];
    for (const auto& cell : page["children"]) {
        const double x = cell["x"], y = cell["y"];
        // The cells form a 4 by 4 grid starting at (200, 360): x 500, y 260 gives c = 2, r = 1 and
        // index 6, the cell of level 7. The casts cut off fractions, so a node between grid points
        // also gets a c and r; the exact comparison below turns it away.
        const int c = int((x - 200) / 150), r = int((360 - y) / 100);
        if (x != 200 + 150.0 * c || y != 360 - 100.0 * r) continue;  // the number labels stand higher
        cells[std::size_t(4 * r + c)] = cell["type"] == "Button"   ? "open"
                                        : cell["type"] == "Sprite" ? "locked"
                                                                   : "?";
    }
    return cells;
}

std::vector<std::string> unlockedUpTo(int best) {
    std::vector<std::string> cells(16, "locked");
    // Level n has cell n - 1, and a best level beyond this page just opens all 16.
    for (int n = 1; n <= std::min(best, 16); ++n) cells[std::size_t(n - 1)] = "open";
    return cells;
}

TEST_F(StoreAcrossRuns, ProgressCarriesOverToTheNextRunWithTheSameDataDirectory) {
    Script first = solveLevel1AndMoveOn();
    // The script ends with the fade that follows the advance, so taking it off gives the frame on
    // which the store and the flush are due.
    const long advanced = first.frame - kFadeFrames;
    first.quit();
    const Outcome one = play(first);
    ASSERT_EQ(one.status, 0) << one.err;
    const auto stores = one.named("store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["key"], "BestLevel");
    EXPECT_EQ(stores[0]["value"], 2);
    EXPECT_EQ(stores[0]["frame"], advanced);
    ASSERT_EQ(one.named("flush").size(), 1u);
    EXPECT_EQ(one.named("flush")[0]["frame"], advanced);
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 2}}));

    Script second = toLevelSelect();
    second.dump();
    // Had this tap begun a fade, the tap on cell 2 would be dropped and the third transition would
    // not lead to Level2.
    second.tap(cellOnScreen(3)).frames(5);  // locked
    second.tap(cellOnScreen(2));
    const long opened = second.frame;
    second.frames(kFadeFrames);
    const Outcome two = play(second);
    ASSERT_EQ(two.status, 0) << two.err;
    ASSERT_EQ(two.named("dump").size(), 1u);
    EXPECT_EQ(firstPageCells(two.named("dump")[0]), unlockedUpTo(2));
    const auto fades = two.named("transition");
    ASSERT_EQ(fades.size(), 3u);
    EXPECT_EQ(fades[2]["to"], "Level2");
    EXPECT_EQ(fades[2]["frame"], opened);
    EXPECT_TRUE(two.named("store").empty());
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 2}}));
}

TEST_F(StoreAcrossRuns, ACorruptStoreIsKeptAsideAndReadAsEmpty) {
    fs::create_directories(data());
    // The closing brace is missing. The 12 must not be salvaged from it: only level 1 may be open
    // afterwards.
    const std::string firstBytes = "{\"BestLevel\": 12,";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // play() starts.
    std::ofstream(data() / "store.json") << firstBytes;
    Script s = toLevelSelect();
    s.dump();
    const Outcome one = play(s);
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(firstPageCells(one.named("dump").at(0)), unlockedUpTo(1));
    EXPECT_FALSE(fs::exists(data() / "store.json"));
    EXPECT_EQ(readFile(data() / "store.json.corrupt"), firstBytes);
    bool warned = false;
    for (const std::string& line : one.errLines)
        warned = warned || line.find("store.json") != std::string::npos;
    EXPECT_TRUE(warned) << one.err;

    // Another corrupt store never overwrites the first one kept aside.
    const std::string secondBytes = "[1, 2";
    std::ofstream(data() / "store.json") << secondBytes;
    const Outcome two = play(s);
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(readFile(data() / "store.json.corrupt"), firstBytes);
    EXPECT_EQ(readFile(data() / "store.json.corrupt.1"), secondBytes);

    // Play goes on from nothing, and the kept files stay.
    const Outcome three = play(solveLevel1AndMoveOn());
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 2}}));
    EXPECT_EQ(readFile(data() / "store.json.corrupt"), firstBytes);
    EXPECT_EQ(readFile(data() / "store.json.corrupt.1"), secondBytes);
}

TEST_F(StoreAcrossRuns, AStoredBestBelowOneOpensLevelOneAndIsLeftAlone) {
    fs::create_directories(data());
    std::ofstream(data() / "store.json") << "{\"BestLevel\": 0}\n";
    Script s = toLevelSelect();
    s.dump();
    const Outcome run = play(s);
    ASSERT_EQ(run.status, 0) << run.err;
    // unlockedUpTo(0) would be all locked, so the 0 counts as 1 when it is read, while the file
    // keeps its 0.
    EXPECT_EQ(firstPageCells(run.named("dump").at(0)), unlockedUpTo(1));
    EXPECT_TRUE(run.named("store").empty());
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 0}}));
}

}  // namespace
}  // namespace e2e
