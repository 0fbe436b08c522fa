#include "platform/desktop/Options.h"

#include "game/app/RequiredAssets.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace desktop {
namespace fs = std::filesystem;

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "riddle";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "riddle";
}

namespace {
fs::path programDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}
}  // namespace

fs::path defaultAssetDir() {
    const fs::path dir = programDir();
    for (const fs::path& candidate : {dir / ".." / "share" / "riddle", dir / "assets"})
        if (!dir.empty() && fs::is_regular_file(candidate / "arial.ttf")) return fs::weakly_canonical(candidate);
    return RIDDLE_SOURCE_ASSETS;
}

std::optional<std::string> missingAsset(const fs::path& assets) {
    for (const std::string& p : riddle::requiredAssets())
        if (!fs::is_regular_file(assets / p)) return p;
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus) {
    Options o;
    CLI::App cli{"Riddle Wheels: a riddle game of 64 letter-wheel levels"};
    cli.set_version_flag("--version", std::string("riddle ") + RIDDLE_VERSION);
    std::string dataDir, assets, record;
    cli.add_option("--data-dir", dataDir, "where store.json lives");
    cli.add_option("--assets", assets, "asset root");
    cli.add_flag("--headless", o.headless, "no window; fixed 1/60 s frames; read a script");
    cli.add_option("--script", o.script, "headless script to run ('-' for standard input)");
    cli.add_flag("--draw", o.draw, "headless: draw every frame offscreen with the software renderer");
    cli.add_option("--missing", o.missing, "the host stand-in lacks CLASS.METHOD (repeatable)")->take_all();
    cli.add_option("--record", record, "window mode: write the game as played as a headless script");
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
        std::fprintf(stderr, "riddle: %s\n", e.what());
        exitStatus = 2;
        return std::nullopt;
    }
    for (const std::string& m : o.missing)
        if (m.find('.') == std::string::npos || m.front() == '.' || m.back() == '.') {
            std::fprintf(stderr, "riddle: --missing wants CLASS.METHOD, not '%s'\n", m.c_str());
            exitStatus = 2;
            return std::nullopt;
        }
    o.dataDir = dataDir.empty() ? defaultDataDir() : fs::path(dataDir);
    o.assets = assets.empty() ? defaultAssetDir() : fs::path(assets);
    o.record = record;
    return o;
}

}  // namespace desktop
