/*
 * Translates between key codes and their names in both directions, with one table for the named
 * keys and arithmetic for the letters.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 8> kNamed{{
    {"back", KeyCode::Back},
    {"backspace", KeyCode::Backspace},
    {"enter", KeyCode::Enter},
    {"space", KeyCode::Space},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
}};

}  // namespace

std::optional<KeyCode> keyCodeNamed(std::string_view name) {
    // Kept out of the table, so keyName() writes Back as "back" only.
    if (name == "escape") return KeyCode::Back;
    for (const auto& [word, code] : kNamed)
        if (word == name) return code;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return letterKey(char(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return letterKey(c);
    }
    return std::nullopt;
}

std::string keyName(KeyCode code) {
    for (const auto& [word, named] : kNamed)
        if (named == code) return std::string(word);
    if (isLetterKey(code)) return std::string(1, char(letterOf(code) - 'A' + 'a'));
    // Code 7, for one, gives "7", which keyCodeNamed() does not read back.
    return std::to_string(int(code));
}

}  // namespace engine
