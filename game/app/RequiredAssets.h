#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// firstUnusableAsset run beside the start instead of before it: the check begins on threads of
// its own when made, the splash's pictures first, so a host can show the splash as soon as
// those serve and take the verdict on every other file a moment later, while the splash plays.
// Destroying it waits for the check to end.
class AssetCheck {
public:
    explicit AssetCheck(std::filesystem::path assetRoot);
    ~AssetCheck();
    AssetCheck(const AssetCheck&) = delete;
    AssetCheck& operator=(const AssetCheck&) = delete;

    // Waits until the pictures the splash shows are checked; true when every one serves.
    bool splashServes();
    // Waits for the whole check: firstUnusableAsset's answer.
    const std::optional<std::string>& verdict();

private:
    void run();

    std::filesystem::path root_;
    std::vector<std::string> paths_;  // in the order the verdict names them
    std::vector<std::size_t> order_;  // indices into paths_, in the order checked: the splash's first
    std::size_t splashCount_ = 0;
    std::vector<std::string> why_;  // by index into paths_; empty where the file serves
    std::mutex lock_;
    std::condition_variable changed_;
    std::size_t splashChecked_ = 0;
    bool done_ = false;
    std::optional<std::string> verdict_;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace game
