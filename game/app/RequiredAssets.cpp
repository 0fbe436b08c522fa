#include "game/app/RequiredAssets.h"

#include "engine/core/ParallelFor.h"
#include "engine/image/AssetProbe.h"
#include "engine/image/PixelMemory.h"

#include "game/content/LevelCatalogue.h"
#include "game/screens/SplashScene.h"

#include <algorithm>
#include <system_error>

namespace game {

std::vector<std::string> requiredAssets() {
    std::vector<std::string> paths = SplashScene::pictures();
    for (const char* p :
         {"Image/mainpage.png", "Image/play1.png", "Image/play2.png", "Image/more.png", "Image/ppBtn.png",
          "Image/soundOn.png", "Image/soundOff.png", "Image/commingbg.jpg", "Image/lvlbg.png",
          "Image/locked.png", "Image/unlocked.png", "fonts/lvlpgfont-export.fnt", "Image/backscreen.png",
          "Level1to20/board.png", "Level1to20/image6.png", "Level1to20/highlight.png", "Level1to20/text.fnt",
          "arial.ttf"})
        paths.emplace_back(p);
    for (const ArtSet& set : {kArtSetA, kArtSetB, kArtSetC})
        for (std::string_view p : {set.leftPanelImage, set.rightPanelImage, set.backgroundImage})
            paths.emplace_back(p);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

namespace {
// What stands at an asset's name when it is not a file: said rather than called missing.
std::string kindOf(std::filesystem::file_type type) {
    using T = std::filesystem::file_type;
    switch (type) {
        case T::directory:
            return "a directory";
        case T::character:
        case T::block:
            return "a device";
        case T::fifo:
            return "a FIFO";
        case T::socket:
            return "a socket";
        default:
            return "something other than a file";
    }
}
}  // namespace

std::optional<std::string> assetRootProblem(const std::filesystem::path& assetRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool isDir = fs::is_directory(assetRoot, ec);
    // A directory that is not there lacks every file, and is reported as such below.
    const bool absent = ec == std::errc::no_such_file_or_directory;
    if (ec && !absent) return "cannot read asset directory " + assetRoot.string() + ": " + ec.message();
    if (!isDir && !absent) return "asset directory " + assetRoot.string() + " is not a directory";
    for (const std::string& p : requiredAssets()) {
        // Checked one by one, so a directory this user may not search names its first file.
        const bool isFile = fs::is_regular_file(assetRoot / p, ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            return "cannot read asset " + (assetRoot / p).string() + ": " + ec.message();
        if (const auto type = fs::status(assetRoot / p, ec).type();
            !isFile && fs::exists(fs::status(assetRoot / p, ec)))
            return "asset " + (assetRoot / p).string() + " is not a regular file but " + kindOf(type);
        if (!isFile) return "asset directory " + assetRoot.string() + " lacks " + p;
    }
    return std::nullopt;
}

std::optional<std::string> firstUnusableAsset(const std::filesystem::path& assetRoot) {
    return AssetCheck(assetRoot).verdict();
}

AssetCheck::AssetCheck(std::filesystem::path assetRoot)
    : root_(std::move(assetRoot)),
      paths_(requiredAssets()),
      why_(paths_.size()) {
    const std::vector<std::string> splash = SplashScene::pictures();
    const auto isSplash = [&](std::size_t i) {
        return std::find(splash.begin(), splash.end(), paths_[i]) != splash.end();
    };
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (isSplash(i)) order_.push_back(i);
    splashCount_ = order_.size();
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (!isSplash(i)) order_.push_back(i);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    run();  // a browser build has no threads: the check runs now
#else
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        run();  // no thread to be had: the check runs now instead
    }
#endif
}

AssetCheck::~AssetCheck() {
    if (worker_.joinable()) worker_.join();
}

void AssetCheck::run() {
    std::exception_ptr failure;
    try {
        // Decoding every picture is most of the time a check takes, and each is decoded on its
        // own: they are checked side by side, the splash's taken up first.
        engine::parallelFor(order_.size(), [&](std::size_t k) {
            const engine::PixelMemoryFromHeap fromHeap;
            const std::size_t i = order_[k];
            why_[i] = engine::whyAssetIsUnusable(root_, paths_[i]);
            if (k >= splashCount_) return;
            const std::lock_guard<std::mutex> hold(lock_);
            ++splashChecked_;
            changed_.notify_all();
        });
    } catch (...) {
        failure = std::current_exception();
    }
    // What the check's threads decoded and freed is no use to the game's thread.
    engine::returnFreeHeapToSystem();
    std::optional<std::string> verdict;
    for (std::size_t i = 0; i < paths_.size() && !failure; ++i)
        if (!why_[i].empty()) {
            verdict = (root_ / paths_[i]).string() + ": " + why_[i];
            break;
        }
    const std::lock_guard<std::mutex> hold(lock_);
    verdict_ = std::move(verdict);
    failure_ = failure;
    done_ = true;
    changed_.notify_all();
}

bool AssetCheck::splashServes() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return done_ || splashChecked_ == splashCount_; });
    if (failure_) std::rethrow_exception(failure_);
    for (std::size_t k = 0; k < splashCount_; ++k)
        if (!why_[order_[k]].empty()) return false;
    return true;
}

const std::optional<std::string>& AssetCheck::verdict() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return done_; });
    if (failure_) std::rethrow_exception(failure_);
    return verdict_;
}

}  // namespace game
