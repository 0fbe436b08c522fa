/*
 * Opens pages through a BrowserLauncher whose opener is a small shell script, and checks what that
 * script was given, how many openers still run and what was reported. A call to open starts the
 * opener and returns; reap later collects the ones that ended, which brings running back to zero.
 * Tests wait for that zero before reading the argument file or the report, since either may be
 * incomplete until then.
 */
#include "platform/desktop/BrowserLauncher.h"

#include "tests/platform/desktop/FakeOpener.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::desktop {
namespace {

using windowtests::contents;
using windowtests::readLines;
using windowtests::reapUntil;
using windowtests::writeFakeOpener;

struct Pages {
    testsupport::TempDir dir;
    std::FILE* err = std::tmpfile();
    // Each test declares its launcher after its Pages, so the launcher is gone before the stream
    // it reports to is closed.
    ~Pages() { std::fclose(err); }

    // Makes a real file, because the launcher refuses a page that does not exist.
    std::filesystem::path page(const std::string& name) {
        const auto p = dir.path() / name;
        std::ofstream(p) << "<title>page</title>\n";
        return p;
    }
};

// Counts newlines, so a result of 1 means one line that is also properly ended.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(BrowserLauncher, PageReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
    Pages t;
    const auto args = t.dir.path() / "args";
    BrowserLauncher browser(writeFakeOpener(t.dir.path(), args).string(), t.err);
    // The name holds spaces, a semicolon, a command substitution and quotes. A shell would split
    // or run these; as one plain argument they arrive unchanged.
    const auto page = t.page("more games; $(touch pwned) 'quoted'.html");
    ASSERT_TRUE(browser.open(page));
    ASSERT_TRUE(reapUntil([&] { browser.reap(); }, [&] { return browser.running() == 0; }));
    EXPECT_EQ(readLines(args), std::vector<std::string>{page.string()});
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "pwned"));
    EXPECT_EQ(contents(t.err), "");
}

TEST(BrowserLauncher, RelativePageIsMadeAbsolute) {
    Pages t;
    const auto args = t.dir.path() / "args";
    BrowserLauncher browser(writeFakeOpener(t.dir.path(), args).string(), t.err);
    t.page("-privacy.html");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(t.dir.path());
    const bool opened = browser.open("-privacy.html");
    // The working directory belongs to the whole process, so it is put back before any assertion
    // can leave the test; otherwise later tests would run in a deleted folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(reapUntil([&] { browser.reap(); }, [&] { return browser.running() == 0; }));
    // Made absolute, the path starts with a slash, so the leading dash of the name cannot be taken
    // for an option.
    EXPECT_EQ(readLines(args), std::vector<std::string>{(t.dir.path() / "-privacy.html").string()});
}

TEST(BrowserLauncher, OpenDoesNotWaitForTheOpener) {
    Pages t;
    const auto args = t.dir.path() / "args";
    const auto go = t.dir.path() / "go";
    BrowserLauncher browser(writeFakeOpener(t.dir.path(), args, 0, go).string(), t.err);
    // The opener blocks until `go` exists, which only happens once open has returned.
    ASSERT_TRUE(browser.open(t.page("p.html")));
    // Reaping while the opener still runs must return at once and keep it counted.
    browser.reap();
    EXPECT_EQ(browser.running(), 1u);
    EXPECT_FALSE(std::filesystem::exists(args));
    std::ofstream(go) << "";
    ASSERT_TRUE(reapUntil([&] { browser.reap(); }, [&] { return browser.running() == 0; }));
    EXPECT_TRUE(std::filesystem::exists(args));
}

TEST(BrowserLauncher, MissingOpenerIsOneLineNotAFailureOfTheGame) {
    Pages t;
    BrowserLauncher browser("riddle-no-such-opener", t.err);
    // With no program to start, open itself returns false, so there is nothing to reap and the
    // report is there at once.
    EXPECT_FALSE(browser.open(t.page("p.html")));
    EXPECT_EQ(browser.running(), 0u);
    const std::string text = contents(t.err);
    EXPECT_EQ(lineCount(text), 1) << text;
    EXPECT_NE(text.find("xdg-utils"), std::string::npos) << text;
}

TEST(BrowserLauncher, OpenerThatFailsIsReportedInOneLine) {
    Pages t;
    BrowserLauncher browser(writeFakeOpener(t.dir.path(), t.dir.path() / "args", 3).string(), t.err);
    // The opener did start, so open succeeds. Its exit status of 3 is known only once it is
    // reaped, and the report comes then.
    ASSERT_TRUE(browser.open(t.page("p.html")));
    ASSERT_TRUE(reapUntil([&] { browser.reap(); }, [&] { return browser.running() == 0; }));
    const std::string text = contents(t.err);
    EXPECT_EQ(lineCount(text), 1) << text;
    EXPECT_NE(text.find("status 3"), std::string::npos) << text;
}

TEST(BrowserLauncher, MissingPageIsOneLineAndStartsNothing) {
    Pages t;
    const auto args = t.dir.path() / "args";
    BrowserLauncher browser(writeFakeOpener(t.dir.path(), args).string(), t.err);
    EXPECT_FALSE(browser.open(t.dir.path() / "absent.html"));
    // The page is checked before anything is started, so the count is zero without a wait.
    EXPECT_EQ(browser.running(), 0u);
    const std::string text = contents(t.err);
    EXPECT_EQ(lineCount(text), 1) << text;
    EXPECT_NE(text.find("absent.html"), std::string::npos) << text;
}

}  // namespace
}  // namespace platform::desktop
