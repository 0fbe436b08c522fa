/*
 * Feeds a ScriptRecorder frames, touches, keys, steps and pauses, then checks the script it leaves
 * on disk. The script is judged both as raw lines and through parseScript, so what is recorded
 * must also be readable by the desktop's own parser. Frames are counted rather than written one by
 * one, and an input that arrives ends the run in progress. For that reason the tests that check a
 * whole script close the recorder's scope first, which also brings out the last run of frames.
 */
#include "platform/common/ScriptRecorder.h"

#include "platform/desktop/Script.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <sstream>

namespace platform::common {
namespace {

using engine::TouchPhase;
using platform::desktop::Command;
using platform::desktop::parseScript;
using Kind = Command::Kind;

struct Recording {
    testsupport::TempDir dir;
    // Built from dir, so it has to stay declared after it. The folder belongs to this struct,
    // which must outlive the recorder it starts.
    std::filesystem::path file = dir.path() / "game.txt";

    // The caller owns the recorder and usually holds it in an inner block, so that its destruction
    // finishes the file before the script is read back.
    std::unique_ptr<ScriptRecorder> start() {
        std::string error;
        auto recorder = ScriptRecorder::create(file, error);
        EXPECT_TRUE(recorder) << error;
        return recorder;
    }

    // The lines written, comments left out.
    std::vector<std::string> lines() const {
        // Opens the file afresh at each call, so it sees what is on disk at that moment, even
        // while a recorder is still writing.
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') out.push_back(line);
        return out;
    }

    std::vector<Command> parsed() const {
        std::ifstream in(file);
        std::string error;
        auto commands = parseScript(in, error);
        EXPECT_TRUE(commands) << error;
        // A script that does not parse fails the test with the parser's reason and yields an empty
        // list, so a size check stops the test before it indexes.
        return commands ? commands->commands : std::vector<Command>{};
    }
};

TEST(ScriptRecorder, InputsComeBeforeTheFramesThatDeliverThem) {
    Recording r;
    {
        auto rec = r.start();
        // Three calls in a row become the single line "frames 3"; the touch that follows ends the
        // run.
        for (int i = 0; i < 3; ++i) rec->frame();
        rec->touch(TouchPhase::Began, {360, 192});
        rec->touch(TouchPhase::Ended, {360, 192});
        rec->frame();
        rec->frame();
        rec->touch(TouchPhase::Began, {10, 20});
        rec->touch(TouchPhase::Moved, {30, 40});
        rec->frame();
        // This lift falls between two single frames, so each keeps its own "frames 1" instead of
        // merging into "frames 2".
        rec->touch(TouchPhase::Ended, {30, 40});
        rec->frame();
    }
    const std::vector<std::string> expected = {"frames 3", "down 360 192", "up 360 192",
                                               "frames 2", "down 10 20",   "move 30 40",
                                               "frames 1", "up 30 40",     "frames 1"};
    EXPECT_EQ(r.lines(), expected);
}

TEST(ScriptRecorder, LinesAreOnDiskAsSoonAsTheInputHappens) {
    Recording r;
    auto rec = r.start();
    rec->frame();
    rec->touch(TouchPhase::Began, {1, 2});
    // The recorder is still alive here, so the touch alone must have pushed out both the pending
    // frame count and its own line.
    const std::vector<std::string> expected = {"frames 1", "down 1 2"};
    EXPECT_EQ(r.lines(), expected) << "a run that dies now keeps what it played";
}

TEST(ScriptRecorder, CoordinatesReadBackToTheSameFloats) {
    // The values strain decimal text: thirds have no finite expansion, 799.99994 and 479.99997 are
    // the floats just below 800 and 480, and 1e-5 is small enough that fixed decimals could lose
    // it.
    const engine::Vec2 kPoints[] = {
        {123.456789f, 0.1f}, {1.0f / 3, 2.0f / 3}, {799.99994f, 479.99997f}, {-2.5f, 1e-5f}, {0, 480}};
    Recording r;
    {
        auto rec = r.start();
        // No touch goes down first and no frame runs between the moves, so the script holds
        // exactly one command per point, in the same order.
        for (engine::Vec2 p : kPoints) rec->touch(TouchPhase::Moved, p);
    }
    const std::vector<Command> commands = r.parsed();
    ASSERT_EQ(commands.size(), std::size(kPoints));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].kind, Kind::Move);
        // Comparing bits demands the very same float, where a tolerance would hide a lost last
        // digit.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(commands[i].a.x), std::bit_cast<std::uint32_t>(kPoints[i].x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(commands[i].a.y), std::bit_cast<std::uint32_t>(kPoints[i].y));
    }
}

TEST(ScriptRecorder, KeyBackTakesTheFrameAfterItAsItsOwn) {
    Recording r;
    {
        auto rec = r.start();
        rec->frame();
        rec->key(engine::KeyCode::Back);
        rec->frame();  // the frame that delivers the key: the script's `key back` runs it
        rec->frame();
        rec->frame();
    }
    // Four frames ran but the lines count three: one before the key, two after it, and the one in
    // between belongs to "key back". Writing it as well would make the replay one frame longer
    // than the play.
    const std::vector<std::string> expected = {"frames 1", "key back", "frames 2"};
    EXPECT_EQ(r.lines(), expected);
    const std::vector<Command> commands = r.parsed();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].kind, Kind::Key);
    // For a key command, count carries the key's code, not a number of frames.
    EXPECT_EQ(commands[1].count, 6);
}

TEST(ScriptRecorder, KeyBackWhileStoppedOwesNoFrame) {
    Recording r;
    {
        auto rec = r.start();
        rec->background();
        rec->key(engine::KeyCode::Back);  // no frame runs while stopped, in the window or in the replay
        rec->foreground();
        // Were the key still owed a frame, this one would be swallowed and the last line would be
        // missing.
        rec->frame();
    }
    const std::vector<std::string> expected = {"background", "key back", "foreground", "frames 1"};
    EXPECT_EQ(r.lines(), expected);
}

TEST(ScriptRecorder, WholeRecordingIsAValidHeadlessScript) {
    Recording r;
    {
        auto rec = r.start();
        for (int i = 0; i < 270; ++i) rec->frame();
        rec->touch(TouchPhase::Began, {359.5f, 191.25f});
        rec->touch(TouchPhase::Ended, {359.5f, 191.25f});
        rec->frame();
        rec->background();
        rec->foreground();
        rec->key(engine::KeyCode::Back);
        rec->frame();
    }
    const std::vector<Command> commands = r.parsed();
    std::vector<Kind> kinds;
    for (const Command& c : commands) kinds.push_back(c.kind);
    // The frame after the key leaves no entry, because the key takes it; the list therefore ends
    // with Key and not with Frames.
    const std::vector<Kind> expected = {Kind::Frames,     Kind::Down,       Kind::Up, Kind::Frames,
                                        Kind::Background, Kind::Foreground, Kind::Key};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(commands[0].count, 270);
}

TEST(ScriptRecorder, KeysAreWrittenByNameAndStepsWithTheirPointAndEachRunsItsFrame) {
    using engine::KeyCode;
    Recording r;
    {
        auto rec = r.start();
        rec->frame();
        for (KeyCode k :
             {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Backspace, KeyCode::Enter,
              KeyCode::Space, KeyCode::A, engine::letterKey('Q'), KeyCode::Back}) {
            rec->key(k);
            rec->frame();
        }
        // A step owns the frame after it just as a key does, so the two frames that follow leave
        // only "frames 1".
        rec->step({320.5f, 96}, -1);
        rec->frame();
        rec->frame();
    }
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"frames 1", "key left", "key right", "key up", "key down",
                                                   "key backspace", "key enter", "key space", "key a",
                                                   "key q", "key back", "step 320.5 96 -1", "frames 1"}));
    const std::vector<Command> commands = r.parsed();
    // One run of frames, ten keys, one step and the last run make 13. Index 8 is "key a" and index
    // 11 is the step.
    ASSERT_EQ(commands.size(), 13u);
    EXPECT_EQ(commands[8].count, int(engine::letterKey('A')));
    EXPECT_EQ(commands[11].kind, Kind::Step);
    // A step keeps its signed amount in count, so the minus sign has to survive the trip through
    // text.
    EXPECT_EQ(commands[11].count, -1);
}

TEST(ScriptRecorder, UnwritableFileIsAOneLineReason) {
    testsupport::TempDir dir;
    std::string error;
    const auto file = dir.path() / "no such folder" / "game.txt";
    // The parent folder does not exist and is not created, so opening fails. The reason must name
    // the path and hold no newline, which lets a caller print it as one line.
    EXPECT_FALSE(ScriptRecorder::create(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::common
