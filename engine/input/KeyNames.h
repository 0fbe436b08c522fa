#pragma once

#include "engine/input/Event.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key named `name` as scripts and recordings write it: "back" (or "escape"),
// "backspace", "enter", "space", "left", "right", "up", "down", or a letter "a" to "z" in
// either case; nothing for any other word.
std::optional<KeyCode> keyCodeNamed(std::string_view name);

// The name keyCodeNamed reads back as `code`; the number for a key with no name.
std::string keyName(KeyCode code);

}  // namespace engine
