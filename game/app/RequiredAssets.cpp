#include "game/app/RequiredAssets.h"

#include "engine/core/ParallelFor.h"
#include "engine/image/AssetProbe.h"

#include "game/content/LevelCatalogue.h"
#include "game/screens/SplashScene.h"

#include <algorithm>

namespace game {

std::vector<std::string> requiredAssets() {
    std::vector<std::string> paths(SplashScene::loadingarray.begin(), SplashScene::loadingarray.end());
    for (const char* p :
         {"Image/loadingbg.jpg", "Image/mainpage.png", "Image/play1.png", "Image/play2.png", "Image/more.png",
          "Image/ppBtn.png", "Image/commingbg.jpg", "Image/lvlbg.png", "Image/locked.png",
          "Image/unlocked.png", "fonts/lvlpgfont-export.fnt", "Image/backscreen.png", "Level1to20/board.png",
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
    const std::vector<std::string> paths = requiredAssets();
    // Decoding every picture is most of the time a start takes, and each is decoded on its
    // own: they are checked side by side, and the first unusable one in order is named.
    std::vector<std::string> why(paths.size());
    engine::parallelFor(paths.size(),
                        [&](std::size_t i) { why[i] = engine::whyAssetIsUnusable(assetRoot, paths[i]); });
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!why[i].empty()) return (assetRoot / paths[i]).string() + ": " + why[i];
    return std::nullopt;
}

}  // namespace game
