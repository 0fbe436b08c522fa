#include "game/app/RequiredAssets.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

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

}  // namespace
