#include "platform/desktop/Options.h"

#include "game/app/RequiredAssets.h"
#include "platform/desktop/HelpText.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace platform::desktop {
namespace fs = std::filesystem;

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "riddle";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "riddle";
}

namespace {
constexpr const char* kHelpHint = "(run 'riddle --help' for the flags)";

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
    if (!std::getline(marker, line) || line.empty()) return std::nullopt;
    return fs::path(line);
}
}  // namespace

fs::path defaultAssetDir() {
    const fs::path dir = programDir();
    if (dir.empty()) return RIDDLE_DATA_FROM_BIN;
    std::error_code ec;
    const fs::path installed = fs::weakly_canonical(dir / RIDDLE_DATA_FROM_BIN, ec);
    if (fs::is_regular_file(installed / "arial.ttf", ec)) return installed;
    return buildTreeAssets(dir).value_or(installed);
}

std::optional<std::string> assetDirProblem(const fs::path& assets) {
    if (const auto problem = game::assetRootProblem(assets))
        return *problem +
               "; pass --assets DIR, the folder that holds the game's arial.ttf, Image/, Level1to20/ and "
               "fonts/";
    // Present is not enough: a damaged picture would leave a button of no size, the game stuck.
    if (const auto unusable = game::firstUnusableAsset(assets)) return "cannot use asset " + *unusable;
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus) {
    Options o;
    CLI::App cli{"Riddle Wheels: a riddle game of 64 letter-wheel levels", "riddle"};
    cli.footer(helpFooter());
    cli.set_version_flag("--version", std::string("riddle ") + RIDDLE_VERSION);
    std::string dataDir, assets, record;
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
    cli.add_option("--scale", o.scale,
                   "headless: draw from the art set of this scale, screenshots at 1600x960 for 2")
        ->type_name("1|2")
        ->check(CLI::IsMember({1, 2}));
    cli.add_option("--record", record, "window mode: write the game as played as a headless script")
        ->type_name("FILE");
    try {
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
    for (const std::string& m : o.missing)
        if (m.find('.') == std::string::npos || m.front() == '.' || m.back() == '.') {
            std::fprintf(stderr, "riddle: --missing wants CLASS.METHOD, not '%s' %s\n", m.c_str(), kHelpHint);
            exitStatus = 2;
            return std::nullopt;
        }
    o.dataDir = dataDir.empty() ? defaultDataDir() : fs::path(dataDir);
    o.assets = assets.empty() ? defaultAssetDir() : fs::path(assets);
    o.record = record;
    o.renderer = renderer == "gles2" ? RendererKind::Gles2 : RendererKind::Sdl;
    return o;
}

}  // namespace platform::desktop
