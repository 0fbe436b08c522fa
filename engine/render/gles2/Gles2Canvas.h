#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/gles2/GlHandle.h"
#include "engine/render/gles2/QuadBatch.h"
#include "engine/render/gles2/QuadProgram.h"
#include "engine/render/gles2/TextureCache.h"

#include <cstddef>

namespace engine::gles2 {

// What one frame cost GL, for tests and benchmarks.
struct FrameStats {
    int drawCalls = 0;
    int textureBinds = 0;
    int textureChanges = 0;  // in draw order: the fewest draw calls the frame could have
    int quads = 0;
};

// Draws through OpenGL ES 2.0 into the framebuffer bound in the GL context current on the
// calling thread, the design area stretched over the whole viewport. Every call, its
// destructor included, must come on that context's thread with the context current; after
// contextLost() the destructor makes no GL call.
class Gles2Canvas final : public Canvas {
public:
    explicit Gles2Canvas(Size designSize);
    ~Gles2Canvas() override = default;
    Gles2Canvas(const Gles2Canvas&) = delete;
    Gles2Canvas& operator=(const Gles2Canvas&) = delete;

    // The framebuffer's size in pixels; the design area covers all of it.
    void setViewport(int width, int height);
    // The framebuffer is `fit.screen()` big and the design area where `fit` puts it; with
    // margins, the node tree's drawing is clipped to it.
    void setFit(const ScreenFit& fit) override;
    bool leavesMargins() const override { return hasMargins(); }
    // The context is new (the old one is gone): every GL object is made again before the
    // next draw, and nothing of the old context is used or freed.
    void contextLost();

    void beginFrame() override;
    void endFrame() override;
    // Frees the textures of pictures nobody holds any more now, between frames (they go at
    // every frame's end too); the context must be current.
    void freeGoneUploads() { textures_.pruneExpired(); }
    void clear(Color3 color) override;
    void drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) override;
    void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box, Color3 tint,
                   float opacity) override;
    void fadeToBlack(float alpha) override;
    Size designSize() const override { return designSize_; }

    const FrameStats& lastFrameStats() const { return stats_; }
    // GL textures alive for pictures (the fade's own texture not counted).
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t uploadCount() const { return textures_.uploadCount(); }

private:
    bool ensureObjects();
    void run();
    void setUpState();
    void draw(const QuadBatch::Command& command, GLuint& boundTexture, int& blendState);
    void setClipped(bool clipped, bool& scissorOn) const;
    // Whether the node tree's drawing must be cut to the design area.
    bool hasMargins() const { return !fit_.coversScreen(); }

    Size designSize_;
    int viewportWidth_;
    int viewportHeight_;
    ScreenFit fit_;
    Color3 lastClear_{0, 0, 0};
    QuadProgram program_;
    BufferHandle vertexBuffer_;
    BufferHandle indexBuffer_;
    TextureHandle white_;  // the fade draws with it
    TextureCache textures_;
    QuadBatch batch_;
    FrameStats stats_;
    bool inFrame_ = false;
    bool reportedFailure_ = false;
};

}  // namespace engine::gles2
