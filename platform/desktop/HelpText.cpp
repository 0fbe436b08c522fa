#include "platform/desktop/HelpText.h"

namespace desktop {

std::string helpFooter() {
    // Each heading ends in a colon; each row is an indented term, two or more spaces and its text.
    return std::string(R"(Files:
  progress              store.json in --data-dir: $XDG_DATA_HOME/riddle when XDG_DATA_HOME is set, else ~/.local/share/riddle
  assets                the art installed with the program ()") +
           RIDDLE_DATA_FROM_BIN + R"( beside it), unless --assets names another folder

Controls:
  mouse or finger       a click or tap on a wheel turns it to the next letter; on an opened door it moves on
  Escape                back (the previous screen; on the main menu, quit)
  F11                   fullscreen on and off
)";
}

}  // namespace desktop
