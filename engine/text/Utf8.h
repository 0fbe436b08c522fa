#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The code points of UTF-8 `text`; a malformed byte stands for itself so that the rest of
// the text still shows.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace engine
