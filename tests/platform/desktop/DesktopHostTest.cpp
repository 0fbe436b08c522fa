/*
 * Sends a DesktopHost the class and method names of host calls and checks the effect of each: a
 * request to close, a line in the error stream, or a page opened through a BrowserLauncher. The
 * launcher runs a fake opener that records its argument, so a page's path can be read back once
 * the opener has ended. Each test works on a desk of its own, with the two pages already in place.
 */
#include "platform/desktop/DesktopHost.h"

#include "tests/platform/desktop/FakeOpener.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

using windowtests::contents;
using windowtests::readLines;
using windowtests::reapUntil;
using windowtests::writeFakeOpener;

struct Desk {
    testsupport::TempDir dir;
    std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::path args = dir.path() / "args";
    std::FILE* err = std::tmpfile();
    // The members are built in order: the launcher needs the folder, the argument file and the
    // stream above it, and the host below takes the launcher.
    BrowserLauncher browser{writeFakeOpener(dir.path(), args).string(), err};
    DesktopHost host{assets, browser, err};

    Desk() {
        std::filesystem::create_directories(assets / "host");
        // Both pages must exist, since the launcher starts nothing for a missing one.
        for (std::string_view page : {platform::common::kMoreGamesPage, platform::common::kPrivacyPage})
            std::ofstream(assets / page) << "<title>page</title>\n";
    }
    ~Desk() { std::fclose(err); }

    // Waits for every opener to end before reading, so the argument file is complete.
    std::vector<std::string> opened() {
        EXPECT_TRUE(reapUntil([&] { browser.reap(); }, [&] { return browser.running() == 0; }));
        return readLines(args);
    }
};

TEST(DesktopHost, CloseAppAsksTheWindowToEndAndSaysNothing) {
    Desk d;
    EXPECT_FALSE(d.host.isCloseRequested());
    d.host.onHostCall("AppActivity", "closeApp");
    // The host only raises a flag here; ending the window is left to whoever asks for it.
    EXPECT_TRUE(d.host.isCloseRequested());
    EXPECT_EQ(contents(d.err), "");
}

TEST(DesktopHost, InterstitialIsOneLineOnStandardError) {
    Desk d;
    d.host.onHostCall("AppActivity", "showIntestial");
    EXPECT_EQ(contents(d.err), "riddle: interstitial advertisement (none on the desktop)\n");
    EXPECT_FALSE(d.host.isCloseRequested());
}

TEST(DesktopHost, MoreGamesOpensItsPageUnderTheAssetRoot) {
    Desk d;
    d.host.onHostCall("GameInfo", "moreGames");
    EXPECT_EQ(d.opened(), std::vector<std::string>{(d.assets / "host/more-games.html").string()});
}

TEST(DesktopHost, PrivacyPolicyOpensItsPageUnderTheAssetRoot) {
    Desk d;
    d.host.onHostCall("GameInfo", "privacyPolicy");
    EXPECT_EQ(d.opened(), std::vector<std::string>{(d.assets / "host/privacy.html").string()});
}

TEST(DesktopHost, FailedLookupThroughTheStandInIsOneLine) {
    Desk d;
    platform::common::HostStandIn java({"GameInfo.moreGames"}, d.host);
    engine::StaticMethodInfo info;
    EXPECT_FALSE(java.getStaticMethodInfo(info, "com/riddlewheels/game/GameInfo", "moreGames", "()V"));
    EXPECT_EQ(contents(d.err), "riddle: the host has no method GameInfo.moreGames\n");
    // Looking a method up does not call it, so no page is opened.
    EXPECT_EQ(d.browser.running(), 0u);
}

}  // namespace
}  // namespace platform::desktop
