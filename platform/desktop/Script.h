#pragma once

#include "engine/core/Geometry.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

// One command of a headless script.
struct Command {
    enum class Kind {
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
        Dump,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int count = 0;     // frames; key code; steps
    engine::Vec2 a;    // touch or step point; swipe start
    engine::Vec2 b;    // swipe end
    std::string file;  // screenshot
};

// Reads a whole script; on the first malformed line returns nothing and sets `error` to a
// message naming its line number and why it cannot be read.
std::optional<std::vector<Command>> parseScript(std::istream& in, std::string& error);

}  // namespace platform::desktop
