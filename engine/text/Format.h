#pragma once

#include <string>

namespace engine {

// printf-style formatting into a string, for the "%c" and "%i" texts of labels.
[[gnu::format(printf, 1, 2)]] std::string stringFormat(const char* format, ...);

}  // namespace engine
