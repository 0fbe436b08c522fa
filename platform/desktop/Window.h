#pragma once

#include "engine/host/Application.h"
#include "engine/host/GLView.h"
#include "engine/image/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlHandles.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SdlCanvas;
namespace gles2 {
class Gles2Canvas;
}
}  // namespace engine

namespace platform::desktop {

// The smallest window the game is laid out legibly in, in window coordinates: half the design.
inline constexpr engine::Size kMinimumWindowSize{engine::kDesignSize.width / 2,
                                                 engine::kDesignSize.height / 2};

struct WindowSettings {
    std::string title;
    int width = int(engine::kDesignSize.width);
    int height = int(engine::kDesignSize.height);
    // Shown as the window's icon when the file is there; no icon otherwise.
    std::filesystem::path icon;
    engine::Size designSize = engine::kDesignSize;
    engine::GLContextAttrs contextAttrs;
    // Draw with the GLES2 renderer on an OpenGL ES 2 context from SDL, not SDL's renderer.
    bool gles2 = false;
};

// The desktop window and everything that draws into it: its renderer (accelerated where
// possible, SDL's software one otherwise) and the engine's canvas over it. The scene is drawn
// straight into the drawable at its own size, the design stretched over the whole window on
// each axis alone. With `gles2` it is an OpenGL ES 2 context instead, which the GLES2
// renderer draws into at the window's size, the design stretched by its projection.
class Window {
public:
    // Opens a resizable window; on failure returns null and a one-line reason in `error`.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window coordinates (the ones mouse events use), not drawable pixels.
    engine::Size size() const;
    // Whether the renderer was made to wait for the display's vertical blank on present.
    bool hasVsync() const { return vsync_; }
    // Makes the window a borderless one covering its whole display, or puts it back where and
    // as large as it was before: the same on a bare X server, which honours no full-screen
    // request, as under a window manager.
    void toggleFullscreen();
    bool isFullscreen() const { return windowed_.has_value(); }
    // Asks for a new size in window coordinates, as a user dragging the window's edge would.
    void setSize(engine::Size size);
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
    // Not const: on the GLES2 context the presented frame is drawn again to be read.
    engine::RgbaPixels readPixels();

    // Makes the target `designSize` big if it is not; false with SDL's reason on failure.
    bool setDesignSize(engine::Size designSize, std::string& error);
    // Makes the target and the canvas afresh, after the renderer lost its textures.
    bool rebuildDrawing(std::string& error);
    // A frame in two steps: the canvas it is drawn on, at the drawable's size with the design
    // stretched over the window, then the present of what was drawn on it, unless it is the
    // same picture as the last one presented; true when it presented.
    engine::Canvas& beginFrame();
    bool presentFrame();
    // Makes the next present draw even an unchanged picture: the window's pixels were lost or
    // may be stale (exposed, resized, restored).
    void invalidate() { stale_ = true; }

private:
    Window() = default;
    bool makeRenderer(engine::Size designSize, std::string& error);
    bool makeGlContext(engine::Size designSize, std::string& error);
    bool drawWithGl(const engine::DrawList& frame, engine::Size drawable);
    bool makeTarget(engine::Size designSize);
    bool draw(const engine::DrawList& frame, engine::Size drawable);
    // Writes SDL's reason once; always false.
    bool reportDrawFailure();
    void coverDisplay();
    void restoreWindowed();

    // Declared in the order they are made; the canvas's textures go before their renderer.
    engine::WindowPtr window_;
    engine::RendererPtr renderer_;
    std::unique_ptr<engine::SdlCanvas> canvas_;
    // The GLES2 way instead of the three above; the canvas's objects go before the context.
    engine::GlContextPtr glContext_;
    std::unique_ptr<engine::gles2::Gles2Canvas> glCanvas_;
    engine::Size designSize_;
    // What the last present showed, and this frame's drawing to compare with it.
    engine::DrawList presented_{{}};
    engine::DrawList frame_{{}};
    engine::Size presentedDrawable_;
    // Where and how large the window was before it covered the display; empty when windowed.
    std::optional<SDL_Rect> windowed_;
    bool stale_ = true;
    bool vsync_ = false;
    bool reportedDrawFailure_ = false;
};

}  // namespace platform::desktop
