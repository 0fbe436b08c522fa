/*
 * Turns argv into an Options value, or into printed text and an exit status. parseOptions first
 * scans argv for empty values, then lets CLI11 parse into local strings, and only then checks and
 * converts them, with the default folders filled in where a flag was left out. Refusals go to
 * stderr with status 2, help and version to stdout with status 0. Whether the asset folder is
 * usable is not decided during parsing: the caller asks assetDirProblem afterwards.
 */
#include "platform/desktop/Options.h"

#include "engine/host/GLView.h"
#include "game/app/RequiredAssets.h"
#include "platform/desktop/HelpText.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

namespace platform::desktop {
namespace fs = std::filesystem;

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME the result is
// ./.local/share/riddle, relative to the current directory.
fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "riddle";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "riddle";
}

namespace {
constexpr const char* kHelpHint = "(run 'riddle --help' for the flags)";

// Follows the /proc/self/exe link, so the answer does not depend on argv[0] or the current
// directory. When the link cannot be read the path is empty, which defaultAssetDir tests for.
fs::path programDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// Only the program of the build tree may read the source tree's assets: the build names them in
// a file beside it, which nothing installs. An installed copy that read them would work on the
// machine that built it and fail, naming a stranger's path, everywhere else; and no path of the
// building machine is compiled in, so two builds from different folders give the same program.
std::optional<fs::path> buildTreeAssets(const fs::path& dir) {
    std::ifstream marker(dir / "riddle-source-assets.txt");
    std::string line;
    // Only the first line counts. A file that does not exist fails in getline just as an empty one
    // does, so both give nothing.
    if (!std::getline(marker, line) || line.empty()) return std::nullopt;
    return fs::path(line);
}
// "WxH" with both sides whole numbers from 1 to 16384; nothing for anything else.
std::optional<engine::Size> parseScreenSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion exists to catch trailing text, so exactly 3 must be filled: "800x480"
    // gives 3, "800x480p" gives 4 and "800x" gives 2.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    constexpr int kLargest = 16384;
    if (w < 1 || h < 1 || w > kLargest || h > kLargest) return std::nullopt;
    return engine::Size{float(w), float(h)};
}
}  // namespace

fs::path defaultAssetDir() {
    const fs::path dir = programDir();
    // With the program's folder unknown, the configured path is returned as it stands, with
    // nothing joined before it.
    if (dir.empty()) return RIDDLE_DATA_FROM_BIN;
    std::error_code ec;
    const fs::path installed = fs::weakly_canonical(dir / RIDDLE_DATA_FROM_BIN, ec);
    // The font serves as the sign that the installed folder is really there. When it is absent and
    // no build-tree file names another folder, the installed path is still returned, so
    // assetDirProblem has a path to report on.
    if (fs::is_regular_file(installed / "arial.ttf", ec)) return installed;
    return buildTreeAssets(dir).value_or(installed);
}

std::optional<std::string> assetDirProblem(const fs::path& assets) {
    if (const auto problem = game::assetRootProblem(assets))
        return *problem +
               "; pass --assets DIR, the folder that holds the game's arial.ttf, Image/, Level1to20/ and "
               "fonts/";
    return std::nullopt;
}

std::string unusableAssetLine(const std::string& unusable) { return "cannot use asset " + unusable; }

namespace {
// What each flag that takes a value accepts, for the words of a refusal.
const std::map<std::string_view, std::string_view> kAccepted = {
    {"--data-dir", "a folder"}, {"--assets", "a folder"},
    {"--record", "a file"},     {"--script", "a file, or - for standard input"},
    {"--scale", "1 or 2"},      {"--audio", "a file"},
};

// The first flag given an empty value ("--data-dir ''" or "--data-dir="), which the parser
// would take as not given at all: for --data-dir, the player's own save.
std::optional<std::string_view> flagWithEmptyValue(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        const std::size_t eq = arg.find('=');
        // In "--data-dir=" the equals sign is at index 10 and the size is 11, so nothing follows
        // it. The returned view points into argv and needs no copy.
        if (eq != std::string_view::npos && eq + 1 == arg.size() && kAccepted.contains(arg.substr(0, eq)))
            return arg.substr(0, eq);
        // A flag that ends the command line has no next argument to look at; it is left for the
        // parser to refuse.
        if (kAccepted.contains(arg) && i + 1 < argc && argv[i + 1][0] == '\0') return arg;
    }
    return std::nullopt;
}

// The result is false in every case, so checkValues can refuse and return in one statement.
// Callers with another return type ignore it and return nullopt themselves.
bool refuse(int& exitStatus, const std::string& words) {
    std::fprintf(stderr, "riddle: %s %s\n", words.c_str(), kHelpHint);
    exitStatus = 2;
    return false;
}

// Flags whose values the parser takes as given are checked here, each refusal one line.
bool checkValues(const std::string& scale, Options& o, int& exitStatus) {
    // An empty string can only mean that --scale was not given, because flagWithEmptyValue has
    // already refused an empty value.
    if (!scale.empty() && scale != "1" && scale != "2")
        return refuse(exitStatus, "--scale takes 1 or 2 (the art set drawn from), not '" + scale + "'");
    o.scale = scale == "2" ? 2 : 1;
    // The dot must have text on both sides: "A.b" passes, while "Ab", ".b" and "A." are refused.
    // The search for a dot comes first because front and back may not be called on an empty
    // string.
    for (const std::string& m : o.missing)
        if (m.find('.') == std::string::npos || m.front() == '.' || m.back() == '.')
            return refuse(exitStatus, "--missing wants CLASS.METHOD, not '" + m + "'");
    return true;
}
}  // namespace

// The scale plays no part here: with --scale 2 and no --screen the window still opens at the
// design size.
engine::Size windowSizeOf(const Options& options) { return options.screen.value_or(engine::kDesignSize); }

std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus) {
    Options o;
    CLI::App cli{"Riddle Wheels: a riddle game of 64 letter-wheel levels", "riddle"};
    cli.footer(helpFooter());
    cli.set_version_flag("--version", std::string("riddle ") + RIDDLE_VERSION);
    std::string dataDir, assets, record, audio;
    cli.add_option("--data-dir", dataDir, "where progress (store.json) is saved")->type_name("DIR");
    cli.add_option("--assets", assets, "the folder of the game's art and fonts")->type_name("DIR");
    cli.add_flag("--headless", o.headless, "no window; fixed 1/60 s frames; read a script");
    cli.add_option("--script", o.script, "headless script to run ('-' for standard input, the default)")
        ->type_name("FILE");
    cli.add_flag("--draw", o.draw, "headless: draw every frame offscreen, as a window would");
    cli.add_option("--missing", o.missing, "the host stand-in lacks CLASS.METHOD (repeatable)")
        ->type_name("CLASS.METHOD")
        ->take_all();
    std::string renderer = "sdl";
    cli.add_option("--renderer", renderer, "which renderer draws: sdl (the default) or gles2")
        ->type_name("sdl|gles2")
        ->check(CLI::IsMember({"sdl", "gles2"}));
    std::string scale;
    cli.add_option("--scale", scale,
                   "headless: draw from the art set of this scale, screenshots at 1600x960 for 2")
        ->type_name("1|2");
    std::string screen, fit = "aspect";
    cli.add_option("--screen", screen,
                   "headless: screenshots and --draw frames at this size, the design fitted in (default: "
                   "800x480 times --scale); the window: the size it opens at (default: 800x480)")
        ->type_name("WxH");
    cli.add_option("--fit", fit, "aspect (the default) keeps the design's shape; stretch fills the screen")
        ->type_name("aspect|stretch")
        ->check(CLI::IsMember({"aspect", "stretch"}));
    cli.add_option("--record", record, "window mode: write the game as played as a headless script")
        ->type_name("FILE");
    cli.add_option("--audio", audio, "headless: write the run's sound mix (48 kHz, stereo, 16-bit WAV)")
        ->type_name("FILE.wav");
    // This has to come before the parse, since afterwards an empty string looks the same as a flag
    // left out. The lookup with at cannot throw, as only keys of kAccepted are returned.
    if (const auto flag = flagWithEmptyValue(argc, argv)) {
        refuse(exitStatus, std::string(*flag) + " was given an empty value; it takes " +
                               std::string(kAccepted.at(*flag)));
        return std::nullopt;
    }
    try {
        // Help and version arrive as exceptions derived from ParseError, so their handlers must
        // stay ahead of the general one; otherwise --help would end as an error with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        exitStatus = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", cli.version().c_str());
        exitStatus = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "riddle: %s %s\n", e.what(), kHelpHint);
        exitStatus = 2;
        return std::nullopt;
    }
    if (!checkValues(scale, o, exitStatus)) return std::nullopt;
    // With no --screen, o.screen stays empty, which tells later code to derive the size itself.
    if (!screen.empty()) {
        o.screen = parseScreenSize(screen);
        if (!o.screen) {
            refuse(exitStatus, "--screen wants WIDTHxHEIGHT (1 to 16384 each), not '" + screen + "'");
            return std::nullopt;
        }
    }
    // The dereference has no test of its own: it relies on IsMember having let only "aspect" and
    // "stretch" through, so a name added there must also be known to fitModeNamed.
    o.fit = *engine::fitModeNamed(fit);
    o.dataDir = dataDir.empty() ? defaultDataDir() : fs::path(dataDir);
    o.assets = assets.empty() ? defaultAssetDir() : fs::path(assets);
    o.record = record;
    o.audio = audio;
    // This rule joins two flags, so it waits until both are known; --headless may stand after
    // --audio on the command line.
    if (!o.audio.empty() && !o.headless) {
        refuse(exitStatus, "--audio is for --headless runs; the window plays its sound");
        return std::nullopt;
    }
    o.renderer = renderer == "gles2" ? RendererKind::Gles2 : RendererKind::Sdl;
    return o;
}

}  // namespace platform::desktop
