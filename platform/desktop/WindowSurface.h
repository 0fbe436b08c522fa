#pragma once

#include "engine/core/ScreenFit.h"
#include "engine/image/Image.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform::desktop {

// What draws into a window for one renderer, as a platform backend pairs with a renderer
// backend: SDL's renderer, or the GLES2 renderer on an OpenGL ES 2 context. The window keeps
// the SDL window (its size, full screen) and what it presented; its surface only draws.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // The size of what the window draws into, in drawable pixels.
    virtual engine::Size drawableSize() const = 0;
    // Whether a present waits for the display's vertical blank.
    virtual bool hasVsync() const = 0;
    // Makes the canvas afresh for `designSize`, forgetting every upload (the renderer may
    // have lost them).
    virtual void makeCanvas(engine::Size designSize) = 0;
    // Draws `frame` into the drawable with the design area placed by `fit` (whose screen is the
    // drawable); false when it could not (the reason written once).
    virtual bool draw(const engine::DrawList& frame, const engine::ScreenFit& fit) = 0;
    // Shows what was drawn.
    virtual void present() = 0;
    // Frees the uploads of pictures nobody holds any more, between frames.
    virtual void freeGoneUploads() = 0;
    // What the window shows since `presented` was presented, rows top to bottom; empty bytes
    // when it cannot be read.
    virtual engine::RgbaPixels readPixels(const engine::DrawList& presented,
                                          const engine::ScreenFit& fit) = 0;
};

// How one renderer's surface is made: what the window is opened with, then the surface on it.
class WindowSurfaceFactory {
public:
    virtual ~WindowSurfaceFactory() = default;
    // Sets what SDL needs to know before the window opens; returns the window flags it needs.
    virtual std::uint32_t prepareWindow() const = 0;
    // The surface over `window` (which outlives it), its canvas made by makeCanvas before the
    // first draw; null with a one-line reason in `error`.
    virtual std::unique_ptr<WindowSurface> make(SDL_Window* window, std::string& error) const = 0;
    // The one-line reason a window with the flags asked for could not open, SDL's being `why`.
    virtual std::string openFailure(const std::string& why) const { return "cannot open a window: " + why; }
};

// SDL's renderer: accelerated where that is not Mesa's software OpenGL, SDL's software one
// otherwise. The scene is drawn straight into the drawable at its own size.
const WindowSurfaceFactory& sdlRendererSurfaces();
// The GLES2 renderer on an OpenGL ES 2 context from SDL, drawing at the drawable's size.
const WindowSurfaceFactory& gles2Surfaces();

}  // namespace platform::desktop
