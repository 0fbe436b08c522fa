#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::jni {

// Why the game cannot start over what a Java host gave it, as one line for the host log: an
// asset root that is no directory, lacks a file or holds one that does not decode, or a data
// directory that is not given or cannot be written (made first when missing). Nothing when
// it can start.
std::optional<std::string> startProblem(const std::filesystem::path& assetDir,
                                        const std::filesystem::path& dataDir);

}  // namespace platform::jni
