#pragma once

#include "engine/input/Event.h"

#include <optional>
#include <string_view>

// The controls every host with a keyboard, a mouse or a gamepad gives the player, in one
// place, so the window and the page cannot drift apart: each host reads its own events and
// asks here what they mean to the game.
namespace platform::common {

// The game key of a key named `name`, as SDL (SDL_GetKeyName) or the browser
// (KeyboardEvent.key) names it: Escape is back, the arrows move and turn, a letter in either
// case turns a wheel to it, Backspace, Enter and Space; nothing for any other key.
std::optional<engine::KeyCode> keyNamed(std::string_view name);

// Whether a key pressed with these modifiers is the desktop's or the browser's shortcut
// rather than the game's (Alt, Control, Command); Shift is not, so capitals play too.
constexpr bool isShortcut(bool alt, bool control, bool command) { return alt || control || command; }

// The step of one notch of the mouse wheel: rolling towards the player (down) steps
// forward, as a tap does, and away steps back; 0 for a sideways roll. `down` is the roll's
// downward amount in whatever unit the host has.
constexpr int wheelStep(double down) { return down > 0 ? +1 : (down < 0 ? -1 : 0); }
// The right mouse button steps back.
inline constexpr int kRightButtonStep = -1;

// A gamepad's buttons in the layout both SDL's game controller and the browser's standard
// gamepad use (A at the bottom of the face, B at its right).
enum class PadButton { A, B, Start, Up, Down, Left, Right };

// What a press of `button` is to the game: the D-pad moves and turns as the arrows do, A and
// Start are Enter, B goes back.
engine::KeyCode padKey(PadButton button);

// The left stick as a D-pad: a push past kPushed towards one side is one press of that
// direction, and the next counts only after the stick came back under kReleased, so a stick
// held out or wobbling at the edge gives one press, not a stream.
class StickAsDpad {
public:
    static constexpr float kPushed = 0.6f;
    static constexpr float kReleased = 0.3f;

    // The stick's position, each axis from -1 to 1 with y down as both hosts report it; the
    // direction it was pushed to, once per push.
    std::optional<PadButton> moved(float x, float y);

private:
    bool out_ = false;
};

}  // namespace platform::common
