#include "engine/scene/Label.h"

#include "engine/host/Engine.h"
#include "engine/host/HostLog.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/SceneDump.h"
#include "engine/text/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace engine {
namespace {

// Straight-alpha "over": onto a clear pixel it copies the source exactly (so a white glyph
// stays white at its edges), and overlapping glyphs still combine.
void blendOver(std::uint8_t* dst, const std::uint8_t* src) {
    const int sa = src[3];
    if (sa == 0) return;
    if (sa == 255 || dst[3] == 0) {
        std::memcpy(dst, src, 4);
        return;
    }
    const int da = dst[3] * (255 - sa) / 255;
    const int outA = sa + da;
    for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * sa + dst[c] * da + outA / 2) / outA);
    dst[3] = std::uint8_t(outA);
}

// Narrows a run of `len` pixels from `s` in the source to `d` in the target so both fit.
// Positions come from font files, so the sums are taken wide enough not to overflow.
bool clipRun(long long& s, long long& d, long long& len, long long sourceLimit, long long targetLimit) {
    if (s < 0) {
        d -= s;
        len += s;
        s = 0;
    }
    if (d < 0) {
        s -= d;
        len += d;
        d = 0;
    }
    len = std::min({len, sourceLimit - s, targetLimit - d});
    return len > 0;
}

struct Run {
    long long x, y, w, h;
};

void blit(const RgbaPixels& from, Run src, RgbaPixels& to, long long dx, long long dy) {
    if (!clipRun(src.x, dx, src.w, from.width, to.width) ||
        !clipRun(src.y, dy, src.h, from.height, to.height))
        return;
    for (long long row = 0; row < src.h; ++row) {
        const std::uint8_t* s = from.at(int(src.x), int(src.y + row));
        std::uint8_t* d = to.at(int(dx), int(dy + row));
        for (long long col = 0; col < src.w; ++col) blendOver(d + col * 4, s + col * 4);
    }
}

// A position in pixels, as far as a picture within the cap can use it.
long long pixelOffset(float at) {
    constexpr float kFar = 4.0f * kMaxPictureSide;
    return std::isfinite(at) ? (long long)std::lround(std::clamp(at, -kFar, kFar)) : 0;
}

float alignOffset(float box, float content, bool toStart, bool toEnd) {
    if (toStart) return 0;
    return toEnd ? box - content : (box - content) / 2;
}

// The label's picture, refused with a warning when its box is past the picture cap (a
// damaged font's line height or advance can ask for gigabytes).
RgbaPixels makeTarget(Size box) {
    if (!(box.width > 0) || !(box.height > 0)) return {};
    if (!(box.width <= float(kMaxPictureSide)) || !(box.height <= float(kMaxPictureSide))) {
        std::ostringstream text;
        text << "a label of " << box.width << " x " << box.height << " pixels is over the " << kMaxPictureSide
             << " pixel cap; it is not drawn";
        libraryLog(LogPriority::Warn, text.str());
        return {};
    }
    return RgbaPixels::transparent(int(std::ceil(box.width)), int(std::ceil(box.height)));
}

Size scaled(Size s, float by) { return {s.width * by, s.height * by}; }

// `box` is in design pixels; the picture has the font's pixels per design pixel.
std::shared_ptr<const Image> renderGlyphs(const BitmapFont& font, const TextLayout& layout, Size designBox,
                                          TextVAlignment vAlign) {
    const Size box = scaled(designBox, float(font.scale()));
    RgbaPixels target = makeTarget(box);
    if (target.bytes.empty()) return nullptr;
    const float dy = alignOffset(box.height, layout.size.height, vAlign == TextVAlignment::Top,
                                 vAlign == TextVAlignment::Bottom);
    const auto& pages = font.pages();
    for (const TextLayout::Quad& q : layout.quads) {
        const BitmapGlyph& g = *q.glyph;
        if (g.page < 0 || std::size_t(g.page) >= pages.size() || !pages[std::size_t(g.page)]) continue;
        blit(pages[std::size_t(g.page)]->pixels(), {g.x, g.y, g.width, g.height}, target, pixelOffset(q.x),
             pixelOffset(q.y + dy));
    }
    return std::make_shared<const Image>(std::move(target), font.scale());
}

// The one-line picture of a TrueType text rastered at `scale` pixels per design pixel,
// placed inside the label's box (design pixels) when they differ.
std::shared_ptr<const Image> placeText(std::shared_ptr<const Image> text, Size designBox, int scale,
                                       TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!text) return nullptr;
    const Size box = scaled(designBox, float(scale));
    if (float(text->width()) == box.width && float(text->height()) == box.height)
        return scale == 1 ? text : std::make_shared<const Image>(RgbaPixels(text->pixels()), scale);
    RgbaPixels target = makeTarget(box);
    if (target.bytes.empty()) return nullptr;
    const float dx = alignOffset(box.width, float(text->width()), hAlign == TextHAlignment::Left,
                                 hAlign == TextHAlignment::Right);
    const float dy = alignOffset(box.height, float(text->height()), vAlign == TextVAlignment::Top,
                                 vAlign == TextVAlignment::Bottom);
    blit(text->pixels(), {0, 0, text->width(), text->height()}, target, pixelOffset(dx), pixelOffset(dy));
    return std::make_shared<const Image>(std::move(target), scale);
}

// `picture` brought down to the pixels it covers when the label is drawn `scale` times its size
// (below 1 on either axis), so the renderer copies it as it is rather than filtering a picture
// several times its size on screen, which drops most of a glyph's pixels and costs the most.
std::shared_ptr<const Image> atDrawnSize(std::shared_ptr<const Image> picture, Vec2 scale) {
    const float x = std::clamp(scale.x, 0.0f, 1.0f), y = std::clamp(scale.y, 0.0f, 1.0f);
    if (!picture || (x == 1 && y == 1)) return picture;
    // Whole pixels down, as a software renderer cuts a copy's size, so it copies the picture as
    // it is instead of stretching it by a pixel (the small allowance keeps a whole size whole).
    const int width = std::max(1, int(float(picture->width()) * x + 1e-3f));
    const int height = std::max(1, int(float(picture->height()) * y + 1e-3f));
    return std::make_shared<const Image>(shrinkPixels(picture->pixels(), width, height), picture->scale());
}

// `picture` with its colours multiplied by `color`, as a renderer's tint would multiply them.
std::shared_ptr<const Image> tinted(const Image& picture, Color3 color) {
    RgbaPixels pixels = picture.pixels();
    const int factor[3] = {color.r, color.g, color.b};
    for (std::size_t i = 0; i < pixels.bytes.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            pixels.bytes[i + c] = std::uint8_t(pixels.bytes[i + c] * factor[c] / 255);
    return std::make_shared<const Image>(std::move(pixels), picture.scale());
}

}  // namespace

Label::Label(Engine& engine) : Node(engine) {}
Label::~Label() = default;

std::unique_ptr<Label> Label::createWithBMFont(Engine& engine, std::string_view fontPath,
                                               std::string_view text, TextHAlignment hAlign,
                                               float maxLineWidth) {
    auto label = std::make_unique<Label>(engine);
    label->fontPath_ = fontPath;
    label->bitmapFont_ = label->engine().resources().bitmapFont(fontPath);
    label->artSet_ = label->engine().resources().setGeneration();
    label->text_ = text;
    label->hAlign_ = hAlign;
    label->dimensions_ = {maxLineWidth, 0};
    label->relayout();
    return label;
}

std::unique_ptr<Label> Label::createWithSystemFont(Engine& engine, std::string_view text,
                                                   std::string_view fontPath, float fontSize, Size dimensions,
                                                   TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = std::make_unique<Label>(engine);
    label->fontPath_ = fontPath;
    label->ttPixelSize_ = int(std::lround(fontSize));
    label->ttFont_ = label->engine().resources().trueTypeFont(fontPath, label->ttPixelSize_);
    label->artSet_ = label->engine().resources().setGeneration();
    label->text_ = text;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->dimensions_ = dimensions;
    label->relayout();
    return label;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (Size{width, height} == dimensions_) return;
    dimensions_ = {width, height};
    relayout();
}

void Label::relayout() {
    rendered_.reset();
    built_ = false;
    layout_ = {};
    Size size;
    if (bitmapFont_) {
        const float scale = float(bitmapFont_->scale());
        layout_ = layoutText(*bitmapFont_, text_, dimensions_.width * scale, hAlign_);
        size = scaled(layout_.size, 1 / scale);
    } else if (ttFont_) {
        size = ttFont_->measure(text_);
    } else {
        setContentSize({});  // the cache has already said why the font is missing
        return;
    }
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

// Fonts of both sets lay text out alike (their figures differ by the scale), so the content
// size stays; only the layout in the font's pixels and the picture are made again.
void Label::followArtSet() const {
    ResourceCache& cache = engine().resources();
    if (artSet_ == cache.setGeneration()) return;
    artSet_ = cache.setGeneration();
    rendered_.reset();
    built_ = false;
    if (!bitmapFont_) return;
    bitmapFont_ = cache.bitmapFont(fontPath_);
    layout_ = bitmapFont_
                  ? layoutText(*bitmapFont_, text_, dimensions_.width * float(bitmapFont_->scale()), hAlign_)
                  : TextLayout{};
}

void Label::releaseOwnPictures() {
    rendered_.reset();
    built_ = false;
}

std::shared_ptr<const Image> Label::renderedText() const {
    followArtSet();
    // A scale in motion (a pop, a zoom) keeps the picture it has: it is made again only for a
    // scale held two draws running.
    const Vec2 scale{scaleX(), scaleY()};
    const bool scaleHeld = scale == lastScale_;
    lastScale_ = scale;
    if (built_ && builtColor_ == color() && (builtScale_ == scale || !scaleHeld)) return rendered_;
    built_ = true;
    builtColor_ = color();
    builtScale_ = scale;
    if (bitmapFont_) {
        rendered_ = renderGlyphs(*bitmapFont_, layout_, contentSize(), vAlign_);
    } else if (ttFont_) {
        const int scale = engine().resources().contentScale();
        const auto font =
            scale == 1 ? ttFont_ : engine().resources().trueTypeFont(fontPath_, ttPixelSize_ * scale);
        rendered_ = font ? placeText(font->render(text_), contentSize(), scale, hAlign_, vAlign_) : nullptr;
    }
    rendered_ = atDrawnSize(std::move(rendered_), scale);
    if (rendered_ && builtColor_ != kWhite) rendered_ = tinted(*rendered_, builtColor_);
    return rendered_;
}

void Label::draw(Canvas& canvas, const Transform& world, float opacity) const {
    // The colour is in the picture already: a tint would cost a software renderer its fast path.
    if (const std::shared_ptr<const Image> picture = renderedText())
        canvas.drawImage(picture, world, contentSize(), kWhite, opacity);
}

void Label::describe(DumpFields& out) const {
    Node::describe(out);
    out.text("text", text_);
    const Color3 c = color();
    out.color("color", c);
    out.text("font", fontPath_);
}

}  // namespace engine
