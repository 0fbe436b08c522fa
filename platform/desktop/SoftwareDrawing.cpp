/*
 * Draws a director's scene into memory, with no window, at a fixed 800 by 480: either frame after
 * frame on one kept canvas or once into a PNG file.
 */
#include "platform/desktop/OffscreenDrawing.h"

#include "engine/OffscreenCanvas.h"

namespace desktop {
namespace {

constexpr engine::Size kDesignSize{800, 480};

// SDL's software renderer over an in-memory surface, the reference picture of the game.
class SoftwareDrawing final : public OffscreenDrawing {
public:
    void drawFrame(const engine::Director& director) override {
        // Made on the first frame and reused by later ones.
        if (!frames_) frames_ = std::make_unique<engine::OffscreenCanvas>(kDesignSize);
        director.drawScene(frames_->canvas());
    }

    bool screenshot(const engine::Director& director, const std::string& file, std::string& error) override {
        // A canvas of its own, so a screenshot leaves the one drawFrame() keeps untouched.
        engine::OffscreenCanvas target(kDesignSize);
        director.drawScene(target.canvas());
        return target.savePng(file, &error);
    }

private:
    std::unique_ptr<engine::OffscreenCanvas> frames_;
};

}  // namespace

std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing() { return std::make_unique<SoftwareDrawing>(); }

}  // namespace desktop
