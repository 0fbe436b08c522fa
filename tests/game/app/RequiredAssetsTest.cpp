#include "game/app/RequiredAssets.h"
#include "game/screens/SplashScene.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

TEST(RequiredAssets, TheFirstUnusableAssetInOrderIsNamedHoweverTheChecksInterleave) {
    testsupport::FixtureAssets assets;
    EXPECT_EQ(game::firstUnusableAsset(assets.root()), std::nullopt);
    const std::vector<std::string> paths = game::requiredAssets();
    ASSERT_GT(paths.size(), 4u);
    // The last one is damaged too, and a check side by side may reach it first.
    for (const std::string& p : {paths[1], paths.back()}) std::ofstream(assets.root() / p) << "not a picture";
    for (int run = 0; run < 20; ++run) {
        const auto named = game::firstUnusableAsset(assets.root());
        ASSERT_TRUE(named);
        EXPECT_EQ(named->rfind((assets.root() / paths[1]).string() + ": ", 0), 0u) << *named;
    }
}

// The check beside the start: the splash may show once its own pictures serve, whatever else
// is damaged; a damaged splash picture stops it there; the verdict is firstUnusableAsset's.
TEST(RequiredAssets, TheCheckBesideTheStartPassesTheSplashOnItsOwnPictures) {
    const std::vector<std::string> paths = game::requiredAssets();
    const std::vector<std::string> splash = game::SplashScene::pictures();
    const std::string otherThanSplash = *std::find_if(paths.begin(), paths.end(), [&](const std::string& p) {
        return std::find(splash.begin(), splash.end(), p) == splash.end();
    });
    struct Case {
        std::vector<std::string> damaged;
        bool splashServes;
        std::string named;  // empty: none
    };
    const Case cases[] = {
        {{}, true, ""},
        {{otherThanSplash}, true, otherThanSplash},
        {{splash.back()}, false, splash.back()},
        // Of two damaged files the first in order is named, whichever was checked first.
        {{paths.front(), splash.back()}, false, paths.front()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged.empty() ? "nothing damaged" : c.damaged.back());
        testsupport::FixtureAssets assets;
        for (const std::string& p : c.damaged) std::ofstream(assets.root() / p) << "not a picture";
        game::AssetCheck check(assets.root());
        EXPECT_EQ(check.splashServes(), c.splashServes);
        const std::optional<std::string>& verdict = check.verdict();
        if (c.named.empty()) {
            EXPECT_EQ(verdict, std::nullopt);
            continue;
        }
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->rfind((assets.root() / c.named).string() + ": ", 0), 0u) << *verdict;
        EXPECT_EQ(verdict, game::firstUnusableAsset(assets.root()));
    }
}

}  // namespace
