#include "platform/desktop/Script.h"

#include <gtest/gtest.h>
#include <sstream>

using desktop::Command;
using desktop::parseScript;

namespace {

std::optional<std::vector<Command>> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parseScript(in, error);
}

TEST(Script, ReadsEveryCommand) {
    std::string error;
    const auto commands = parse(
        "# a comment\n\nframes 3\nwait 2.5\nwait 0.1\ndown 1 2\nmove 3.5 4\nup 5 6\ntap 360 192  # play\n"
        "swipe 600 240 400 240\nkey back\nkey 7\nbackground\nforeground\ndump\nscreenshot /tmp/x.png\nquit\n",
        error);
    ASSERT_TRUE(commands) << error;
    using K = Command::Kind;
    std::vector<K> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Frames, K::Frames, K::Frames, K::Down, K::Move, K::Up, K::Tap, K::Swipe, K::Key,
                                     K::Key, K::Background, K::Foreground, K::Dump, K::Screenshot, K::Quit}));
    EXPECT_EQ((*commands)[0].count, 3);
    EXPECT_EQ((*commands)[1].count, 150);
    EXPECT_EQ((*commands)[2].count, 6);
    EXPECT_FLOAT_EQ((*commands)[4].a.x, 3.5f);
    EXPECT_EQ((*commands)[7].b.x, 400);
    EXPECT_EQ((*commands)[8].count, 6);
    EXPECT_EQ((*commands)[9].count, 7);
    EXPECT_EQ((*commands)[13].file, "/tmp/x.png");
    EXPECT_EQ((*commands)[6].line, 9);
}

TEST(Script, MalformedLineIsNamedByItsNumber) {
    const struct { const char* text; const char* line; } cases[] = {
        {"frames 1\njump 3\n", "line 2"},      {"tap 1\n", "line 1"},          {"frames -1\n", "line 1"},
        {"frames 1.5\n", "line 1"},            {"tap 1 2 3\n", "line 1"},      {"key\n", "line 1"},
        {"\n\nwait soon\n", "line 3"},         {"move x y\n", "line 1"},       {"screenshot\n", "line 1"},
        {"tap nan 4\n", "line 1"},             {"key backk\n", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST(Script, AnErrorShowsControlCharactersOfTheLineAsEscapes) {
    const struct { const char* text; const char* shown; } cases[] = {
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
        for (const unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
    }
}

}  // namespace
