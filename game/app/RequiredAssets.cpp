#include "game/app/RequiredAssets.h"

#include "engine/image/AssetProbe.h"
#include "engine/image/PixelMemory.h"
#include "engine/image/ResourceCache.h"

#include "game/content/LevelCatalogue.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/SplashScene.h"

#include <algorithm>
#include <system_error>

namespace game {

std::vector<std::string> requiredAssets() {
    std::vector<std::string> paths = SplashScene::pictures();
    for (std::string& p : MainMenuScene::pictures()) paths.push_back(std::move(p));
    for (const char* p :
         {"Image/commingbg.jpg", "Image/lvlbg.png", "Image/locked.png", "Image/unlocked.png",
          "fonts/lvlpgfont-export.fnt", "Image/backscreen.png", "Level1to20/board.png",
          "Level1to20/image6.png", "Level1to20/highlight.png", "Level1to20/text.fnt", "arial.ttf"})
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

AssetCheck::AssetCheck(std::filesystem::path assetRoot, int splashScale)
    : root_(std::move(assetRoot)),
      paths_(requiredAssets()),
      why_(paths_.size()),
      splashScale_(splashScale) {
    const std::vector<std::string> splash = SplashScene::pictures();
    const auto isSplash = [&](std::size_t i) {
        return std::find(splash.begin(), splash.end(), paths_[i]) != splash.end();
    };
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (isSplash(i)) splash_.push_back(i);
    splashPictures_.resize(splash_.size());
    splashPictureScale_.resize(splash_.size(), 1);
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (!isSplash(i)) later_.push_back(i);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    checkSplash();  // a browser build has no threads: the splash's pictures are checked now
#else
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        checkSplash();  // no thread to be had: they are checked now instead
    }
#endif
}

AssetCheck::~AssetCheck() {
    {
        // A check whose verdict nobody asked for need not go on.
        const std::lock_guard<std::mutex> hold(lock_);
        abandoned_ = !restAskedFor_;
        restAskedFor_ = true;
        changed_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

void AssetCheck::run() {
    checkSplash();
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return restAskedFor_; });
        if (abandoned_) return;
    }
    checkOthers();
}

void AssetCheck::checkSplash() {
    std::exception_ptr failure;
    try {
        // One after another on one thread: the start has little else to give a core to.
        const engine::PixelMemoryReuse reuse;
        for (std::size_t k = 0; k < splash_.size(); ++k) checkSplashPicture(k);
    } catch (...) {
        failure = std::current_exception();
    }
    finishSplash(failure);
}

void AssetCheck::checkSplashPicture(std::size_t k) {
    const std::size_t i = splash_[k];
    if (splashScale_ == 2) {
        const std::filesystem::path doubled = root_ / engine::ResourceCache::kDoubleScaleFolder;
        std::error_code ec;
        // A damaged twice-resolution file gives way to the root's, as in the cache; the root's
        // own file is checked with the others when the splash does not draw it.
        if (std::filesystem::exists(doubled / paths_[i], ec) &&
            engine::whyAssetIsUnusable(doubled, paths_[i], &splashPictures_[k]).empty()) {
            splashPictureScale_[k] = 2;
            later_.push_back(i);
            return;
        }
    }
    why_[i] = engine::whyAssetIsUnusable(root_, paths_[i], &splashPictures_[k]);
}

void AssetCheck::finishSplash(std::exception_ptr failure) {
    const std::lock_guard<std::mutex> hold(lock_);
    failure_ = failure;
    splashChecked_ = true;
    changed_.notify_all();
}

void AssetCheck::checkOthers() {
    std::exception_ptr failure;
    try {
        // One file at a time, each decoded into the memory the one before it freed: the check
        // holds no more than the largest picture's decoding beside the game's own pictures.
        const engine::PixelMemoryReuse reuse;
        for (const std::size_t i : later_) why_[i] = engine::whyAssetIsUnusable(root_, paths_[i]);
    } catch (...) {
        failure = std::current_exception();
    }
    finish(failure);
}

void AssetCheck::finish(std::exception_ptr failure) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!failure_) failure_ = failure;
    for (std::size_t i = 0; i < paths_.size() && !failure_; ++i)
        if (!why_[i].empty()) {
            verdict_ = (root_ / paths_[i]).string() + ": " + why_[i];
            break;
        }
    done_ = true;
    changed_.notify_all();
}

bool AssetCheck::splashServes() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return splashChecked_; });
    if (failure_) std::rethrow_exception(failure_);
    // A picture the splash draws from the twice-resolution set served; the root's own file is
    // the rest's to check, and may be under way.
    for (std::size_t k = 0; k < splash_.size(); ++k)
        if (splashPictureScale_[k] == 1 && !why_[splash_[k]].empty()) return false;
    return true;
}

void AssetCheck::handSplashPicturesTo(engine::ResourceCache& cache) {
    // Written by the check before splashServes() returned; read here, after it.
    for (std::size_t k = 0; k < splash_.size(); ++k)
        if (std::optional<engine::RgbaPixels>& pixels = splashPictures_[k]) {
            cache.adopt(paths_[splash_[k]], std::move(*pixels), splashPictureScale_[k]);
            pixels.reset();
        }
}

void AssetCheck::checkTheRest() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (restAskedFor_) return;
        restAskedFor_ = true;
        changed_.notify_all();
    }
    if (!worker_.joinable()) checkOthers();
}

bool AssetCheck::hasEnded() {
    const std::lock_guard<std::mutex> hold(lock_);
    return done_;
}

const std::optional<std::string>& AssetCheck::verdict() {
    checkTheRest();
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return done_; });
    if (failure_) std::rethrow_exception(failure_);
    return verdict_;
}

}  // namespace game
