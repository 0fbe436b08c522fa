/*
 * Feeds script text to parseScript() and checks the commands it returns or the error it writes.
 * Good scripts are checked for kind, count, point and line number of their commands, and bad ones
 * for the reason, the line named and the form of the quoted text. Size caps are tried with huge
 * strings and with a stream that never ends, so that neither memory nor the error message can grow
 * with the input.
 */
#include "platform/desktop/Script.h"

#include "engine/input/Event.h"

#include <gtest/gtest.h>
#include <sstream>

using platform::desktop::Command;
using platform::desktop::parseScript;

namespace {

// Wraps the text in a stream for parseScript(). An empty result means the script was refused, and
// `error` then says why.
std::optional<platform::desktop::Script> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parseScript(in, error);
}

// Endless zero bytes, as /dev/zero gives, counting what is taken from it.
class EndlessZeros final : public std::streambuf {
public:
    std::size_t taken = 0;

protected:
    // The stream calls this whenever its buffer is used up. It offers the same 4096 zeros again
    // and returns the first of them, which is 0 and not the end-of-file value, so only the reader
    // can stop.
    int_type underflow() override {
        setg(zeros_, zeros_, zeros_ + sizeof zeros_);
        taken += sizeof zeros_;
        return 0;
    }

private:
    char zeros_[4096] = {};
};

TEST(Script, ALineOrAScriptOverItsCapIsRefusedQuotingEightyCharactersAtMost) {
    // Shorter than the line cap of 65536, so a line holding it gets past the cap and fails on the
    // word itself.
    const std::string longWord(60000, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::string says;
    };
    // A comment counts towards the line cap like any other text: the second case has 2 + 65536
    // bytes on its line.
    const Case cases[] = {
        {"lineOverTheCap",
         "frames 1\n" + std::string(platform::desktop::kMaxScriptLineBytes + 1, 'y') + "\nframes 2\n",
         "script line 2: longer than 65536 bytes: '" + std::string(80, 'y') + "...'"},
        {"commentOverTheCap", "# " + std::string(platform::desktop::kMaxScriptLineBytes, 'c'),
         "script line 1: longer than"},
        {"scriptOverTheCap",
         [] {
             // Each line is short and valid, 9 bytes with its newline, so only the cap on the
             // whole script can refuse this text.
             std::string text;
             while (text.size() <= platform::desktop::kMaxScriptBytes) text += "frames 1\n";
             return text;
         }(),
         "the script is longer than 16777216 bytes"},
        {"giantWordOfABadLine", "tap " + longWord + " 3\n",
         "'" + std::string(80, 'x') + "...' is not a number"},
        {"giantUnknownCommand", longWord + "\n", "unknown command '" + std::string(80, 'x') + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 400);
        EXPECT_LT(error.size(), 300u);
    }
    std::string error;
    // The part up to and including # is 11 characters, so the line is 11 + 65525 = 65536 bytes,
    // exactly the cap. The newline is not counted.
    const auto justWithin =
        parse("frames 1  #" + std::string(platform::desktop::kMaxScriptLineBytes - 11, 'c') + "\n", error);
    ASSERT_TRUE(justWithin) << error.substr(0, 200);
    EXPECT_EQ(justWithin->size(), 1u);
}

TEST(Script, AStreamWithoutEndIsCutOffAtTheLineCap) {
    EndlessZeros zeros;
    std::istream in(&zeros);
    std::string error;
    EXPECT_FALSE(parseScript(in, error));
    // Finding the text at position 0 with rfind() tests that the error starts with it.
    EXPECT_EQ(error.rfind("script line 1: longer than 65536 bytes: '\\x00\\x00", 0), 0u)
        << error.substr(0, 200);
    // At most 31 blocks of 4096 may be taken, so the cap has to act while the line is being read,
    // not after it is complete.
    EXPECT_LT(zeros.taken, 2 * platform::desktop::kMaxScriptLineBytes);
}

TEST(Script, ReadsEveryCommand) {
    std::string error;
    const auto commands = parse(
        "# a comment\n\nframes 3\nwait 2.5\nwait 0.1\ndown 1 2\nmove 3.5 4\nup 5 6\ntap 360 192  # play\n"
        "swipe 600 240 400 240\nkey back\nkey 7\nbackground\nforeground\nsound\ndump\nscreenshot "
        "/tmp/x.png\nquit\n",
        error);
    ASSERT_TRUE(commands) << error;
    using K = Command::Kind;
    std::vector<K> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Frames, K::Frames, K::Frames, K::Down, K::Move, K::Up, K::Tap,
                                     K::Swipe, K::Key, K::Key, K::Background, K::Foreground, K::Sound,
                                     K::Dump, K::Screenshot, K::Quit}));
    EXPECT_EQ((*commands)[0].count, 3);
    // Waits are given in seconds and stored as frames at 60 a second: 2.5 becomes 150, and 0.1
    // below becomes 6.
    EXPECT_EQ((*commands)[1].count, 150);
    EXPECT_EQ((*commands)[2].count, 6);
    EXPECT_FLOAT_EQ((*commands)[4].a.x, 3.5f);
    EXPECT_EQ((*commands)[7].b.x, 400);
    EXPECT_EQ((*commands)[8].count, 6);
    EXPECT_EQ((*commands)[9].count, 7);
    EXPECT_EQ(commands->fileOf((*commands)[13]), "/tmp/x.png");
    EXPECT_EQ((*commands)[6].line, 9);
}

TEST(Script, MalformedLineIsNamedByItsNumber) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"frames 1\njump 3\n", "line 2"}, {"tap 1\n", "line 1"},     {"frames -1\n", "line 1"},
        {"frames 1.5\n", "line 1"},       {"tap 1 2 3\n", "line 1"}, {"key\n", "line 1"},
        {"\n\nwait soon\n", "line 3"},    {"move x y\n", "line 1"},  {"screenshot\n", "line 1"},
        {"tap nan 4\n", "line 1"},        {"key backk\n", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

// Control bytes and bytes outside ASCII are written as \x and two hex digits. A backslash in the
// script is doubled, so it cannot be mistaken for the start of such an escape.
TEST(Script, AnErrorShowsControlCharactersOfTheLineAsEscapes) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"tap 1\x1b[31m 2\n", "'tap 1\\x1b[31m 2'"},
        {"frames 5\r\rjump\n", "'frames 5\\x0d\\x0djump'"},
        {"\x07key\tx\n", "'\\x07key\\x09x'"},
        {"say \xc3\xa9\x7f \\n\n", "'say \\xc3\\xa9\\x7f \\\\n'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // Covers the entire message and not just the quoted part: only 0x20 to 0x7e may appear,
        // which rules out a newline too.
        for (const unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
    }
}

}  // namespace

namespace {

// A single letter names its key in either case. A number is taken as the key code itself, so 6 is
// the same as back, and 0 is accepted.
TEST(Script, KeysAreReadByNameOrNumber) {
    using engine::KeyCode;
    const struct {
        const char* line;
        KeyCode code;
    } cases[] = {
        {"key back", KeyCode::Back},           {"key escape", KeyCode::Back}, {"key 6", KeyCode::Back},
        {"key backspace", KeyCode::Backspace}, {"key enter", KeyCode::Enter}, {"key space", KeyCode::Space},
        {"key left", KeyCode::Left},           {"key right", KeyCode::Right}, {"key up", KeyCode::Up},
        {"key down", KeyCode::Down},           {"key a", KeyCode::A},         {"key Z", KeyCode::Z},
        {"key q", engine::letterKey('Q')},     {"key 0", KeyCode(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto commands = parse(std::string(c.line) + "\n", error);
        ASSERT_TRUE(commands) << error;
        ASSERT_EQ(commands->size(), 1u);
        EXPECT_EQ((*commands)[0].kind, Command::Kind::Key);
        EXPECT_EQ((*commands)[0].count, int(c.code));
    }
}

TEST(Script, AStepHasAPointAndAWholeNonZeroCount) {
    std::string error;
    const auto commands = parse("step 320 96 1\nstep 370.5 96 -1\n", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].kind, Command::Kind::Step);
    EXPECT_EQ((*commands)[0].count, 1);
    EXPECT_FLOAT_EQ((*commands)[1].a.x, 370.5f);
    // The sign gives the direction and must survive parsing; a count of 0 or 0.5 is refused as out
    // of range in the next test.
    EXPECT_EQ((*commands)[1].count, -1);
}

// Tells apart words that are no number at all, such as x or nan, from numbers the command cannot
// take, such as -1 or 1.5 frames. Surplus words are errors too, even after a complete command.
TEST(Script, AnErrorSaysWhyTheLineCannotBeRead) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"jump 3\n", "unknown command 'jump'"},
        {"tap 1\n", "missing number"},
        {"key\n", "missing key name"},
        {"screenshot\n", "missing file name"},
        {"move x y\n", "'x' is not a number"},
        {"tap nan 4\n", "'nan' is not a number"},
        {"frames -1\n", "number out of range"},
        {"frames 1.5\n", "number out of range"},
        {"wait -2\n", "number out of range"},
        {"tap 1e12 4\n", "number out of range"},
        {"key -3\n", "number out of range"},
        {"step 1 2 0\n", "number out of range"},
        {"step 1 2 0.5\n", "number out of range"},
        {"key sideways\n", "unknown key 'sideways'"},
        {"key ab\n", "unknown key 'ab'"},
        {"tap 1 2 3\n", "unexpected '3'"},
        {"dump now\n", "unexpected 'now'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
