/*
 * Turns key names, gamepad buttons and stick positions into the game's input. Names go through a
 * table and buttons through a switch, neither keeping state; the stick alone remembers something
 * between calls, whether it is already pushed out. Its result is a PadButton, which padKey can
 * turn into a key as it does a real button.
 */
#include "platform/common/Controls.h"

#include <cmath>

namespace platform::common {
namespace {

struct NamedKey {
    std::string_view name;
    engine::KeyCode code;
};

// SDL's names first, then the browser's where they differ.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", engine::KeyCode::Back},
    {"AC Back", engine::KeyCode::Back},
    {"Left", engine::KeyCode::Left},
    {"ArrowLeft", engine::KeyCode::Left},
    {"Right", engine::KeyCode::Right},
    {"ArrowRight", engine::KeyCode::Right},
    {"Up", engine::KeyCode::Up},
    {"ArrowUp", engine::KeyCode::Up},
    {"Down", engine::KeyCode::Down},
    {"ArrowDown", engine::KeyCode::Down},
    {"Backspace", engine::KeyCode::Backspace},
    {"Return", engine::KeyCode::Enter},
    {"Keypad Enter", engine::KeyCode::Enter},
    {"Enter", engine::KeyCode::Enter},
    {"Space", engine::KeyCode::Space},
    {" ", engine::KeyCode::Space},
};

}  // namespace

std::optional<engine::KeyCode> keyNamed(std::string_view name) {
    // Letters are settled before the table, lower case by its offset: 'c' is 2 past 'a', so it
    // becomes 'C'. Other one-character names, such as " ", fall through to the table.
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return engine::letterKey(c);
        if (c >= 'a' && c <= 'z') return engine::letterKey(char(c - 'a' + 'A'));
    }
    for (const NamedKey& key : kNamedKeys)
        if (key.name == name) return key.code;
    return std::nullopt;
}

engine::KeyCode padKey(PadButton button) {
    switch (button) {
        case PadButton::Up:
            return engine::KeyCode::Up;
        case PadButton::Down:
            return engine::KeyCode::Down;
        case PadButton::Left:
            return engine::KeyCode::Left;
        case PadButton::Right:
            return engine::KeyCode::Right;
        case PadButton::B:
            return engine::KeyCode::Back;
        case PadButton::A:
        case PadButton::Start:
            break;
    }
    return engine::KeyCode::Enter;
}

std::optional<PadButton> StickAsDpad::moved(float x, float y) {
    const float reach = std::fmax(std::fabs(x), std::fabs(y));
    // While out, a stick swung from x = 0.9 straight to -0.9 gives no second press, since its
    // reach never fell under 0.3. The sample that does fall under it only re-arms.
    if (out_) {
        if (reach < kReleased) out_ = false;
        return std::nullopt;
    }
    if (reach < kPushed) return std::nullopt;
    out_ = true;
    // The longer axis wins and a tie goes to the horizontal: (0.7, -0.7) is Right.
    if (std::fabs(x) >= std::fabs(y)) return x > 0 ? PadButton::Right : PadButton::Left;
    return y > 0 ? PadButton::Down : PadButton::Up;
}

}  // namespace platform::common
