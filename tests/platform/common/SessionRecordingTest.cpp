/*
 * Runs a SessionRecording beside a HostSession and checks both what the session receives and what
 * the script file holds. Input given to the recording is held until beforeStep, which writes it to
 * the script and queues it on the session together, so that a replay meets it at the same step.
 * The order of calls is create, begin, then beforeStep with input and pauses in between, and
 * finally finish. The file is read back as raw text, as command lines or through the script
 * parser.
 */
#include "platform/common/SessionRecording.h"

#include "engine/host/HostSession.h"
#include "platform/desktop/Script.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace platform::common {
namespace {

namespace fs = std::filesystem;
using engine::KeyCode;
using engine::TouchPhase;
using Kind = platform::desktop::Command::Kind;

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened reads as
// an empty string.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A recording into a folder of its own, of a session with no game (input only queues).
struct Recorded {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "session.script";
    // The same folder as the script's, so a test can put a store.json beside the script and see
    // that it is left alone.
    fs::path dataDir = dir.path();
    engine::HostSession session{engine::EngineConfig{}};
    // Declared after the session, so it is destroyed before it.
    std::unique_ptr<SessionRecording> recording;

    // Creating only settles that the file may be used; begin is what first puts text on disk.
    Recorded() {
        std::string error;
        recording = SessionRecording::create(file, error);
        EXPECT_TRUE(recording) << error;
    }

    void begin() {
        std::string error;
        // The screen size given here comes back in the heading, as the --screen value of the
        // replay command.
        EXPECT_TRUE(recording->begin(session, {2400, 1080}, dataDir, error)) << error;
    }

    // The script on disk as the headless runner reads it.
    std::vector<Kind> kinds() const {
        std::istringstream in(read(file));
        std::string error;
        const auto script = platform::desktop::parseScript(in, error);
        EXPECT_TRUE(script) << error;
        std::vector<Kind> out;
        if (script)
            for (const auto& c : *script) out.push_back(c.kind);
        return out;
    }

    // Keeps the coordinates that kinds() drops. Comment lines are left out, so remarks in the
    // script have to be looked for in the raw text.
    std::vector<std::string> commandLines() const {
        std::istringstream in(read(file));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') out.push_back(line);
        return out;
    }

    // Passes no session, which suits the tests that have no input still held when they end.
    void finish() {
        std::string error;
        EXPECT_TRUE(recording->finish(nullptr, error)) << error;
    }
};

TEST(SessionRecording, RefusesAFileItCouldNotWriteOrThatIsTheStoresWithOneLine) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    std::ofstream(dir.path() / "plain.txt") << "x";
    // The reasons depend on what is really on disk, hence the folder and the plain file made
    // above. A path leading through a plain file gets the same reason as one through a missing
    // folder. The two store names are refused by name alone, since neither file exists, and a path
    // ending in ".." has no file name to write to.
    const struct {
        fs::path file;
        std::string why;
    } kCases[] = {
        {dir.path() / "no such folder" / "x.script", "is not a directory"},
        {dir.path() / "plain.txt" / "x.script", "is not a directory"},
        {dir.path() / "folder", "is a directory"},
        {dir.path() / "store.json", "named as the progress file is"},
        {dir.path() / "store.json.corrupt", "named as the progress file is"},
        {dir.path() / "folder" / "..", "names no file"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(SessionRecording::create(c.file, error));
        EXPECT_NE(error.find("cannot record to " + c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A refusal must also leave the disk as it was: the plain file keeps its text and no store
    // file appears.
    EXPECT_EQ(read(dir.path() / "plain.txt"), "x");
    EXPECT_FALSE(fs::exists(dir.path() / "store.json"));
}

TEST(SessionRecording, TheStartIsOnDiskWithTheScreenAndTheStoreWhichItLeavesAlone) {
    Recorded r;
    const std::string store = "{\n  \"BestLevel\": 5\n}\n";
    std::ofstream(r.dataDir / "store.json") << store;
    EXPECT_FALSE(fs::exists(r.file)) << "nothing is written before the game starts";
    r.begin();
    const std::string heading = read(r.file);
    EXPECT_NE(heading.find("riddle --headless --screen 2400x1080 --script FILE"), std::string::npos)
        << heading;
    // The store is quoted inside a comment line, so each newline turns into a space: a newline and
    // two spaces of indent give the three spaces after the brace. A newline left in would let the
    // rest be read as commands.
    EXPECT_NE(heading.find("store.json at the start: {   \"BestLevel\": 5 }"), std::string::npos) << heading;
    // The heading is made of comments alone, so the parser accepts the file and finds no command
    // in it.
    EXPECT_EQ(r.kinds(), std::vector<Kind>{});
    r.finish();
    EXPECT_EQ(read(r.dataDir / "store.json"), store);
}

// Input waits for the step that delivers it and is written just before it; a key's line runs
// its step, so what came after the key in the same step goes to the next.
TEST(SessionRecording, InputIsWrittenBeforeTheStepThatDeliversItAndAKeyEndsItsStep) {
    Recorded r;
    r.begin();
    // Nothing is held yet, so this step is written as the "frames 1" at the top of the script.
    r.recording->beforeStep(r.session);
    r.recording->touch(TouchPhase::Began, 5, {10, 20});
    r.recording->touch(TouchPhase::Moved, 5, {-30.5f, 40});
    r.recording->key(KeyCode::Back);
    r.recording->touch(TouchPhase::Ended, 5, {-30.5f, 40});
    EXPECT_TRUE(r.recording->holdsInput());
    // Nothing here steps the session, so input once queued stays queued, and isSettled tells
    // whether the recording has handed any over.
    EXPECT_TRUE(r.session.director().isSettled()) << "nothing reaches the game between steps";
    // Writes and queues down, move and key, then stops: the line "key back" runs a step by itself,
    // so a lift written after it could not belong to that same step.
    r.recording->beforeStep(r.session);
    EXPECT_FALSE(r.session.director().isSettled()) << "the step's input is queued for it";
    EXPECT_TRUE(r.recording->holdsInput()) << "the touch after the key waits";
    // This step delivers the lift and the next one is empty; together they make the closing
    // "frames 2".
    r.recording->beforeStep(r.session);
    r.recording->beforeStep(r.session);
    EXPECT_FALSE(r.recording->holdsInput());
    r.finish();
    const std::vector<std::string> expected = {"frames 1", "down 10 20",  "move -30.5 40",
                                               "key back", "up -30.5 40", "frames 2"};
    EXPECT_EQ(r.commandLines(), expected);
}

TEST(SessionRecording, ASecondFingerIsNeitherGivenToTheGameNorWritten) {
    Recorded r;
    r.begin();
    r.recording->touch(TouchPhase::Began, 1, {100, 100});
    // Pointer 1 is still down, so this press, its move and its lift are all dropped. Were the lift
    // let through, it would end the first finger's touch.
    r.recording->touch(TouchPhase::Began, 2, {360, 192});
    r.recording->touch(TouchPhase::Moved, 2, {370, 192});
    r.recording->touch(TouchPhase::Ended, 2, {370, 192});
    r.recording->touch(TouchPhase::Ended, 1, {110, 100});
    // Lifted, the first makes room: the next finger down is followed, whatever its id.
    r.recording->touch(TouchPhase::Began, 2, {50, 60});
    // One step delivers everything held so far, which is why three touch lines are followed by a
    // single "frames 1".
    r.recording->beforeStep(r.session);
    r.finish();
    const std::vector<std::string> expected = {"down 100 100", "up 110 100", "down 50 60", "frames 1"};
    EXPECT_EQ(r.commandLines(), expected);
    // The remark is a comment in the script, so it shows only in the raw text and changes nothing
    // in a replay.
    EXPECT_NE(read(r.file).find("# a second finger (pointer 2) is not given to the game"), std::string::npos);
}

// An app killed in the background (where a phone kills it) leaves the script up to the pause:
// whole lines a replay reads, and no temporary beside it.
TEST(SessionRecording, ThePauseWritesAUsablePrefixAndTheEndTheWhole) {
    Recorded r;
    r.begin();
    for (int i = 0; i < 30; ++i) r.recording->beforeStep(r.session);
    r.recording->touch(TouchPhase::Began, 0, {1, 2});
    r.recording->beforeStep(r.session);
    r.recording->background();
    // Read while the recording is still going: the 30 steps are one Frames entry, and the pause
    // itself brings the file up to date.
    EXPECT_EQ(r.kinds(), (std::vector<Kind>{Kind::Frames, Kind::Down, Kind::Frames, Kind::Background}));
    EXPECT_NE(read(r.file).find("# The recording goes on past here"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(r.dir.path())) names.push_back(entry.path().filename());
    // The script is alone in its folder, which is what shows that no temporary stayed behind. With
    // one entry, the unspecified order of directory iteration does not matter.
    EXPECT_EQ(names, std::vector<std::string>{"session.script"});

    // Held through the pause, a touch goes to the first step back.
    r.recording->touch(TouchPhase::Ended, 0, {1, 2});
    r.recording->foreground();
    r.recording->beforeStep(r.session);
    r.finish();
    // The lift came in before foreground was called but is written after Foreground, next to the
    // step that delivers it.
    EXPECT_EQ(r.kinds(), (std::vector<Kind>{Kind::Frames, Kind::Down, Kind::Frames, Kind::Background,
                                            Kind::Foreground, Kind::Up, Kind::Frames}));
    const std::string whole = read(r.file);
    // 28 is the length of this closing line with its newline, so the check covers the very last
    // bytes of the file.
    EXPECT_EQ(whole.substr(whole.size() - 28), "# The end of the recording.\n");
}

TEST(SessionRecording, InputHeldAtTheEndGoesToTheGameUnwritten) {
    Recorded r;
    r.begin();
    r.recording->beforeStep(r.session);
    r.recording->key(KeyCode::Back);
    std::string error;
    // Given a session, finish hands it the held key but writes no line for it, since no recorded
    // step delivers it. The script therefore stays at "frames 1".
    ASSERT_TRUE(r.recording->finish(&r.session, error)) << error;
    EXPECT_FALSE(r.session.director().isSettled()) << "the key still reaches the game";
    EXPECT_EQ(r.commandLines(), std::vector<std::string>{"frames 1"});
}

}  // namespace
}  // namespace platform::common
