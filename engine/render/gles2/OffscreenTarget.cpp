/*
 * Makes a framebuffer object with one colour renderbuffer and copies its pixels back to memory.
 * make() and readPixels() both leave this framebuffer bound, so a caller that draws elsewhere must
 * bind its own target again.
 */
#include "engine/render/gles2/OffscreenTarget.h"

#include "engine/render/gles2/GlErrors.h"

#include <GLES2/gl2ext.h>

#include <cstring>
#include <vector>

namespace engine::gles2 {

// RGBA8 colour buffers are an extension to GLES2 (OES_rgb8_rgba8, which Mesa and phones
// have); without it the colour would be RGB565 and not match the reference.
std::unique_ptr<OffscreenTarget> OffscreenTarget::make(int width, int height) {
    if (!fitsPictureCap(width, height)) return nullptr;
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget(width, height));
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    // Each name goes into its handle at once, so an early return below frees it.
    target->color_ = RenderbufferHandle(name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glGenFramebuffers(1, &name);
    target->framebuffer_ = FramebufferHandle(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->color_.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The error check stands first so that it runs, and empties GL's error flags, even when the
    // framebuffer is incomplete. An error still pending from earlier calls also makes this fail.
    if (!checkGlErrors("making an offscreen framebuffer") || !complete) return nullptr;
    return target;
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get()); }

RgbaPixels OffscreenTarget::readPixels() const {
    RgbaPixels out = RgbaPixels::transparent(width_, height_);
    if (out.bytes.empty()) return out;
    bind();
    std::vector<std::uint8_t> bottomUp(out.bytes.size());
    // Rows are copied as tightly packed; a larger alignment set elsewhere could pad them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = std::size_t(width_) * 4;
    // With a height of 4, output row 0 comes from GL's row 3.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.at(0, y), bottomUp.data() + std::size_t(height_ - 1 - y) * row, row);
    checkGlErrors("reading the offscreen framebuffer");
    return out;
}

void OffscreenTarget::abandon() {
    framebuffer_.abandon();
    color_.abandon();
}

}  // namespace engine::gles2
