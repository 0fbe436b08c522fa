/*
 * Records a frame as quads and clears in a QuadBatch and sends it to GL in one go at endFrame().
 * Between beginFrame() and endFrame() the drawing calls only add commands, though they may create
 * GL objects or upload a picture, since a command holds the bare GL name of its texture.
 * endFrame() then sets the state, uploads the vertices, runs the commands in order and prunes
 * textures. A drawing call made outside a frame opens one, calls itself again and closes it.
 */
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

// Rounds to nearest, so 0.5 gives 127.5 and then 128; values outside 0 to 1 are clamped first.
std::uint8_t toByte(float fraction) {
    return std::uint8_t(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

// Two triangles per quad over its four corners: quad 1 gives 4, 5, 6 and 4, 6, 7. The last quad,
// 16383, starts at vertex 65532 and ends at 65535, the largest 16-bit index, so kQuadsPerDraw
// cannot grow without wider indices.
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

// The indices start at vertex 0 in each draw and ES 2 has no base vertex, so a later run is
// reached by moving the attribute pointers. With 20 bytes a vertex, quad 10 starts at byte 10 * 4
// * 20 = 800. The offsets count from the buffer bound to GL_ARRAY_BUFFER at this moment, so the
// vertex buffer must be bound before.
void pointAttributes(std::uint32_t firstQuad) {
    const auto base = static_cast<std::uintptr_t>(firstQuad) * 4 * sizeof(QuadVertex);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr auto kStride = GLsizei(sizeof(QuadVertex));
    glVertexAttribPointer(QuadProgram::kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(QuadVertex, x)));
    glVertexAttribPointer(QuadProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(QuadVertex, u)));
    // Normalised, so the shader sees byte 255 as 1.0.
    glVertexAttribPointer(QuadProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          at(offsetof(QuadVertex, r)));
}

}  // namespace

Gles2Canvas::Gles2Canvas(Size designSize)
    : designSize_(designSize),
      viewportWidth_(int(std::lround(designSize.width))),
      viewportHeight_(int(std::lround(designSize.height))),
      fit_({designSize, designSize, FitMode::Stretch}) {}

// Negative sizes count as zero. Stretch makes the design area fill the viewport, so there are no
// margins.
void Gles2Canvas::setViewport(int width, int height) {
    setFit(ScreenFit({float(std::max(width, 0)), float(std::max(height, 0))}, designSize_, FitMode::Stretch));
}

void Gles2Canvas::setFit(const ScreenFit& fit) {
    viewportWidth_ = int(std::lround(fit.screen().width));
    viewportHeight_ = int(std::lround(fit.screen().height));
    fit_ = fit;
}

// The names are dropped without GL calls, because in the new context the same numbers may belong
// to other objects. The batch goes too, as its commands hold old texture names, and a frame that
// was open ends undrawn.
void Gles2Canvas::contextLost() {
    program_.abandon();
    vertexBuffer_.abandon();
    indexBuffer_.abandon();
    white_.abandon();
    textures_.abandonAll();
    batch_.reset();
    inFrame_ = false;
}

// The program stands for all the objects: once it is built, the buffers and the white texture are
// taken to exist. A failed build is tried again at the next call, but logged only once.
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
    // Binds and draw calls start at zero and are counted up by draw(); a quad has four vertices.
    stats_ = {0, 0, batch_.textureChanges(), int(batch_.vertices().size() / 4)};
    if (!ensureObjects()) return;
    run();
    // Only after run(), since the commands name textures whose pictures may have been let go
    // during the frame.
    textures_.pruneExpired();
    frameCheckGl("drawing a frame");
}

void Gles2Canvas::setUpState() {
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use(QuadProgram::projectionFor(fit_));
    if (hasMargins()) {
        const Rect a = fit_.area();
        // GL counts the scissor box from the bottom, the fit's area from the top: on a screen 100
        // high, an area from 20 to 90 starts at 100 - 90 = 10. Only the box is set here;
        // setClipped() turns the test on and off.
        glScissor(GLint(std::lround(a.minX())), GLint(std::lround(fit_.screen().height - a.maxY())),
                  GLsizei(std::lround(a.size.width)), GLsizei(std::lround(a.size.height)));
    }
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
    // These three mirror the GL state so that draw() and setClipped() can skip calls that change
    // nothing. They must start as setUpState() leaves blending and scissor, both off; texture 0
    // makes the first quad bind its own.
    GLuint boundTexture = 0;
    int blendState = 0;  // 0 off, 1 on
    bool scissorOn = false;
    for (const QuadBatch::Command& command : batch_.commands()) {
        // Comes before the clear as well, because glClear obeys the scissor test.
        setClipped(command.clipped, scissorOn);
        if (command.kind == QuadBatch::Command::Kind::Clear) {
            const Color3 c = command.clearColor;
            glClearColor(float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        draw(command, boundTexture, blendState);
    }
    // Left on, the scissor would also cut whatever is cleared or drawn in this context afterwards.
    setClipped(false, scissorOn);
    debugCheckGl("running the frame's commands");
}

void Gles2Canvas::setClipped(bool clipped, bool& scissorOn) const {
    if (clipped == scissorOn) return;
    clipped ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    scissorOn = clipped;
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
    // A run longer than the index buffer is split: 40000 quads go as 16384, 16384 and 7232.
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
    // Kept across frames for drawMargins(), which paints the design area with it again.
    lastClear_ = color;
}

void Gles2Canvas::drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) {
    if (!hasMargins()) return;
    if (!inFrame_) {
        beginFrame();
        drawMargins(surround, beyond);
        endFrame();
        return;
    }
    batch_.addClear(beyond);
    // With no picture, or when it cannot be uploaded, the margins keep the plain `beyond` colour.
    const GLuint texture =
        surround && !surround->empty() && ensureObjects() ? textures_.textureFor(surround) : 0;
    if (texture) {
        const Size box = surround->designSize();
        // A picture wider than the design area gets a negative offset and reaches into the
        // margins: 1000 over 800 starts at -100. The quad is not clipped, so that part shows.
        const Transform centred{
            1, 0, 0, 1, (designSize_.width - box.width) / 2, (designSize_.height - box.height) / 2};
        batch_.addQuad(texture, !surround->isOpaque(), centred, box, kWhite, 255);
    }
    // What the margins' picture put under the design area goes again: the node tree draws
    // over the clear colour there, as on a screen with no margins.
    batch_.addClear(lastClear_, true);
}

void Gles2Canvas::drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                            Color3 tint, float opacity) {
    const std::uint8_t alpha = toByte(opacity);
    // Tests the rounded alpha, so an opacity too faint to reach 1 of 255 draws nothing.
    if (!image || image->empty() || alpha == 0 || box.width <= 0 || box.height <= 0) return;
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
                   snapToDesignPixels(world, box, designSize_.height), box, tint, alpha, hasMargins());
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
    // Must come before white_.get(), because white_ is made here. The white texel tinted black
    // lets the fade use the same shader as the pictures.
    if (!ensureObjects()) return;
    if (!hasMargins()) {
        batch_.addQuad(white_.get(), true, {}, designSize_, {0, 0, 0}, a);
        return;
    }
    // The margins fade with the scene.
    const Rect screen = fit_.screenInDesign();
    batch_.addQuad(white_.get(), true, {1, 0, 0, 1, screen.minX(), screen.minY()}, screen.size, {0, 0, 0}, a);
}

}  // namespace engine::gles2
