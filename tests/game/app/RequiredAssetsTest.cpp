#include "engine/image/ResourceCache.h"
#include "game/app/RequiredAssets.h"
#include "game/screens/SplashScene.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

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
        // The rest waits to be asked for, and a host polling between frames sees the end.
        EXPECT_FALSE(check.hasEnded());
        const std::optional<std::string>& verdict = check.verdict();
        EXPECT_TRUE(check.hasEnded());
        if (c.named.empty()) {
            EXPECT_EQ(verdict, std::nullopt);
            continue;
        }
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->rfind((assets.root() / c.named).string() + ": ", 0), 0u) << *verdict;
        EXPECT_EQ(verdict, game::firstUnusableAsset(assets.root()));
    }
}

// The splash's pictures reach the cache as the check decoded them, from the art set the
// splash is drawn from; the files it does not draw are still checked.
TEST(RequiredAssets, TheCheckHandsTheSplashItsPicturesFromTheSetItDrawsFrom) {
    const std::vector<std::string> splash = game::SplashScene::pictures();
    const std::string doubled = std::string(engine::ResourceCache::kDoubleScaleFolder) + "/" + splash.front();
    struct Case {
        const char* name;
        int scale;
        bool damageRootFile;  // the root's copy of the picture with a twice-resolution one
    };
    const Case cases[] = {
        {"theRootSet", 1, false},
        {"theDoubledSet", 2, false},
        {"theDoubledSetOverADamagedRootFile", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FixtureAssets assets;
        assets.writeImage(doubled, {64, 48});
        if (c.damageRootFile) std::ofstream(assets.root() / splash.front()) << "not a picture";
        game::AssetCheck check(assets.root(), c.scale);
        ASSERT_TRUE(check.splashServes());
        engine::ResourceCache cache(assets.root());
        cache.setContentScale(c.scale);
        check.handSplashPicturesTo(cache);
        engine::ResourceCache fresh(assets.root());
        fresh.setContentScale(c.scale);
        for (const std::string& p : splash) {
            SCOPED_TRACE(p);
            const auto handed = cache.image(p);
            const auto decoded = fresh.image(p);
            ASSERT_NE(handed, nullptr);
            ASSERT_NE(decoded, nullptr);
            EXPECT_EQ(handed->scale(), decoded->scale());
            EXPECT_TRUE(std::ranges::equal(handed->bytes(), decoded->bytes()));
        }
        EXPECT_EQ(cache.decodeCount(), 0u);
        const std::optional<std::string>& verdict = check.verdict();
        EXPECT_EQ(verdict.has_value(), c.damageRootFile);
        if (verdict) {
            EXPECT_EQ(verdict->rfind((assets.root() / splash.front()).string() + ": ", 0), 0u) << *verdict;
        }
    }
}

// A check nobody asked the verdict of ends with its owner, the splash's pictures decoded.
TEST(RequiredAssets, ACheckWhoseVerdictNobodyAskedForEndsWithItsOwner) {
    testsupport::FixtureAssets assets;
    auto check = std::make_unique<game::AssetCheck>(assets.root());
    EXPECT_TRUE(check->splashServes());
    check.reset();
}

}  // namespace
