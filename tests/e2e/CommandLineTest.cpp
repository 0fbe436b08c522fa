/*
 * Runs the riddle program with a given command line and checks its exit status, its error text,
 * the events it prints and the store it leaves. The refusal tests break one thing in an otherwise
 * usable run and pass the outcome to expectRefused. The others play a script to its end and
 * compare events by name, often with the frame they carry. A script must be written to
 * scriptFile() before the run that reads it.
 */
#include "game/app/RequiredAssets.h"
#include "tests/e2e/RiddleProgram.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {
namespace {

using CommandLine = RiddleRun;

// A refused run says one line on standard error, prints no event, and leaves no store.
void expectRefused(const Outcome& run, const std::string& mention, const fs::path& data) {
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errLines.size(), 1u) << run.err;
    // A failed EXPECT lets the test go on, so this guard keeps an empty errLines from being
    // indexed.
    if (!run.errLines.empty()) {
        EXPECT_NE(run.errLines[0].find(mention), std::string::npos) << run.errLines[0];
    }
    EXPECT_EQ(run.out, "");
    // Tests that loop pass the same folder for each case, so a store written by one case would
    // fail the later ones too.
    EXPECT_FALSE(fs::exists(data / "store.json"));
}

TEST_F(CommandLine, AnUnknownFlagIsRefused) {
    // An unknown long name, a name with its value attached and a short flag. The message has to
    // repeat the argument as typed, so for the second one the whole of --frames=3.
    for (const std::string flag : {"--bogus", "--frames=3", "-z"}) {
        SCOPED_TRACE(flag);
        toMenu().save(scriptFile());
        const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                     assets.root().string(), "--script", scriptFile().string(), flag});
        expectRefused(run, flag, data());
        // The same run is checked again: as only one error line is allowed, that line must hold
        // both the flag and the hint.
        expectRefused(run, "run 'riddle --help'", data());
    }
}

TEST_F(CommandLine, AFlagGivenAValueItDoesNotTakeSaysWhatItTakes) {
    struct Case {
        std::vector<std::string> flags;
        std::string mention;
    };
    // An empty value must read the same whether it comes as its own argument or after an equals
    // sign. 1.5 and 2x both start with a valid digit, so a number parser that stopped at the first
    // odd character would accept them as 1 and 2.
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir was given an empty value; it takes a folder"},
        {{"--data-dir="}, "--data-dir was given an empty value; it takes a folder"},
        {{"--assets="}, "--assets was given an empty value; it takes a folder"},
        {{"--scale", ""}, "--scale was given an empty value; it takes 1 or 2"},
        {{"--scale", "1.5"}, "--scale takes 1 or 2 (the art set drawn from), not '1.5'"},
        {{"--scale", "2x"}, "--scale takes 1 or 2 (the art set drawn from), not '2x'"},
    };
    toMenu().save(scriptFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags[0]);
        std::vector<std::string> args = {"--headless", "--script", scriptFile().string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        expectRefused(runWith(args), c.mention, data());
    }
}

TEST_F(CommandLine, AMissingNameThatIsNotClassDotMethodIsRefused) {
    // No dot at all, nothing before the dot, and nothing after it.
    for (const std::string name : {"closeApp", ".closeApp", "AppActivity."}) {
        SCOPED_TRACE(name);
        const Outcome run = play(toMenu(), {"--missing", name});
        expectRefused(run, name, data());
    }
}

TEST_F(CommandLine, AnUnreadableScriptIsRefused) {
    const fs::path nowhere = scratch.path() / "no-such-script.txt";
    const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                 assets.root().string(), "--script", nowhere.string()});
    expectRefused(run, nowhere.string(), data());
}

TEST_F(CommandLine, AScriptThatNeverEndsIsRefusedAtTheLineCap) {
    // /dev/zero gives NUL bytes without end and never a newline, so a reader without a line cap
    // would not return.
    const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                 assets.root().string(), "--script", "/dev/zero"});
    // The NUL is expected as the four visible characters \x00, not as a raw byte.
    expectRefused(run, "script line 1: longer than 65536 bytes: '\\x00", data());
    // The refused line is over 65536 bytes long, so the message may quote only its beginning.
    EXPECT_LT(run.err.size(), 400u);
}

TEST_F(CommandLine, AScriptThatIsADirectoryIsRefused) {
    // Linux lets a directory be opened for reading and fails only at the read, so a check of the
    // open alone would miss this.
    const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                 assets.root().string(), "--script", scratch.path().string()});
    expectRefused(run, "directory", data());
}

TEST_F(CommandLine, AnAssetDirectoryThatCannotBeUsedIsRefusedInOneLine) {
    const fs::path locked = scratch.path() / "locked";
    // The inner folder is made before its parent is locked; without search permission on the
    // parent, nothing below it can be reached.
    fs::create_directories(locked / "inner");
    fs::permissions(locked, fs::perms::none);
    // The run under another user id has to get through the scratch folder, so it is opened to
    // everyone.
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    std::ofstream(scratch.path() / "plain.txt") << "x";
    const struct {
        const char* name;
        fs::path dir;
        std::vector<std::string> launcher;  // root may search any directory, so nobody tries
        const char* mention;
    } cases[] = {
        {"nameOver255Characters", scratch.path() / std::string(300, 'a'), {}, "File name too long"},
        {"unreadableDirectory",
         locked / "inner",
         {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"},
         "Permission denied"},
        {"aPlainFile", scratch.path() / "plain.txt", {}, "not a directory"},
        {"nothingThere", scratch.path() / "none", {}, "lacks"},
    };
    toMenu().save(scriptFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runProgram({"--headless", "--data-dir", data().string(), "--assets",
                                        c.dir.string(), "--script", scriptFile().string()},
                                       scratch.path(), c.launcher);
        expectRefused(run, c.mention, data());
    }
}

TEST_F(CommandLine, AMalformedLineIsNamedByNumberAndNothingRuns) {
    // Too few arguments, words or signs where a number belongs, an unknown command, and too many
    // arguments. A fraction is wrong for frames, though wait takes one.
    const std::vector<std::string> bad = {
        "tap 10",      "tap 10 x", "frames -1",  "frames 2.5", "wait soon", "key",   "key sideways",
        "swipe 1 2 3", "jump 4",   "frames 2 3", "screenshot", "dump now",  "down 1"};
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        // Good lines, a comment and a blank one before it, and a store-changing play after.
        const std::string text =
            "frames 3\n# a comment\n\ntap 360 192  # play\n" + line + "\n" + "wait 1\nkey back\n";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the program starts.
        std::ofstream(scriptFile()) << text;
        const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                     assets.root().string(), "--script", scriptFile().string()});
        expectRefused(run, "line 5", data());
    }
}

TEST_F(CommandLine, CommentsAndBlankLinesAreSkipped) {
    std::ofstream(scriptFile()) << "# to the menu\n\n   \nwait 2.5   # the splash\nframes 108\n# done\n";
    const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                 assets.root().string(), "--script", scriptFile().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.named("scene").back()["screen"], "MainMenuScene");
    // At 60 frames a second, wait 2.5 is 150 frames, and 150 + 108 = 258; the skipped lines add
    // none.
    EXPECT_EQ(run.named("exit").at(0)["frames"], 258);
}

TEST_F(CommandLine, AnAssetDirectoryLackingAFileIsRefused) {
    const std::vector<std::string> required = game::requiredAssets();
    // back() on an empty vector is undefined, so the test stops here if the list is empty.
    ASSERT_FALSE(required.empty());
    for (const std::string& lacking : {std::string("arial.ttf"), std::string("Image/play2.png"),
                                       std::string("Level1to20/text.fnt"), required.back()}) {
        SCOPED_TRACE(lacking);
        // A new set for each pass, so that one file at a time is lacking.
        testsupport::FixtureAssets partial;
        partial.remove(lacking);
        toMenu().save(scriptFile());
        const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                     partial.root().string(), "--script", scriptFile().string()});
        expectRefused(run, lacking, data());
        expectRefused(run, "pass --assets DIR", data());
    }
}

TEST_F(CommandLine, AnAssetThatIsNoFileIsNamedAsSuch) {
    // Each case pairs what to put in the picture's place with how the message must describe it.
    // The link is expected to be judged by its target, a device that could be read forever.
    const std::pair<std::function<void(const fs::path&)>, std::string> cases[] = {
        {[](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file but a device"},
        {[](const fs::path& p) { fs::create_directory(p); }, "is not a regular file but a directory"},
    };
    for (const auto& [make, mention] : cases) {
        SCOPED_TRACE(mention);
        testsupport::FixtureAssets odd;
        // The real picture goes first, as a symlink cannot be created over an existing name.
        odd.remove("Image/play1.png");
        make(odd.root() / "Image/play1.png");
        toMenu().save(scriptFile());
        const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                     odd.root().string(), "--script", scriptFile().string()});
        expectRefused(run, (odd.root() / "Image/play1.png").string() + " " + mention, data());
    }
}

TEST_F(CommandLine, WithoutTheAdvertProgressIsStoredOnceAndTheLevelStays) {
    Script s = toLevelSelect();
    s.tap(cellOnScreen(1)).frames(kFadeFrames);
    const game::LevelSpec& level1 = game::kLevels[0];
    spell(s, level1, level1.answer);
    // Read before the door is tapped and after the answer is spelled: the first tap falls on the
    // next frame, hence the + 1.
    const long firstTap = s.frame + 1;
    s.tap(kDoor, 3).frames(kFadeFrames).dump();
    const Outcome run = play(s, {"--missing", "AppActivity.showIntestial"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stores = run.named("store");
    // Three taps, yet progress is stored once: the value 2 is the level after the one solved.
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["value"], 2);
    EXPECT_EQ(stores[0]["frame"], firstTap);
    EXPECT_EQ(run.named("flush").size(), 1u);
    const auto missing = run.named("host-missing");
    // Each of the three taps asks for the advert again, one frame after the other, from firstTap
    // to firstTap + 2.
    ASSERT_EQ(missing.size(), 3u);
    for (std::size_t i = 0; i < missing.size(); ++i) {
        EXPECT_EQ(missing[i]["class"], "AppActivity");
        EXPECT_EQ(missing[i]["method"], "showIntestial");
        EXPECT_EQ(missing[i]["frame"], firstTap + long(i));
    }
    EXPECT_TRUE(run.named("host").empty());
    // No fade after the two that brought the level in.
    EXPECT_EQ(run.named("transition").size(), 3u);
    EXPECT_EQ(run.named("dump").at(0)["scene"]["children"][0]["screen"], "Level1");
    // The whole file is compared, so a further key in it would fail the test.
    EXPECT_EQ(storeFile(), (nlohmann::json{{"BestLevel", 2}}));
}

TEST_F(CommandLine, WithoutCloseAppTheBackKeyOnTheMenuAsksNothingMore) {
    Script s = toMenu();
    s.back();
    // Read after back(), so it needs no + 1 to match the frame the event carries.
    const long pressed = s.frame;
    // This tap shows that the menu still takes input after the close request found no method.
    s.tap(kMoreButton);
    const Outcome run = play(s, {"--missing", "AppActivity.closeApp"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto missing = run.named("host-missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]["method"], "closeApp");
    EXPECT_EQ(missing[0]["frame"], pressed);
    const auto calls = run.named("host");
    // An advert request following the back key would appear in this list or in the missing one,
    // and each holds a single entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["method"], "moreGames");
    // Reaching the menu takes one transition, so neither the back key nor the button started
    // another.
    EXPECT_EQ(run.named("transition").size(), 1u);
}

TEST_F(CommandLine, SeveralMethodsCanBeMissingAtOnce) {
    Script s = toMenu();
    s.tap(kMoreButton).tap(kPrivacyButton).back();
    // The flag is repeated, and each use must add a method rather than replace the one before.
    const Outcome run =
        play(s, {"--missing", "GameInfo.moreGames", "--missing", "AppActivity.showIntestial"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> missing, called;
    for (const auto& e : run.named("host-missing"))
        missing.push_back(e["class"].get<std::string>() + "." + e["method"].get<std::string>());
    for (const auto& e : run.named("host"))
        called.push_back(e["class"].get<std::string>() + "." + e["method"].get<std::string>());
    // Both lists are compared in order. The privacy page and closeApp are still called, so a
    // missing method stops neither the later buttons nor the back key.
    EXPECT_EQ(missing, (std::vector<std::string>{"GameInfo.moreGames", "AppActivity.showIntestial"}));
    EXPECT_EQ(called, (std::vector<std::string>{"GameInfo.privacyPolicy", "AppActivity.closeApp"}));
}

}  // namespace
}  // namespace e2e
