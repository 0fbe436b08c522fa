#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace artgen {

// Encodes pictures in memory; the caller decides where the bytes go.
std::vector<std::uint8_t> encodePng(const Canvas& canvas);
// Straight-alpha RGBA rows, top row first.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality, Rgb matte = pal::night);
// RGB rows, top row first.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb,
                                     int quality);

}  // namespace artgen
