#pragma once

#include "engine/Application.h"
#include "engine/Geometry.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {
class SdlCanvas;
class Director;
}  // namespace engine

namespace desktop {

struct WindowSettings {
    std::string title;
    int width = 800;
    int height = 480;
    // Shown as the window's icon when the file is there; no icon otherwise.
    std::filesystem::path icon;
    engine::Size designSize{800, 480};
    engine::GLContextAttrs contextAttrs;
};

// The desktop window and everything that draws into it: its renderer (accelerated where
// possible, SDL's software one otherwise), a render target of the design size and the
// engine's canvas over it. The scene is drawn once at the design size, then stretched over
// the whole window on each axis alone; a window of exactly the design size is drawn into
// directly.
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
    const char* rendererName() const;
    void toggleFullscreen();

    // Makes the target `designSize` big if it is not; false with SDL's reason on failure.
    bool setDesignSize(engine::Size designSize, std::string& error);
    // Makes the target and the canvas afresh, after the renderer lost its textures.
    bool rebuildDrawing(std::string& error);
    // Draws what `director` shows now into the target, stretches it over the window and presents.
    void present(const engine::Director& director);

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
    using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    Window() = default;
    bool makeRenderer(engine::Size designSize, std::string& error);
    bool makeTarget(engine::Size designSize);
    bool drawableIsDesignSize() const;
    void reportDrawFailure();

    // Declared in the order they are made; the canvas's textures go before their renderer.
    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr target_;
    std::unique_ptr<engine::SdlCanvas> canvas_;
    engine::Size designSize_;
    bool vsync_ = false;
    bool reportedDrawFailure_ = false;
};

}  // namespace desktop
