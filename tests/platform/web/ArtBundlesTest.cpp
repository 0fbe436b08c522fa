// The bundles each art set is fetched in, as the page fetches them: the splash's holds what
// the splash shows and nothing more (the first frame waits for it), the menu's what the main
// menu shows (the splash's fade waits for it), the levels' everything else; together they
// hold each of the set's files once.
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/SplashScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kWebRoot = fs::path(RIDDLE_WEB_BUILD) / "web";
const fs::path kAssets = RIDDLE_SOURCE_ASSETS;

// The files a bundle mounts, relative to the asset root, as its script (emscripten's file
// packager's) names them.
std::vector<std::string> filesOf(const std::string& bundle) {
    std::ifstream in(kWebRoot / (bundle + ".js"));
    EXPECT_TRUE(in) << bundle << ".js is not in the build";
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    static const std::regex kFile(R"re("filename": "/assets/([^"]+)")re");
    std::vector<std::string> files;
    for (std::sregex_iterator it(script.begin(), script.end(), kFile), end; it != end; ++it)
        files.push_back((*it)[1]);
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> underSet(std::vector<std::string> paths, const std::string& prefix) {
    for (std::string& p : paths) p = prefix + p;
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Every picture and font file of the art set under `prefix` in the source art.
std::vector<std::string> filesOfSet(const std::string& prefix) {
    std::vector<std::string> files;
    for (const char* folder : {"Image", "Level1to20", "fonts", "wide"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / (prefix + folder)))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), kAssets).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ArtBundles, EachSetComesAsItsScreensShowIt) {
    std::vector<std::string> splash = game::SplashScene::pictures();
    splash.push_back(game::marginArtFor(game::SplashScene::kBackground));
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("art set " + std::to_string(scale) + "x");
        const std::string prefix = scale == 2 ? "2x/" : "";
        const std::string set = "riddle-" + std::to_string(scale) + "x-";
        EXPECT_EQ(filesOf(set + "splash"), underSet(splash, prefix));
        EXPECT_EQ(filesOf(set + "menu"), underSet(game::routes::mainMenuPictures(), prefix));
        std::vector<std::string> all;
        for (const char* part : {"splash", "menu", "levels"}) {
            const std::vector<std::string> files = filesOf(set + part);
            EXPECT_FALSE(files.empty()) << part;
            all.insert(all.end(), files.begin(), files.end());
        }
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, filesOfSet(prefix)) << "the three bundles do not hold the set's files once each";
    }
}

}  // namespace
