#include "tests/e2e/RiddleProgram.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

const fs::path kWasmProgram = RIDDLE_WASM_PROGRAM;
const std::vector<std::string> kNode = {RIDDLE_NODE};

// A run of the whole game: every level solved in order, the scene dumped once each level
// has faded in and once it is solved, a trip to the background, the closing screen, and
// the host methods called.
Script wholeGame() {
    Script s = toMenu();
    s.dump().tap(kMoreButton).tap(kPrivacyButton);
    s.tap(kPlayButton).frames(kFadeFrames).dump();
    s.tap(cellOnScreen(1)).frames(kFadeFrames);
    for (const game::LevelSpec& record : game::kLevels) {
        s.comment("level " + std::to_string(record.number)).dump();
        spell(s, record, record.answer);
        s.frames(2).dump().tap(kDoor).frames(kFadeFrames);
        if (record.number == 32) s.background().frames(5).foreground().frames(5);
    }
    s.dump().frames(30).back().frames(kToMenuFrames).dump().back().frames(2);
    return s;
}

class NodeParity : public RiddleRun {
protected:
    // Runs `script` with the native program or its WebAssembly build over its own data directory.
    Outcome runIn(const std::string& name, const Script& script, bool wasm, bool audio = false) {
        const fs::path dir = scratch.path() / name;
        fs::create_directories(dir);
        script.save(dir / "script.txt");
        std::vector<std::string> args = {
            "--headless",           "--data-dir", (dir / "data").string(),      "--assets",
            assets.root().string(), "--script",   (dir / "script.txt").string()};
        if (audio) args.insert(args.end(), {"--audio", (dir / "mix.wav").string()});
        return runProgram(args, dir, wasm ? kNode : std::vector<std::string>{},
                          wasm ? kWasmProgram : programPath());
    }
    std::string storeOf(const std::string& name) const {
        return readFile(scratch.path() / name / "data" / "store.json");
    }
};

TEST_F(NodeParity, WholeGamePrintsTheSameBytesAndLeavesTheSameStore) {
    ASSERT_TRUE(fs::is_regular_file(kWasmProgram))
        << "no " << kWasmProgram << ": scripts/web.sh --build-only makes it";
    const Script script = wholeGame();
    const Outcome native = runIn("native", script, false);
    const Outcome wasm = runIn("wasm", script, true);
    ASSERT_EQ(native.status, 0) << native.err;
    ASSERT_EQ(wasm.status, 0) << wasm.err;
    EXPECT_EQ(wasm.err, native.err);
    const std::vector<std::string> nativeLines = lines(native.out), wasmLines = lines(wasm.out);
    // Line by line first, so that a difference shows where it starts.
    for (std::size_t i = 0; i < std::min(nativeLines.size(), wasmLines.size()); ++i)
        ASSERT_EQ(wasmLines[i], nativeLines[i]) << "line " << i + 1;
    ASSERT_EQ(wasmLines.size(), nativeLines.size());
    EXPECT_TRUE(wasm.out == native.out) << "the outputs differ in bytes outside the lines";
    EXPECT_EQ(native.named("dump").size(), 2u * 64 + 4);
    EXPECT_EQ(native.named("store").back().value("value", 0), 65);
    EXPECT_EQ(storeOf("wasm"), storeOf("native"));
    EXPECT_FALSE(storeOf("native").empty());
}

// The mix decodes the music and mixes in integers: the same bytes from either build, over the
// menu's music, level 1's clicks, chime and door, and a trip to the background.
TEST_F(NodeParity, TheSoundMixOfARunIsTheSameBytes) {
    ASSERT_TRUE(fs::is_regular_file(kWasmProgram))
        << "no " << kWasmProgram << ": scripts/web.sh --build-only makes it";
    Script script = solveLevel1AndMoveOn();
    script.background().frames(20).foreground().frames(60);
    ASSERT_EQ(runIn("native", script, false, true).status, 0);
    ASSERT_EQ(runIn("wasm", script, true, true).status, 0);
    const std::string native = readFile(scratch.path() / "native" / "mix.wav");
    EXPECT_EQ(native.size(), 44 + std::size_t(script.frame) * 800 * 4);
    EXPECT_TRUE(readFile(scratch.path() / "wasm" / "mix.wav") == native) << "the WAV files differ";
}

TEST_F(NodeParity, BadInputEndsBothBuildsAlike) {
    ASSERT_TRUE(fs::is_regular_file(kWasmProgram))
        << "no " << kWasmProgram << ": scripts/web.sh --build-only makes it";
    struct BadRun {
        const char* name;
        std::vector<std::string> args;
    };
    const fs::path script = scratch.path() / "bad.txt";
    std::ofstream(script) << "frames 3\ntap 10\n";
    const BadRun kRuns[] = {
        {"unknownFlag", {"--headless", "--bogus"}},
        {"malformedScriptLine",
         {"--headless", "--assets", assets.root().string(), "--script", script.string()}},
        {"missingScript",
         {"--headless", "--assets", assets.root().string(), "--script", "/nonexistent/script"}},
        {"assetsWithoutTheGame",
         {"--headless", "--assets", scratch.path().string(), "--script", script.string()}},
    };
    for (const BadRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        const Outcome native = runProgram(run.args, scratch.path());
        const Outcome wasm = runProgram(run.args, scratch.path(), kNode, kWasmProgram);
        EXPECT_EQ(native.status, 2);
        EXPECT_EQ(wasm.status, native.status);
        EXPECT_EQ(wasm.out, native.out);
        EXPECT_EQ(wasm.err, native.err);
    }
}

}  // namespace
}  // namespace e2e
