/*
 * Fills folders with generated plain pictures and bitmap fonts, one system font and the source
 * sounds, and deletes the temporary ones when their owners go. The writers that take a root do the
 * work, and the fixture's own methods pass them its folder. A new fixture copies a pristine set,
 * which comes from the build's folder if that exists and is otherwise generated on first use in
 * the process. Edits made through a fixture therefore touch its copy alone.
 */
#include "tests/support/FixtureAssets.h"

#include "tests/support/Pictures.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace fs = std::filesystem;

namespace {

// The process id keeps concurrent test programs apart and the counter, shared by all prefixes,
// separates calls within one: process 42 might get riddle-test-42-0, then riddle-assets-42-1.
// create_directories returns false when the folder already exists, perhaps left by an earlier
// process with the same id, so the loop tries the next number; a real failure throws instead of
// looping.
fs::path makeTempDir(const char* prefix) {
    static std::atomic<int> counter{0};
    for (;;) {
        fs::path p = fs::temp_directory_path() /
                     (std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (fs::create_directories(p)) return p;
    }
}

}  // namespace

TempDir::TempDir() : path_(makeTempDir("riddle-test-")) {}
TempDir::~TempDir() {
    // With an error_code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {

void writeImageUnder(const fs::path& root, std::string_view relPath, engine::Size size,
                     engine::Color3 color) {
    const fs::path file = root / relPath;
    fs::create_directories(file.parent_path());
    // A JPEG path still gets PNG bytes: the decoder goes by content.
    writePngFile(file, filledPixels(int(size.width), int(size.height), color));
}

// Lays out 95 glyphs, codes 32 to 126, in a grid of 16 columns and 6 rows, which leaves the last
// cell unused. The page is solid white, so a glyph is simply a rectangle of it. At scale 1 the
// page is 192 x 120 pixels.
void writeBitmapFontUnder(const fs::path& root, std::string_view relPath, int scale) {
    using F = FixtureAssets;
    const fs::path file = root / relPath;
    const std::string page = file.stem().string() + "_0.png";
    constexpr int kColumns = 16;
    const int advance = F::kGlyphAdvance * scale, lineHeight = F::kLineHeight * scale;
    // The page goes beside the .fnt file, which refers to it by bare name: text.fnt gets
    // text_0.png. Writing it first also creates the folder that the stream below needs, as
    // ofstream makes no directories.
    writeImageUnder(root, (fs::path(relPath).parent_path() / page).string(),
                    {float(kColumns * advance), float(6 * lineHeight)}, {255, 255, 255});
    std::ofstream out(file);
    out << "info face=\"Fixture\" size=" << lineHeight
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        << "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n";
    out << "common lineHeight=" << lineHeight << " base=" << 16 * scale << " scaleW=" << kColumns * advance
        << " scaleH=" << 6 * lineHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    out << "chars count=95\n";
    for (int c = 32; c < 127; ++c) {
        const int i = c - 32;
        // For 'A' (65) at scale 1, i is 33, so column 1 and row 2 give x=12, y=40. The space has
        // no area but still advances like the others.
        out << "char id=" << c << " x=" << (i % kColumns) * advance << " y=" << (i / kColumns) * lineHeight
            << " width=" << (c == ' ' ? 0 : F::kGlyphWidth * scale)
            << " height=" << (c == ' ' ? 0 : 16 * scale) << " xoffset=0 yoffset=" << 2 * scale
            << " xadvance=" << advance << " page=0 chnl=15\n";
    }
    out << "kernings count=0\n";
}

// Expects a root not filled before, since copying the font at the end throws if its target exists.
// Pictures share a default colour unless one is given, and those the layout depends on take their
// sizes from the fixture's constants.
void writeEveryAsset(const fs::path& root) {
    using F = FixtureAssets;
    const auto image = [&root](std::string_view p, engine::Size size, engine::Color3 color = {200, 120, 40}) {
        writeImageUnder(root, p, size, color);
    };
    const engine::Size screen{800, 480};
    for (const char* p :
         {"Image/loadingbg.jpg", "Image/mainpage.png", "Image/commingbg.jpg", "Image/lvlbg.png",
          "Image/backscreen.png", "Level1to20/bg5.png", "Level1to20/bg2.png", "Level1to20/bg3.png"})
        image(p, screen, {30, 40, 60});
    for (const char* p : {"Image/L.png", "Image/O.png", "Image/A.png", "Image/D.png", "Image/I.png",
                          "Image/N.png", "Image/G.png"})
        image(p, F::kLetter);
    image("Image/play1.png", F::kPlay);
    image("Image/play2.png", F::kPlay, {120, 60, 20});
    image("Image/more.png", F::kSmallButton);
    image("Image/ppBtn.png", F::kSmallButton);
    image("Image/soundOn.png", F::kSpeaker, {40, 140, 210});
    image("Image/soundOff.png", F::kSpeaker, {120, 130, 140});
    image("Image/locked.png", F::kCell, {90, 90, 90});
    image("Image/unlocked.png", F::kCell, {40, 160, 60});
    image("Level1to20/board.png", F::kBoard, {120, 80, 40});
    image("Level1to20/image6.png", F::kWheel, {230, 230, 230});
    image("Level1to20/highlight.png", F::kHighlight, {250, 200, 60});
    for (const char* p : {"Level1to20/left1.png", "Level1to20/right1.png", "Level1to20/left2.png",
                          "Level1to20/right2.png", "Level1to20/left3.png", "Level1to20/right3.png"})
        image(p, F::kPanel, {100, 60, 30});
    writeBitmapFontUnder(root, "Level1to20/text.fnt", 1);
    writeBitmapFontUnder(root, "fonts/lvlpgfont-export.fnt", 1);
    // A missing system font throws here, which stops the whole set from being made.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root / "arial.ttf");
    // The game's own sounds: small, and what the mixer tests of whole flows listen for.
    fs::copy(RIDDLE_SOURCE_SOUNDS, root / "sounds");
}

// The set as a fresh fixture holds it, encoded once (encoding is what costs): by the build,
// into the folder every test program copies from, or else once per process. Each fixture
// starts as a copy, so one test's changes never reach another.
const fs::path& pristineAssets() {
#ifdef RIDDLE_FIXTURE_SET
    static const fs::path built = RIDDLE_FIXTURE_SET;
    // A configured folder that was never built is no error: control falls through to generating
    // the set.
    if (fs::is_directory(built)) return built;
#endif
    // The member's initialiser makes the folder before the constructor body fills it. As a static
    // object it lives until the program exits, and its destructor then deletes the folder.
    struct Pristine {
        fs::path root = makeTempDir("riddle-assets-pristine-");
        Pristine() { writeEveryAsset(root); }
        ~Pristine() {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    };
    static const Pristine pristine;
    return pristine.root;
}

}  // namespace

bool writeFixtureSet(const fs::path& dir) {
    // Written aside and renamed into place, so that a build stopped half-way leaves no
    // half-written set for the tests to copy.
    const fs::path partial = dir.string() + ".partial";
    std::error_code ec;
    // Leftovers of an interrupted run must go, or writeEveryAsset would throw on the font already
    // there.
    fs::remove_all(partial, ec);
    fs::create_directories(partial);
    writeEveryAsset(partial);
    // A rename cannot replace a folder that still has files, so the old set is removed first. The
    // rename then overwrites ec, so the result speaks for the rename alone; errors while writing
    // the set throw instead.
    fs::remove_all(dir, ec);
    fs::rename(partial, dir, ec);
    return !ec;
}

FixtureAssets::FixtureAssets() : root_(makeTempDir("riddle-assets-")) {
    // Without the recursive option the pictures and fonts in subfolders would be left out.
    fs::copy(pristineAssets(), root_, fs::copy_options::recursive);
}

FixtureAssets::~FixtureAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FixtureAssets::writeImage(std::string_view relPath, engine::Size size, engine::Color3 color) {
    writeImageUnder(root_, relPath, size, color);
}

void FixtureAssets::writeBitmapFont(std::string_view relPath, int scale) {
    writeBitmapFontUnder(root_, relPath, scale);
}

// Removing a file that is not there does nothing; a folder with contents makes this throw.
void FixtureAssets::remove(std::string_view relPath) { fs::remove(root_ / relPath); }

}  // namespace testsupport
