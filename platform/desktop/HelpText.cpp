/*
 * Builds the help text that follows the flags as one string, with the installed assets' place,
 * taken from `RIDDLE_DATA_FROM_BIN`, set into the middle.
 */
#include "platform/desktop/HelpText.h"

namespace platform::desktop {

// The raw literals print their line breaks and spaces just as typed, so the columns must be lined
// up here by hand. The first literal ends in an open bracket that the second one closes after
// "beside it". Wrapping the first in `std::string` makes each `+` join text, which two plain
// literals could not do.
std::string helpFooter() {
    // Each heading ends in a colon; each row is an indented term, two or more spaces and its text.
    return std::string(R"(Files:
  progress              store.json in --data-dir: $XDG_DATA_HOME/riddle when XDG_DATA_HOME is set, else ~/.local/share/riddle
  assets                the art installed with the program ()") +
           RIDDLE_DATA_FROM_BIN + R"( beside it), unless --assets names another folder

Controls:
  mouse or finger       a click or tap on a wheel turns it to the next letter; on an opened door it moves on
  mouse wheel           over a wheel, down turns it to the next letter and up back; on the level select, turns the pages
  right button          over a wheel, turns it back one letter
  Left, Right           on a level, move the highlight from wheel to wheel; on the level select, turn the pages
  Up, Down              turn the highlighted wheel to the next letter, or back one
  A to Z                turn the highlighted wheel straight to that letter and move on to the next wheel
  Backspace             move the highlight back one wheel
  Enter, Space          on a solved level, move on; Enter on the level select opens the page's highest open level
  Escape                back (the previous screen; on the main menu, quit)
  F11, Alt+Enter        fullscreen on and off

Exit status:
  0                     the game ran and closed
  2                     refused, with one line on standard error saying why: a bad flag, asset, script or data directory
  other                 a fault (a crash, or a system library ending the program)
)";
}

}  // namespace platform::desktop
