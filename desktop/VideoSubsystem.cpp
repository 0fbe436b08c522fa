#include "desktop/VideoSubsystem.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::unique_ptr<VideoSubsystem> VideoSubsystem::open(std::string& error) {
    // A driver chosen by hand (kmsdrm, offscreen) needs neither variable, so only SDL can judge it.
    if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless to run without a window)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError() + " (use --headless to run without a window)";
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<VideoSubsystem>(new VideoSubsystem());
}

VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace desktop
