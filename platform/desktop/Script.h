#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

// One command of a headless script.
struct Command {
    enum class Kind : std::uint8_t {
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Swipe,
        Key,
        Step,
        Background,
        Foreground,
        Sound,
        Dump,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int count = 0;   // frames; key code; steps; screenshot: its file's index in Script::files
    engine::Vec2 a;  // touch or step point; swipe start
    engine::Vec2 b;  // swipe end
};

// A script's commands, kept small (a long script is mostly short lines), and the names of
// its screenshots apart from them.
struct Script {
    std::vector<Command> commands;
    std::vector<std::string> files;

    const std::string& fileOf(const Command& screenshot) const {
        return files.at(std::size_t(screenshot.count));
    }
    auto begin() const { return commands.begin(); }
    auto end() const { return commands.end(); }
    std::size_t size() const { return commands.size(); }
    const Command& operator[](std::size_t i) const { return commands[i]; }
};

// Bounds on what a script may be, so a stream without end (/dev/zero) or a giant line is
// refused before it is held: a line, comments included, and the whole script.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Reads a whole script; on the first malformed line, a line over the length cap or a script
// over the size cap, returns nothing and sets `error` to one line naming the line number, why,
// and at most the first 80 characters of the line. Parsing holds the script's text once and
// its commands, at most a few times the script's size.
std::optional<Script> parseScript(std::istream& in, std::string& error);

}  // namespace platform::desktop
