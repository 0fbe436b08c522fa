#pragma once

#include "engine/core/Geometry.h"
#include "engine/image/PixelMemory.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The largest picture side the engine accepts, decoded or composed: far above anything the
// game ships, and small enough that a damaged file cannot ask for gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// True when a picture of `width` x `height` may be allocated.
constexpr bool fitsPictureCap(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Pixels in memory, RGBA with straight alpha, rows top to bottom, no padding.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    PixelBytes bytes;

    // A fully transparent buffer; empty when the size is outside the picture cap.
    static RgbaPixels transparent(int width, int height);
    std::uint8_t* at(int x, int y) {
        return bytes.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
    const std::uint8_t* at(int x, int y) const {
        return bytes.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

// `from` averaged down to `width` x `height` (each no larger than the source's, else the source
// is returned as it is): every pixel is the mean of the source area under it, its colour
// weighted by alpha so a glyph's soft edge keeps the glyph's colour. A picture drawn this much
// smaller than its pixels then shows all of them, where a renderer's filter would sample a few.
RgbaPixels shrinkPixels(const RgbaPixels& from, int width, int height);

// A decoded picture, shared by every node that shows it. A picture of an art set drawn at
// `scale` pixels per design pixel is laid out at its pixel size divided by it.
//
// One whose pixels can be made again (a file decoded, a label's text composed) may let them go
// once a renderer holds its own copy (dropPixels()); asked for them again (a lost GL context,
// another renderer), it makes them again, the same. Game thread only.
class Image {
public:
    // Makes the pixels of a picture again, or nothing with a one-line reason in `why`.
    using PixelSource = std::function<std::optional<RgbaPixels>(std::string& why)>;

    // Takes the pixels; their byte count must be width * height * 4.
    explicit Image(RgbaPixels pixels, int scale = 1);
    // The pixels `source` made, which it can make again.
    Image(RgbaPixels pixels, int scale, PixelSource source);
    // A picture of `width` x `height` whose pixels `source` makes only once something asks for
    // them or for what they tell (isOpaque(), cornerColor()): a file decoded when first drawn,
    // not when its screen is made, so a screen being left holds no pixels of the next one.
    Image(int width, int height, int scale, PixelSource source);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // True for a picture of no pixels (a damaged composition, say): nothing to draw.
    bool empty() const { return width_ == 0 || height_ == 0; }
    int scale() const { return scale_; }
    // The size it is laid out and drawn at, in design pixels.
    Size designSize() const { return {float(width_) / float(scale_), float(height_) / float(scale_)}; }
    // Its pixels, made again if they were dropped; none (with one warning) when they no
    // longer can be (a file gone since).
    const RgbaPixels& pixels() const;
    std::span<const std::uint8_t> bytes() const { return pixels().bytes; }
    // Frees the pixels of a picture that can decode them again; one made in memory keeps them.
    void dropPixels() const;
    // Whether its pixels are in memory now.
    bool holdsPixels() const { return !pixels_.bytes.empty(); }
    // The colour of its top-left pixel (white for an empty picture), known without its pixels
    // once they have been made.
    Color3 cornerColor() const {
        learnFromPixels();
        return corner_;
    }
    // True when every pixel is fully opaque, so drawing may copy instead of blending.
    bool isOpaque() const {
        learnFromPixels();
        return opaque_;
    }
    // Differs for every Image made, so a renderer never mistakes a new picture at a freed
    // one's address for the one it uploaded.
    unsigned version() const { return version_; }

private:
    // Reads the opacity and corner colour from the pixels, made first, where not done yet.
    void learnFromPixels() const {
        if (!learned_) pixels();
    }
    void learn() const;

    mutable RgbaPixels pixels_;
    PixelSource source_;  // empty for pixels that cannot be made again
    int width_;
    int height_;
    unsigned version_;
    int scale_;
    mutable bool opaque_ = false;
    mutable Color3 corner_;
    mutable bool learned_ = false;
    mutable bool reportedLoss_ = false;
};

}  // namespace engine
