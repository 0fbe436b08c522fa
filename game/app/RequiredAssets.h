#pragma once

#include "engine/image/Image.h"

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class ResourceCache;
}

namespace game {

// Every file the game's screens name, relative to the asset root.
std::vector<std::string> requiredAssets();

// What keeps `assetRoot` from being an asset root, as one line: it cannot be read, is no
// directory, or lacks a file the game needs; nothing when every file is there.
std::optional<std::string> assetRootProblem(const std::filesystem::path& assetRoot);

// The first file the game needs under `assetRoot` that is missing or does not decode, as
// "PATH: why", or nothing when every one serves; what each must be is engine::whyAssetIsUnusable's.
std::optional<std::string> firstUnusableAsset(const std::filesystem::path& assetRoot);

// firstUnusableAsset run beside the start instead of before it. Made, it decodes the pictures
// the splash draws from the art set of `splashScale` (the twice-resolution one's files where
// it has them at 2, as the resource cache takes them) on a thread of its own, so a host can
// show the splash as soon as those serve; every other file is checked once asked for (or the
// verdict is), one at a time on the check's thread, while the splash plays. A host asks after its first
// frame: threads decoding pictures beside the display's and the first frame's making slow
// those down by more than the pictures take. Destroying it ends the check, waiting for what
// is under way.
// The host frames a host may run the splash on while the check of the other files goes on
// before it waits for the verdict: the splash is never left on unchecked files (each frame
// runs at most a quarter second of game time, and the splash lasts over four), and a check
// that ends sooner costs the splash no frame.
constexpr long kFramesBeforeVerdict = 12;

class AssetCheck {
public:
    explicit AssetCheck(std::filesystem::path assetRoot, int splashScale = 1);
    ~AssetCheck();
    AssetCheck(const AssetCheck&) = delete;
    AssetCheck& operator=(const AssetCheck&) = delete;

    // Waits until the pictures the splash draws are decoded; true when every one serves.
    bool splashServes();
    // Gives `cache` the splash's pictures as the check decoded them, so the first frame does
    // not wait for them to be decoded again (the cache takes those of the set it draws from).
    // Call after splashServes() said true; once.
    void handSplashPicturesTo(engine::ResourceCache& cache);
    // Starts the check of every other file, where it has not started; it runs now, on the
    // calling thread, where no thread can be had.
    void checkTheRest();
    // Waits for the whole check (started first when it has not been): firstUnusableAsset's
    // answer.
    const std::optional<std::string>& verdict();
    // Whether verdict() would answer without waiting.
    bool hasEnded();

private:
    void run();
    void checkSplash();
    void checkSplashPicture(std::size_t k);
    void checkOthers();
    // Each sets its failure, flag and waiters under the lock.
    void finishSplash(std::exception_ptr failure);
    void finish(std::exception_ptr failure);

    std::filesystem::path root_;
    std::vector<std::string> paths_;   // in the order the verdict names them
    std::vector<std::size_t> splash_;  // indices into paths_ of the splash's pictures
    std::vector<std::string> why_;     // by index into paths_; empty where the file serves
    int splashScale_;
    // By index into splash_: what it draws, and the art set that came from.
    std::vector<std::optional<engine::RgbaPixels>> splashPictures_;
    std::vector<int> splashPictureScale_;
    std::vector<std::size_t> later_;  // indices into paths_ left for checkOthers()
    std::mutex lock_;
    std::condition_variable changed_;
    bool splashChecked_ = false;
    bool restAskedFor_ = false;
    bool abandoned_ = false;
    bool done_ = false;
    std::optional<std::string> verdict_;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace game
