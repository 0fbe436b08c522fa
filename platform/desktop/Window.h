#pragma once

#include "engine/host/Application.h"
#include "engine/host/GLView.h"
#include "engine/image/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlHandles.h"
#include "platform/desktop/WindowSurface.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::desktop {

// The smallest window the game is laid out legibly in, in window coordinates: half the design.
inline constexpr engine::Size kMinimumWindowSize{engine::kDesignSize.width / 2,
                                                 engine::kDesignSize.height / 2};

struct WindowSettings {
    std::string title;
    int width = int(engine::kDesignSize.width);
    int height = int(engine::kDesignSize.height);
    engine::Size designSize = engine::kDesignSize;
    engine::GLContextAttrs contextAttrs;
    // How the design area meets the window: its shape kept, with margins, or stretched.
    engine::FitMode fit = engine::FitMode::Aspect;
};

// The desktop window: its size, full screen and minimum size, and the frames it presents,
// drawn by the surface of the renderer it was opened with at the drawable's size, the design
// fitted into the window as its settings say.
class Window {
public:
    // Opens a resizable window drawn by a surface from `surfaces`; on failure returns null and
    // a one-line reason in `error`.
    static std::unique_ptr<Window> open(const WindowSettings& settings, const WindowSurfaceFactory& surfaces,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window coordinates (the ones mouse events use), not drawable pixels.
    engine::Size size() const;
    // Whether the renderer was made to wait for the display's vertical blank on present.
    bool hasVsync() const { return surface_->hasVsync(); }
    // Makes the window a borderless one covering its whole display, or puts it back where and
    // as large as it was before: the same on a bare X server, which honours no full-screen
    // request, as under a window manager.
    void toggleFullscreen();
    bool isFullscreen() const { return windowed_.has_value(); }
    // After a resize: sets the window back to kMinimumWindowSize on each axis it is smaller
    // on (a bare X server ignores the size hints).
    void keepMinimumSize();
    // The size of what the window draws into, in drawable pixels (larger than size() on a
    // display that scales windows up).
    engine::Size drawableSize() const;
    // The size a frame is drawn at: the drawable's, but never under the minimum window size
    // in drawable pixels, even in the moment before a too small window is set back.
    engine::Size drawingSize() const;
    // What the window shows since its last present, rows top to bottom, in drawable pixels.
    // A GL surface draws the presented frame again to read it.
    engine::RgbaPixels readPixels();

    // Shows the picture at `icon` as the window's icon when the file is there (a warning on
    // standard error when it does not decode); nothing otherwise.
    void setIcon(const std::filesystem::path& icon);
    // Makes the canvas `designSize` big if it is not.
    void setDesignSize(engine::Size designSize);
    // Makes the canvas afresh, after the renderer lost its textures.
    void rebuildDrawing();
    // The canvas this frame is drawn on, then the present of what was drawn on it, at the
    // drawable's size, unless it is the same picture as the last one presented; true when it
    // presented.
    engine::Canvas& beginFrame();
    bool presentFrame();
    // Frees the uploads of pictures let go since the last frame (a screen left behind), once
    // the frame's logic has run and before it is drawn: its drawing may compose pictures
    // (labels) that would otherwise be made beside them.
    void freeGoneUploads() { surface_->freeGoneUploads(); }
    // Makes the next present draw even an unchanged picture: the window's pixels were lost or
    // may be stale (exposed, resized, restored).
    void invalidate() { stale_ = true; }

private:
    Window() = default;
    engine::ScreenFit fitOn(engine::Size drawable) const { return {drawable, designSize_, fitMode_}; }
    void coverDisplay();
    void restoreWindowed();

    // Declared in the order they are made; the surface goes before the window it draws into.
    engine::WindowPtr window_;
    std::unique_ptr<WindowSurface> surface_;
    engine::Size designSize_;
    engine::FitMode fitMode_ = engine::FitMode::Aspect;
    // What the last present showed, and this frame's drawing to compare with it.
    engine::DrawList presented_{{}};
    engine::DrawList frame_{{}};
    engine::Size presentedDrawable_;
    // Where and how large the window was before it covered the display; empty when windowed.
    std::optional<SDL_Rect> windowed_;
    bool stale_ = true;
};

}  // namespace platform::desktop
