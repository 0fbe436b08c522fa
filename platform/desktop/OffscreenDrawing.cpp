/*
 * Makes the canvas that headless frames and screenshots are drawn on, either with SDL or with
 * GLES2 on a context that needs no display. Both kinds share one interface: draw on `canvas()`,
 * end the frame with `present()`, then read the pixels back.
 */
#include "platform/desktop/OffscreenDrawing.h"

#include "engine/render/gles2/EglHeadlessContext.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/render/gles2/OffscreenTarget.h"
#include "engine/render/sdl/OffscreenCanvas.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace platform::desktop {
namespace {

class SdlDrawing final : public OffscreenDrawing {
public:
    explicit SdlDrawing(const engine::ScreenFit& fit) : target_(fit) {}
    engine::Canvas& canvas() override { return target_.canvas(); }
    engine::RgbaPixels readPixels() override { return target_.readPixels(); }

private:
    engine::OffscreenCanvas target_;
};

// Declared so that the canvas and target go before the context they live in.
class Gles2Drawing final : public OffscreenDrawing {
public:
    // Takes over a context that is already current, since the canvas is built here and works in
    // it.
    Gles2Drawing(std::unique_ptr<engine::gles2::EglHeadlessContext> context,
                 std::unique_ptr<engine::gles2::OffscreenTarget> target, const engine::ScreenFit& fit)
        : context_(std::move(context)),
          target_(std::move(target)),
          canvas_(fit.design()) {
        canvas_.setFit(fit);
    }
    engine::Canvas& canvas() override {
        // Bound at each request, so drawing lands in this target even if another framebuffer was
        // bound in between.
        target_->bind();
        return canvas_;
    }
    engine::RgbaPixels readPixels() override { return target_->readPixels(); }
    // With no window there is no swap to end the frame, and a driver holds every frame's
    // commands (and the buffers they read) until something flushes them.
    void present() override { glFlush(); }

private:
    std::unique_ptr<engine::gles2::EglHeadlessContext> context_;
    std::unique_ptr<engine::gles2::OffscreenTarget> target_;
    engine::gles2::Gles2Canvas canvas_;
};

}  // namespace

// Any kind other than Sdl takes the GLES2 path.
std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing(RendererKind kind, const engine::ScreenFit& fit,
                                                       std::string& error) {
    if (kind == RendererKind::Sdl) return std::make_unique<SdlDrawing>(fit);
    // Comes before the target, because GL objects can only be made in a current context.
    auto context = engine::gles2::EglHeadlessContext::make(error);
    if (!context) {
        error = "--renderer gles2: " + error;
        return nullptr;
    }
    // Rounds to the nearest whole pixel: a width of 719.6 gives 720, where a plain cast would give
    // 719.
    auto target = engine::gles2::OffscreenTarget::make(int(std::lround(fit.screen().width)),
                                                       int(std::lround(fit.screen().height)));
    if (!target) {
        error = "--renderer gles2: cannot make an offscreen framebuffer on " + context->describe();
        return nullptr;
    }
    return std::make_unique<Gles2Drawing>(std::move(context), std::move(target), fit);
}

}  // namespace platform::desktop
