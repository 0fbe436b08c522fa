#pragma once

#include "engine/image/Image.h"
#include "engine/render/gles2/GlHandle.h"

#include <memory>

namespace engine::gles2 {

// A framebuffer object of a fixed size in the current GL context, to draw into without a
// window and read back.
class OffscreenTarget {
public:
    // Null when the context cannot make a complete framebuffer of that size.
    static std::unique_ptr<OffscreenTarget> make(int width, int height);

    // Makes it the framebuffer GL draws into.
    void bind() const;
    // What has been drawn, rows top to bottom (GL's rows run bottom up, so they are flipped).
    RgbaPixels readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Forgets its objects with the context that is gone.
    void abandon();

private:
    OffscreenTarget(int width, int height) : width_(width), height_(height) {}
    int width_;
    int height_;
    FramebufferHandle framebuffer_;
    RenderbufferHandle color_;
};

}  // namespace engine::gles2
