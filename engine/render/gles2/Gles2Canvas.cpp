#include "engine/render/gles2/Gles2Canvas.h"

#include "engine/host/HostLog.h"
#include "engine/image/Image.h"
#include "engine/render/gles2/GlErrors.h"
#include "engine/render/gles2/PixelSnap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace engine::gles2 {
namespace {

// Quads one draw call can index with 16-bit indices; longer runs are split.
constexpr std::uint32_t kQuadsPerDraw = 16384;

std::uint8_t toByte(float fraction) {
    return std::uint8_t(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

BufferHandle makeQuadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerDraw * 6);
    for (std::uint32_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto v = GLushort(q * 4);
        for (const GLushort i : {v, GLushort(v + 1), GLushort(v + 2), v, GLushort(v + 2), GLushort(v + 3)})
            indices.push_back(i);
    }
    GLuint name = 0;
    glGenBuffers(1, &name);
    BufferHandle buffer(name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    return buffer;
}

BufferHandle makeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return BufferHandle(name);
}

void pointAttributes(std::uint32_t firstQuad) {
    const auto base = static_cast<std::uintptr_t>(firstQuad) * 4 * sizeof(QuadVertex);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr auto kStride = GLsizei(sizeof(QuadVertex));
    glVertexAttribPointer(QuadProgram::kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(QuadVertex, x)));
    glVertexAttribPointer(QuadProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(QuadVertex, u)));
    glVertexAttribPointer(QuadProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          at(offsetof(QuadVertex, r)));
}

}  // namespace

Gles2Canvas::Gles2Canvas(Size designSize)
    : designSize_(designSize),
      viewportWidth_(int(std::lround(designSize.width))),
      viewportHeight_(int(std::lround(designSize.height))) {}

void Gles2Canvas::setViewport(int width, int height) {
    viewportWidth_ = std::max(width, 0);
    viewportHeight_ = std::max(height, 0);
}

void Gles2Canvas::contextLost() {
    program_.abandon();
    vertexBuffer_.abandon();
    indexBuffer_.abandon();
    white_.abandon();
    textures_.abandonAll();
    batch_.reset();
    inFrame_ = false;
}

bool Gles2Canvas::ensureObjects() {
    if (program_.isBuilt()) return true;
    std::string error;
    if (!program_.build(error)) {
        if (!reportedFailure_) libraryLog(LogPriority::Warn, "the GLES2 renderer cannot start: " + error);
        reportedFailure_ = true;
        return false;
    }
    vertexBuffer_ = makeBuffer();
    indexBuffer_ = makeQuadIndices();
    constexpr std::uint8_t kWhitePixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, kWhitePixel);
    return debugCheckGl("making the renderer's objects");
}

void Gles2Canvas::beginFrame() {
    batch_.reset();
    inFrame_ = true;
}

void Gles2Canvas::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    stats_ = {0, 0, batch_.textureChanges(), int(batch_.vertices().size() / 4)};
    if (!ensureObjects()) return;
    run();
    textures_.pruneExpired();
    frameCheckGl("drawing a frame");
}

void Gles2Canvas::setUpState() {
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use(designSize_.width, designSize_.height);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
    for (const GLuint a : {QuadProgram::kPosition, QuadProgram::kTexCoord, QuadProgram::kColor})
        glEnableVertexAttribArray(a);
}

// The whole frame's vertices go up in one upload, then each command runs in order.
void Gles2Canvas::run() {
    setUpState();
    const auto& vertices = batch_.vertices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    GLuint boundTexture = 0;
    int blendState = 0;  // 0 off, 1 on
    for (const QuadBatch::Command& command : batch_.commands()) {
        if (command.kind == QuadBatch::Command::Kind::Clear) {
            const Color3 c = command.clearColor;
            glClearColor(float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        draw(command, boundTexture, blendState);
    }
    debugCheckGl("running the frame's commands");
}

void Gles2Canvas::draw(const QuadBatch::Command& command, GLuint& boundTexture, int& blendState) {
    if (command.texture != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, command.texture);
        boundTexture = command.texture;
        ++stats_.textureBinds;
    }
    if (int(command.blend) != blendState) {
        command.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        blendState = int(command.blend);
    }
    for (std::uint32_t done = 0; done < command.quadCount; done += kQuadsPerDraw) {
        const std::uint32_t count = std::min(kQuadsPerDraw, command.quadCount - done);
        pointAttributes(command.firstQuad + done);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
    }
}

void Gles2Canvas::clear(Color3 color) {
    if (!inFrame_) {
        beginFrame();
        clear(color);
        endFrame();
        return;
    }
    batch_.addClear(color);
}

void Gles2Canvas::drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                            Color3 tint, float opacity) {
    const std::uint8_t alpha = toByte(opacity);
    if (!image || image->bytes().empty() || alpha == 0 || box.width <= 0 || box.height <= 0) return;
    if (!inFrame_) {  // drawn alone, as a frame of its own
        beginFrame();
        drawImage(image, world, box, tint, opacity);
        endFrame();
        return;
    }
    if (!ensureObjects()) return;
    const GLuint texture = textures_.textureFor(image);
    if (!texture) return;
    // Blending an opaque picture at full opacity changes nothing; without it the GPU skips
    // reading what is below, as the SDL renderer does.
    batch_.addQuad(texture, !(image->isOpaque() && alpha == 255),
                   snapToDesignPixels(world, box, designSize_.height), box, tint, alpha);
}

void Gles2Canvas::fadeToBlack(float alpha) {
    const std::uint8_t a = toByte(alpha);
    if (a == 0) return;
    if (!inFrame_) {
        beginFrame();
        fadeToBlack(alpha);
        endFrame();
        return;
    }
    if (!ensureObjects()) return;
    batch_.addQuad(white_.get(), true, {}, designSize_, {0, 0, 0}, a);
}

}  // namespace engine::gles2
