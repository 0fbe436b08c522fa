#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::jni {

// Why the game cannot keep progress in the data directory a Java host gave it, as one line for
// the host log: none is given, or it cannot be written (made first when missing). Nothing when
// it serves. The asset root's problems are game::assetRootProblem's and game::AssetCheck's.
std::optional<std::string> dataDirProblem(const std::filesystem::path& dataDir);

// The log line's text for the asset check's verdict `unusable` ("PATH: why").
std::string unusableAssetProblem(const std::string& unusable);

}  // namespace platform::jni
