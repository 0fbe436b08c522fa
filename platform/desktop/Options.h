#pragma once

#include "engine/core/ScreenFit.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

// Which renderer draws: SDL's (the default; software offscreen) or the OpenGL ES 2 one.
enum class RendererKind { Sdl, Gles2 };

// What the command line asked for.
struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    bool headless = false;
    std::string script = "-";  // "-" reads standard input
    bool draw = false;
    RendererKind renderer = RendererKind::Sdl;
    int scale = 1;  // headless: screenshots at this many times the design size unless `screen` is given
    // Headless: the size of screenshots and --draw frames; none means the design size times
    // `scale`. The window: the size it opens at; none means the design size.
    std::optional<engine::Size> screen;
    engine::FitMode fit = engine::FitMode::Aspect;
    std::vector<std::string> missing;  // CLASS.METHOD the host stand-in lacks
    std::filesystem::path record;
    std::filesystem::path audio;  // headless: the run's sound mix as a WAV file
};

// Parses argv; on a bad command line prints one line (or the help/version) and returns the
// exit status in `exitStatus` with no options.
std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus);

// The size the window opens at, in window coordinates.
engine::Size windowSizeOf(const Options& options);

// The data directory when none is given: $XDG_DATA_HOME/riddle, else ~/.local/share/riddle.
std::filesystem::path defaultDataDir();
// The asset root when none is given: the one installed with the program (the configured data
// directory, relative to the program's own folder); the source tree's only for the program of
// the build tree.
std::filesystem::path defaultAssetDir();
// What keeps `assets` from serving as the asset root, as one line (it cannot be read, is no
// directory or lacks a file the game needs), or nothing. Whether each file decodes is for
// game::AssetCheck, which may run beside the start.
std::optional<std::string> assetDirProblem(const std::filesystem::path& assets);
// The line that reports the asset check's verdict `unusable`.
std::string unusableAssetLine(const std::string& unusable);

}  // namespace platform::desktop
