#pragma once

#include <string>

namespace platform::desktop {

// The part of `riddle --help` after the flags: where things are kept and how to play. The
// man page is made from the same text, so it names the rules for the defaults, never a path
// of the machine that built it.
std::string helpFooter();

}  // namespace platform::desktop
