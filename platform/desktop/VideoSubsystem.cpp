#include "platform/desktop/VideoSubsystem.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::desktop {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string displayName() {
    if (isSet("SDL_VIDEODRIVER"))
        return std::string("(SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + ")";
    if (isSet("DISPLAY")) return std::getenv("DISPLAY");
    return std::getenv("WAYLAND_DISPLAY");
}

// Starts the video subsystem on `driver` (SDL's own choice when null); false with SDL's reason.
bool startVideo(const char* driver, std::string& reason) {
    // The window's class is the application ID, so a desktop matches the window to its entry
    // (StartupWMClass); a class set in the environment by the user is kept.
    SDL_SetHintWithPriority("SDL_VIDEO_X11_WMCLASS", RIDDLE_APP_ID, SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority("SDL_VIDEO_WAYLAND_WMCLASS", RIDDLE_APP_ID, SDL_HINT_DEFAULT);
    ::setenv("SDL_VIDEO_X11_WMCLASS", RIDDLE_APP_ID, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", RIDDLE_APP_ID, 0);
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    reason = SDL_GetError();
    return false;
}

// Wayland's client library finds a display by name only under XDG_RUNTIME_DIR, and says so
// on standard error itself when that is unset; the check keeps the error to one line.
bool startWayland(std::string& reason) {
    if (!isSet("XDG_RUNTIME_DIR") && std::getenv("WAYLAND_DISPLAY")[0] != '/') {
        reason = "XDG_RUNTIME_DIR is not set";
        return false;
    }
    return startVideo("wayland", reason);
}

}  // namespace

std::unique_ptr<VideoSubsystem> VideoSubsystem::open(std::string& error, bool eglContexts) {
    // Read when the subsystem starts, not when a window or context is made.
    if (eglContexts) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    constexpr const char* kHint = " (use --headless to run without a window)";
    std::string reason;
    // A driver chosen by hand (kmsdrm, offscreen) is SDL's to judge. Otherwise only the
    // display servers named in the environment are tried: SDL would fall back to its
    // offscreen driver and run the game in a window nobody can see.
    bool started = false;
    if (isSet("SDL_VIDEODRIVER")) {
        started = startVideo(nullptr, reason);
    } else if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set") + kHint;
        return nullptr;
    } else {
        started = (isSet("DISPLAY") && startVideo("x11", reason)) ||
                  (isSet("WAYLAND_DISPLAY") && startWayland(reason));
    }
    if (!started) {
        error = "cannot open the display " + displayName() + ": " + reason + kHint;
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<VideoSubsystem>(new VideoSubsystem());
}

VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace platform::desktop
