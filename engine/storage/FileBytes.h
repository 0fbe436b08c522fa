#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole of `file`, when it is a regular file of at most `maxBytes`; otherwise nothing,
// with a one-line reason in `error`.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& file,
                                                        std::size_t maxBytes, std::string* error);

}  // namespace engine
