#include "engine/image/Image.h"

#include "engine/host/HostLog.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Process-wide, so that an Image allocated where a freed one lived still gets a new number.
std::atomic<unsigned> nextVersion{1};

bool everyPixelOpaque(const RgbaPixels& pixels) {
    if (pixels.bytes.empty()) return false;
    for (std::size_t i = 3; i < pixels.bytes.size(); i += 4)
        if (pixels.bytes[i] != 255) return false;
    return true;
}

// Pixels whose byte count does not match their size are dropped rather than read past.
RgbaPixels checked(RgbaPixels pixels) {
    if (pixels.width < 0 || pixels.height < 0 ||
        pixels.bytes.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
        return {};
    return pixels;
}

// How much of each source cell along one axis falls into each of `to` target cells: the
// target cell i covers source [i * step, (i + 1) * step) with step = from / to.
struct Coverage {
    int first;                   // the first source cell it touches
    std::vector<float> weights;  // from `first` on, summing to 1
};

std::vector<Coverage> coverage(int from, int to) {
    std::vector<Coverage> out(static_cast<std::size_t>(to));
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = std::min(double(from), (i + 1) * step);
        Coverage& c = out[std::size_t(i)];
        c.first = int(begin);
        for (int s = c.first; s < from && s < end; ++s)
            c.weights.push_back(float((std::min(end, s + 1.0) - std::max(begin, double(s))) / step));
    }
    return out;
}

}  // namespace

RgbaPixels shrinkPixels(const RgbaPixels& from, int width, int height) {
    if (width <= 0 || height <= 0 || width > from.width || height > from.height ||
        (width == from.width && height == from.height))
        return from;
    RgbaPixels out = RgbaPixels::transparent(width, height);
    if (out.bytes.empty()) return from;
    const std::vector<Coverage> across = coverage(from.width, width), down = coverage(from.height, height);
    // Each target row from the source rows under it, each of those summed across first into
    // premultiplied sums: a row's worth of sums at a time, not a whole picture's of floats, which
    // for a riddle's text at twice the resolution would be megabytes for the moment it takes.
    std::vector<float> acrossSums(std::size_t(width) * 4), sums(std::size_t(width) * 4);
    int summedY = -1;  // the source row in acrossSums: one under two target rows is summed once
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const Coverage& rowsUnder = down[std::size_t(y)];
        for (std::size_t k = 0; k < rowsUnder.weights.size(); ++k) {
            const int sourceY = rowsUnder.first + int(k);
            if (sourceY != summedY) {
                summedY = sourceY;
                std::fill(acrossSums.begin(), acrossSums.end(), 0.0f);
                for (int x = 0; x < width; ++x) {
                    float* sum = &acrossSums[std::size_t(x) * 4];
                    const Coverage& c = across[std::size_t(x)];
                    for (std::size_t j = 0; j < c.weights.size(); ++j) {
                        const std::uint8_t* p = from.at(c.first + int(j), sourceY);
                        const float w = c.weights[j] * float(p[3]);
                        for (int ch = 0; ch < 3; ++ch) sum[ch] += w * float(p[ch]);
                        sum[3] += w;
                    }
                }
            }
            for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += rowsUnder.weights[k] * acrossSums[i];
        }
        for (int x = 0; x < width; ++x) {
            const float* sum = &sums[std::size_t(x) * 4];
            std::uint8_t* p = out.at(x, y);
            if (sum[3] <= 0) continue;
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = std::uint8_t(std::clamp(std::lround(sum[ch] / sum[3]), 0L, 255L));
            p[3] = std::uint8_t(std::clamp(std::lround(sum[3]), 0L, 255L));
        }
    }
    return out;
}

RgbaPixels RgbaPixels::transparent(int width, int height) {
    if (!fitsPictureCap(width, height)) return {};
    return {width, height, PixelBytes(std::size_t(width) * std::size_t(height) * 4, 0)};
}

Image::Image(RgbaPixels pixels, int scale) : Image(std::move(pixels), scale, {}) {}

Image::Image(RgbaPixels pixels, int scale, PixelSource source)
    : pixels_(checked(std::move(pixels))),
      source_(std::move(source)),
      width_(pixels_.width),
      height_(pixels_.height),
      version_(nextVersion++),
      scale_(scale > 0 ? scale : 1) {
    learn();
}

Image::Image(int width, int height, int scale, PixelSource source)
    : source_(std::move(source)),
      width_(source_ && fitsPictureCap(width, height) ? width : 0),
      height_(source_ && fitsPictureCap(width, height) ? height : 0),
      version_(nextVersion++),
      scale_(scale > 0 ? scale : 1) {
    if (empty()) learn();
}

void Image::learn() const {
    opaque_ = everyPixelOpaque(pixels_);
    corner_ = pixels_.bytes.empty() ? Color3{} : Color3{pixels_.bytes[0], pixels_.bytes[1], pixels_.bytes[2]};
    learned_ = true;
}

const RgbaPixels& Image::pixels() const {
    if (!pixels_.bytes.empty() || empty() || !source_) return pixels_;
    std::string why;
    if (std::optional<RgbaPixels> again = source_(why)) {
        if (again->width == width_ && again->height == height_) {
            pixels_ = std::move(*again);
            if (!learned_) learn();
            return pixels_;
        }
        why = "they came out of another size";
    }
    if (!reportedLoss_) {
        reportedLoss_ = true;
        libraryLog(LogPriority::Warn,
                   std::string("cannot make a picture's pixels") + (learned_ ? " again" : "") + ": " + why);
    }
    if (!learned_) learn();
    return pixels_;
}

void Image::dropPixels() const {
    if (source_) pixels_ = RgbaPixels{};
}

}  // namespace engine
