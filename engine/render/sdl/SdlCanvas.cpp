#include "engine/render/sdl/SdlCanvas.h"

#include "engine/host/HostLog.h"
#include "engine/image/Image.h"
#include "engine/render/sdl/SdlHandles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

Uint8 toByte(float fraction) { return Uint8(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f)); }

// The box's corners, each with the spot of the picture it shows: the picture's row 0 is its
// top, so the box's top edge (y = 1 up) takes texture row 0. Starting at the top-left lets
// SDL's software renderer recognise an upright quad and copy it exactly, where its triangle
// filler would sample one texel off.
struct Corner {
    float x, y;  // fractions of the box, y up
    SDL_FPoint tex;
};
constexpr Corner kCorners[4] = {{0, 1, {0, 0}}, {1, 1, {1, 0}}, {1, 0, {1, 1}}, {0, 0, {0, 1}}};
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kUploadBandRows = 64;

SDL_Rect wholePixels(const Rect& r) {
    return {int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.size.width)),
            int(std::lround(r.size.height))};
}

// Targets whose red comes first in memory order get pictures in that order; every other
// target, the usual XRGB and ARGB ones among them, gets blue first.
bool isRedFirst(Uint32 format) {
    return format == SDL_PIXELFORMAT_XBGR8888 || format == SDL_PIXELFORMAT_ABGR8888;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Size designSize, std::uint32_t targetFormat)
    : renderer_(renderer),
      designSize_(designSize),
      opaqueFormat_(isRedFirst(targetFormat) ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_XRGB8888),
      alphaFormat_(isRedFirst(targetFormat) ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888) {}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

void SdlCanvas::setTargetSize(Size pixels) { setFit(ScreenFit(pixels, designSize_, FitMode::Stretch)); }

void SdlCanvas::setFit(const ScreenFit& fit) {
    const Rect area = fit.area();
    if (designSize_.width <= 0 || designSize_.height <= 0 || area.size.width <= 0 || area.size.height <= 0)
        return;
    fit_ = fit;
    pixelsPerDesign_ = {area.size.width / designSize_.width, area.size.height / designSize_.height};
    areaOrigin_ = area.origin;
    wholeScale_ = pixelsPerDesign_.x == std::round(pixelsPerDesign_.x) &&
                  pixelsPerDesign_.y == std::round(pixelsPerDesign_.y);
}

void SdlCanvas::beginFrame() {
    inFrame_ = true;
    clipToDesignArea();
}

void SdlCanvas::endFrame() {
    clearNow();
    drawHeld();
    inFrame_ = false;
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.pruneExpired();
}

void SdlCanvas::clipToDesignArea() {
    if (!renderer_) return;
    if (fit_.coversScreen()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect clip = wholePixels(fit_.area());
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlCanvas::drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) {
    if (!renderer_ || fit_.coversScreen()) return;
    clearNow();
    drawHeld();
    const MarginStrips strips = fit_.margins();
    const Size box = surround ? surround->designSize() : Size{};
    const Transform centred{
        1, 0, 0, 1, (designSize_.width - box.width) / 2, (designSize_.height - box.height) / 2};
    for (int i = 0; i < strips.count; ++i) {
        const SDL_Rect strip = wholePixels(strips.rects[std::size_t(i)]);
        SDL_RenderSetClipRect(renderer_, &strip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, beyond.r, beyond.g, beyond.b, 255);
        SDL_RenderFillRect(renderer_, &strip);
        if (surround) drawImage(surround, centred, box, kWhite, 1);
    }
    clipToDesignArea();
}

// Within a frame the clear waits for the first picture: a backdrop over the whole target
// would write every pixel again, at 2x a few megabytes a frame for nothing.
void SdlCanvas::clear(Color3 color) {
    if (!renderer_) return;
    drawHeld();
    pendingClear_ = color;
    if (!inFrame_) clearNow();
}

void SdlCanvas::clearNow() {
    if (!pendingClear_) return;
    SDL_SetRenderDrawColor(renderer_, pendingClear_->r, pendingClear_->g, pendingClear_->b, 255);
    SDL_RenderClear(renderer_);
    pendingClear_.reset();
}

void SdlCanvas::drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                          Color3 tint, float opacity) {
    const Uint8 alpha = toByte(opacity);
    if (!renderer_ || !image || image->empty() || alpha == 0 || box.width <= 0 || box.height <= 0) return;
    Uploaded* up = uploadFor(image);
    if (!up) return;
    SDL_Vertex vertices[4];
    // The software renderer cuts an upright quad's corners down to whole pixels; at a scale of
    // no whole number of pixels per design pixel that moves pictures up to a pixel left and up,
    // so their corners go to the nearest pixel instead.
    const bool nearest = !wholeScale_ && world.b == 0 && world.c == 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply({kCorners[i].x * box.width, kCorners[i].y * box.height});
        SDL_FPoint at{areaOrigin_.x + p.x * pixelsPerDesign_.x,
                      areaOrigin_.y + (designSize_.height - p.y) * pixelsPerDesign_.y};
        if (nearest) at = {std::round(at.x), std::round(at.y)};
        vertices[i] = {at, {tint.r, tint.g, tint.b, alpha}, kCorners[i].tex};
    }
    const bool covering = image->isOpaque() && alpha == 255 && world.b == 0 && world.c == 0 &&
                          fit_.coversScreen() && vertices[0].position.x <= 0 && vertices[0].position.y <= 0 &&
                          vertices[2].position.x >= fit_.screen().width &&
                          vertices[2].position.y >= fit_.screen().height;
    if (covering) pendingClear_.reset();
    clearNow();
    const Drawn drawn = textureFor(*up, *image, world, vertices);
    if (drawn.regions && alpha == 255 && tint == kWhite) {
        // The software renderer cuts the copy's corner down to whole pixels, as here.
        const SDL_Point at{int(vertices[0].position.x), int(vertices[0].position.y)};
        if (!drawn.regions->empty()) {
            copyByRegions(drawn.texture, *drawn.regions, at);
        } else {
            int w = 0, h = 0;
            SDL_QueryTexture(drawn.texture, nullptr, nullptr, &w, &h);
            copy(drawn.texture, {0, 0, w, h}, {at.x, at.y, w, h}, !image->isOpaque());
        }
        return;
    }
    drawHeld();
    // Blending an opaque picture drawn at full opacity changes nothing but costs the software
    // renderer a read of every pixel below it: full-screen backdrops are copied instead.
    SDL_SetTextureBlendMode(drawn.texture,
                            image->isOpaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, drawn.texture, vertices, 4, kIndices, 6) != 0)
        reportFailure("draw a picture");
}

// A picture with a hole or a soft edge (a wall around a door, a board's rounded frame) blends
// only its soft parts: blending reads every pixel below, several times the cost of a copy.
void SdlCanvas::copyByRegions(SDL_Texture* texture, const std::vector<AlphaRegion>& regions,
                              const SDL_Point& at) {
    for (const AlphaRegion& r : regions)
        if (r.kind != AlphaRegion::Kind::Clear)
            copy(texture, {r.x, r.y, r.width, r.height}, {at.x + r.x, at.y + r.y, r.width, r.height},
                 r.kind == AlphaRegion::Kind::Mixed);
}

void SdlCanvas::copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, bool blend) {
    held_.push_back({texture, from.x, from.y, to.x, to.y, to.w, to.h, blend});
    // Held only where nothing clips the drawing and the frame's end draws them.
    if (!inFrame_ || !fit_.coversScreen()) drawHeld();
}

namespace {

// What of `r` lies outside `hole`: up to four rectangles, the bands above and below it full
// width and the pieces beside it.
void subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &hole, &cut)) {
        out.push_back(r);
        return;
    }
    if (cut.y > r.y) out.push_back({r.x, r.y, r.w, cut.y - r.y});
    if (cut.y + cut.h < r.y + r.h) out.push_back({r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h});
    if (cut.x > r.x) out.push_back({r.x, cut.y, cut.x - r.x, cut.h});
    if (cut.x + cut.w < r.x + r.w) out.push_back({cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h});
}

// Only large opaque copies are worth cutting others by, and only a few of them.
constexpr int kCoverArea = 64 * 64;
constexpr std::size_t kMostCovers = 8;
constexpr std::size_t kMostPieces = 16;

}  // namespace

void SdlCanvas::drawHeld() {
    if (held_.empty()) return;
    // From the last copy back: what each shows once the opaque copies above it are drawn.
    std::vector<std::vector<SDL_Rect>> shown(held_.size());
    std::vector<SDL_Rect> covers;
    for (std::size_t i = held_.size(); i-- > 0;) {
        const HeldCopy& h = held_[i];
        const SDL_Rect to{h.x, h.y, h.width, h.height};
        std::vector<SDL_Rect> pieces{to}, next;
        for (const SDL_Rect& cover : covers) {
            next.clear();
            for (const SDL_Rect& piece : pieces) subtract(piece, cover, next);
            pieces.swap(next);
            // Drawn whole instead: what a later copy covers is drawn over again anyway.
            if (pieces.size() > kMostPieces) pieces = {to};
        }
        shown[i] = std::move(pieces);
        if (!h.blend && h.width * h.height >= kCoverArea && covers.size() < kMostCovers) covers.push_back(to);
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const HeldCopy& h = held_[i];
        // A tinted or faded draw of the same texture leaves its modulation behind.
        SDL_SetTextureColorMod(h.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(h.texture, 255);
        SDL_SetTextureBlendMode(h.texture, h.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        for (const SDL_Rect& to : shown[i]) {
            const SDL_Rect from{h.fromX + to.x - h.x, h.fromY + to.y - h.y, to.w, to.h};
            if (SDL_RenderCopy(renderer_, h.texture, &from, &to) != 0) reportFailure("draw a picture");
        }
    }
    held_.clear();
}

void SdlCanvas::fadeToBlack(float alpha) {
    const Uint8 a = toByte(alpha);
    if (!renderer_ || a == 0) return;
    clearNow();
    drawHeld();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, a);
    // The margins fade with the scene.
    if (!fit_.coversScreen()) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFillRect(renderer_, nullptr);
    if (!fit_.coversScreen()) clipToDesignArea();
}

SdlCanvas::Uploaded* SdlCanvas::uploadFor(const std::shared_ptr<const Image>& image) {
    if (Uploaded* up = textures_.find(image)) return up;
    drawHeld();  // an upload frees the textures of pictures gone, which held copies may name
    textures_.pruneExpired();
    const Uint32 format = image->isOpaque() ? opaqueFormat_ : alphaFormat_;
    OwnedTexture texture(
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image->width(), image->height()));
    if (!texture || !uploadInBands(texture.get(), *image, format)) {
        reportFailure("upload a picture");
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Uploaded up;
    up.texture = std::move(texture);
    // Read before the pixels go: asked for afterwards, they would be decoded again.
    if (!image->isOpaque()) up.regions = alphaRegions(image->pixels());
    // The texture is SDL's own copy of the pixels.
    image->dropPixels();
    return &textures_.keep(image, std::move(up));
}

// A band of rows at a time, so an upload never holds a third whole copy of the picture
// (beside its decoded pixels and the texture) when the art set is a screen's size or more.
bool SdlCanvas::uploadInBands(SDL_Texture* texture, const Image& image, std::uint32_t format) {
    const RgbaPixels& pixels = image.pixels();
    if (pixels.bytes.empty()) return false;
    const int pitch = image.width() * 4;
    const int bandRows = std::min(image.height(), kUploadBandRows);
    std::vector<Uint8> converted(std::size_t(pitch) * std::size_t(bandRows));
    for (int y = 0; y < image.height(); y += bandRows) {
        const int rows = std::min(bandRows, image.height() - y);
        const SDL_Rect band{0, y, image.width(), rows};
        if (SDL_ConvertPixels(image.width(), rows, SDL_PIXELFORMAT_RGBA32, pixels.at(0, y), pitch, format,
                              converted.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture, &band, converted.data(), pitch) != 0)
            return false;
    }
    return true;
}

SdlCanvas::Drawn SdlCanvas::textureFor(Uploaded& up, const Image& image, const Transform& world,
                                       const SDL_Vertex (&corners)[4]) {
    // A picture kept at one scale (cells of the level select, a riddle drawn small) is drawn
    // from a copy of its on-screen size: SDL's software renderer would otherwise stretch it,
    // into a temporary surface, on every draw.
    if (world.b != 0 || world.c != 0 || world.a <= 0 || world.d <= 0) return {up.texture.get(), nullptr};
    // The software renderer copies an upright quad over the rectangle from its first corner
    // to its third, its sides cut to whole pixels.
    const Pixels onScreen{int(corners[2].position.x - corners[0].position.x),
                          int(corners[2].position.y - corners[0].position.y)};
    if (onScreen.width <= 0 || onScreen.height <= 0) return {up.texture.get(), nullptr};
    if (onScreen == Pixels{image.width(), image.height()}) return {up.texture.get(), &up.regions};
    return textureAt(up, image, onScreen);
}

SdlCanvas::Drawn SdlCanvas::textureAt(Uploaded& up, const Image& image, Pixels onScreen) {
    if (up.scaled && up.scaledSize == onScreen) return {up.scaled.get(), &up.scaledRegions};
    // A scale in motion (a pop, a zoom) would make a copy every frame for a single draw.
    const bool held = up.lastScaledSize == onScreen;
    up.lastScaledSize = onScreen;
    if (!held) return {up.texture.get(), nullptr};
    drawHeld();  // they may name the scaled copy it replaces
    up.scaled = makeScaled(up.texture.get(), image, onScreen);
    up.scaledSize = onScreen;
    up.scaledRegions.clear();
    if (!up.scaled) return {up.texture.get(), nullptr};
    if (!image.isOpaque()) up.scaledRegions = regionsOf(up.scaled.get(), onScreen);
    return {up.scaled.get(), &up.scaledRegions};
}

std::vector<AlphaRegion> SdlCanvas::regionsOf(SDL_Texture* scaled, Pixels size) {
    RgbaPixels pixels = RgbaPixels::transparent(size.width, size.height);
    if (pixels.bytes.empty()) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool read = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.bytes.data(),
                                           size.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    return read ? alphaRegions(pixels) : std::vector<AlphaRegion>{};
}

SdlCanvas::OwnedTexture SdlCanvas::makeScaled(SDL_Texture* source, const Image& image, Pixels size) {
    OwnedTexture scaled(SDL_CreateTexture(renderer_, image.isOpaque() ? opaqueFormat_ : alphaFormat_,
                                          SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    if (!scaled) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Copied as it is, alpha included, with the filter a scaled draw would use.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_SetRenderTarget(renderer_, scaled.get()) == 0 &&
                       SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!drawn) return nullptr;
    SDL_SetTextureScaleMode(scaled.get(), SDL_ScaleModeLinear);
    return scaled;
}

void SdlCanvas::reportFailure(const char* what) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    libraryLog(LogPriority::Warn, std::string("cannot ") + what + ": " + SDL_GetError());
}

}  // namespace engine
