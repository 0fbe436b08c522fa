#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Every file the game's screens name, relative to the asset root.
std::vector<std::string> requiredAssets();

// What keeps `assetRoot` from being an asset root, as one line: it cannot be read, is no
// directory, or lacks a file the game needs; nothing when every file is there.
std::optional<std::string> assetRootProblem(const std::filesystem::path& assetRoot);

// The first file the game needs under `assetRoot` that is missing or does not decode, as
// "PATH: why", or nothing when every one serves; what each must be is engine::whyAssetIsUnusable's.
std::optional<std::string> firstUnusableAsset(const std::filesystem::path& assetRoot);

}  // namespace game
