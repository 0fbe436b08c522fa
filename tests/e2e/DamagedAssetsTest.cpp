/*
 * Damages one picture or font at a time in a set of fixture assets and checks that the program
 * refuses to start, headless or windowed. Each entry of a table pairs a way to do the damage with
 * the file and the reason the single error line must mention. The test applies each entry to its
 * own copy of the assets, while the data directory is shared by all the runs. A last test starts
 * the program on the shipped assets and expects no complaint.
 */
#include "tests/e2e/RiddleProgram.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace e2e {
namespace {

using DamagedAssets = RiddleRun;

void cutShort(const fs::path& file, std::size_t keep) {
    // Read in full before the stream below opens, since opening it with trunc empties the file. A
    // `keep` of 0 leaves an empty file, and one beyond the end leaves the file whole.
    const std::string bytes = readFile(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
}

// The fixture font's text with every match of `pattern` replaced by `with`.
void editFont(const fs::path& file, const std::string& pattern, const std::string& with) {
    // A pattern that matches nothing writes the same text back without an error, so a pattern here
    // must follow the fixture font's exact spelling.
    const std::string text = std::regex_replace(readFile(file), std::regex(pattern), with);
    std::ofstream(file, std::ios::trunc) << text;
}

// The shipped font replaced by one of its damaged copies.
void damageFont(const fs::path& root, const char* copy) {
    // Without overwrite_existing the copy would fail on a font that is already there.
    fs::copy_file(fs::path(RIDDLE_TRUETYPE_MUTANTS) / copy, root / "arial.ttf",
                  fs::copy_options::overwrite_existing);
}

struct Damage {
    const char* name;
    // Not always the file that was damaged: cutting text_0.png short must be reported under
    // text.fnt, the font that uses it as its page.
    const char* file;  // the file the error must name
    std::function<void(const fs::path& root)> apply;
    const char* why;  // a word of the reason
};

// The two font edits rely on how the .fnt text is written. The space after "id=65" keeps the
// pattern from also removing a glyph such as 650, and putting a 9 before each y turns 12 into 912.
const Damage kDamages[] = {
    {"truncatedPlayButton", "Image/play1.png", [](const fs::path& r) { cutShort(r / "Image/play1.png", 60); },
     "damaged"},
    {"emptyUnlockedCell", "Image/unlocked.png",
     [](const fs::path& r) { cutShort(r / "Image/unlocked.png", 0); }, "picture"},
    {"wheelOfText", "Level1to20/image6.png",
     [](const fs::path& r) { std::ofstream(r / "Level1to20/image6.png") << "not a picture"; }, "picture"},
    {"fontPageTruncated", "Level1to20/text.fnt",
     [](const fs::path& r) { cutShort(r / "Level1to20/text_0.png", 40); }, "page picture"},
    {"fontTruncated", "Level1to20/text.fnt",
     [](const fs::path& r) { cutShort(r / "Level1to20/text.fnt", 200); }, "glyph"},
    {"fontWithoutTheLetterA", "Level1to20/text.fnt",
     [](const fs::path& r) { editFont(r / "Level1to20/text.fnt", "char id=65 [^\n]*\n", ""); }, "glyph 'A'"},
    {"fontGlyphsOutsideThePage", "fonts/lvlpgfont-export.fnt",
     [](const fs::path& r) { editFont(r / "fonts/lvlpgfont-export.fnt", " y=", " y=9"); }, "outside"},
    {"trueTypeTruncated", "arial.ttf", [](const fs::path& r) { cutShort(r / "arial.ttf", 100); }, ""},
    {"trueTypeMapOutsideTheFile", "arial.ttf",
     [](const fs::path& r) { damageFont(r, "hand-cmap-offsets-outside-the-file.ttf"); }, "character map"},
    {"trueTypeGlyphOf0x7fffContours", "arial.ttf",
     [](const fs::path& r) { damageFont(r, "hand-glyph-of-0x7fff-contours.ttf"); }, "contours"},
};

TEST_F(DamagedAssets, EachDamagedPictureOrFontStopsTheStartWithOneLineNamingIt) {
    toMenu().save(scriptFile());
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        // Made anew on each turn of the loop, so one entry's damage never carries over into the
        // next.
        testsupport::FixtureAssets damaged;
        d.apply(damaged.root());
        const std::vector<std::string> headless = {
            "--headless", "--data-dir",         data().string(), "--assets", damaged.root().string(),
            "--script",   scriptFile().string()};
        // The window checks before it looks for a display, so it says the same with none.
        const std::vector<std::string> window = {"--data-dir", data().string(), "--assets",
                                                 damaged.root().string()};
        // Both forms of start must give the same status, the same single line and no output.
        for (const auto& args : {headless, window}) {
            const Outcome run = runWith(args);
            EXPECT_EQ(run.status, 2);
            ASSERT_EQ(run.errLines.size(), 1u) << run.err;
            EXPECT_NE(run.errLines[0].find((damaged.root() / d.file).string()), std::string::npos)
                << run.errLines[0];
            EXPECT_NE(run.errLines[0].find(d.why), std::string::npos) << run.errLines[0];
            // No event may be printed before the assets are found to be bad.
            EXPECT_EQ(run.out, "");
        }
        // Looked at after both runs: a refused start must not leave a store behind. Since the data
        // directory is shared, a file left by one entry would fail the later ones too.
        EXPECT_FALSE(fs::exists(data() / "store.json"));
    }
}

TEST_F(DamagedAssets, TheShippedAssetsPassTheCheck) {
    toMenu().save(scriptFile());
    const Outcome run = runWith({"--headless", "--data-dir", data().string(), "--assets",
                                 RIDDLE_SOURCE_ASSETS, "--script", scriptFile().string()});
    // The counterpart of the damage test: a check grown too strict for the real art and fonts
    // would show here.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace e2e
