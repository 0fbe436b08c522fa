#pragma once

namespace engine {

// Key codes the engine delivers. Back is the phone's back key and Escape on a desktop; the
// others are the desktop keyboard's play keys, the letters A to Z running on from A.
enum class KeyCode : int {
    Back = 6,
    Left = 100,
    Right = 101,
    Up = 102,
    Down = 103,
    Backspace = 104,
    Enter = 105,
    Space = 106,
    A = 110,
    Z = A + 25,
};

// Whether `code` is one of the letters A to Z.
constexpr bool isLetterKey(KeyCode code) { return code >= KeyCode::A && code <= KeyCode::Z; }
// The upper-case letter of a letter key.
constexpr char letterOf(KeyCode code) { return char('A' + (int(code) - int(KeyCode::A))); }
// The key of upper-case letter `c` (A to Z).
constexpr KeyCode letterKey(char c) { return KeyCode(int(KeyCode::A) + (c - 'A')); }

// What an input callback is told about the event beside its touch, key or step.
class Event {
public:
    enum class Kind { Touch, Keyboard, Step };
    explicit Event(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace engine
