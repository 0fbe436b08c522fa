#pragma once

// How closely a frame drawn by one renderer matches the same frame drawn by another: over
// the whole frame and over each picture drawn, from the scene's dump.

#include "engine/core/Geometry.h"
#include "engine/image/Image.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

// Pixels x0 <= x < x1, y0 <= y < y1, rows counted from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long area() const { return long(x1 - x0) * long(y1 - y0); }
};

struct Agreement {
    long pixels = 0;
    long within4 = 0;   // every channel within 4 of the reference
    long within32 = 0;  // every channel within 32
    int largest = 0;    // the largest difference of any channel

    double shareWithin4() const { return pixels ? double(within4) / double(pixels) : 1; }
    double shareWithin32() const { return pixels ? double(within32) / double(pixels) : 1; }
};

Agreement compareFrames(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame,
                        PixelRect region);
Agreement compareFrames(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame);

// A picture the scene draws (sprite, label, menu item, button), where it lands on a frame
// of `frameSize` pixels showing the `designSize` area, and whether it is drawn scaled.
struct DrawnBox {
    std::string what;  // its type and image or text, to name it in a message
    PixelRect rect;
    bool scaled = false;
};
std::vector<DrawnBox> drawnBoxes(const nlohmann::json& sceneDump, engine::Size designSize, int frameWidth,
                                 int frameHeight);

// The ways `frame` falls short of `reference`, one line each, empty when it matches: at
// least 99 % of all pixels, and of each scaled picture's, within 32 a channel; of each
// unscaled picture's pixels that no scaled picture may cover, at least 99 % within 4 and
// every one within 32.
std::vector<std::string> disagreements(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame,
                                       const std::vector<DrawnBox>& boxes);

}  // namespace testsupport
