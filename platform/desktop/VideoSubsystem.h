#pragma once

#include <memory>
#include <string>

namespace platform::desktop {

// SDL's video subsystem, started for the life of the object: the display the window opens on.
class VideoSubsystem {
public:
    // Starts video; with no display to open returns null and a one-line reason in `error`.
    // `eglContexts` makes every OpenGL context of an X11 window an EGL one (see Window).
    static std::unique_ptr<VideoSubsystem> open(std::string& error, bool eglContexts = false);
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

private:
    VideoSubsystem() = default;
};

}  // namespace platform::desktop
