#pragma once

// Measures of a frame drawn from one art set against the same frame from the other: how
// alike they are once brought to one size, and how sharp each is over a region.

#include "engine/image/Image.h"
#include "tests/support/FrameAgreement.h"

#include <vector>

namespace testsupport {

// `pixels` `factor` times smaller on each side, each pixel the mean of the block it covers
// (the sides must divide by `factor`).
engine::RgbaPixels boxDownscale(const engine::RgbaPixels& pixels, int factor);
// `pixels` stretched to `width` x `height`, filtered bilinearly with pixel centres aligned,
// as a renderer magnifies a picture. Only the pixels of `only` and the row and column past
// each are worked out (the rest stay transparent), or all of them when `only` is empty.
engine::RgbaPixels stretchBilinear(const engine::RgbaPixels& pixels, int width, int height,
                                   const std::vector<PixelRect>& only = {});

// Over every colour channel (red, green, blue) of two frames of one size.
struct Likeness {
    double meanDifference = 255;  // mean absolute difference, 0 to 255
    double shareWithin32 = 0;     // share of channels that differ by 32 or less
};
Likeness likeness(const engine::RgbaPixels& a, const engine::RgbaPixels& b);

// The root mean square gradient of luminance (0.299 R + 0.587 G + 0.114 B) over the pixels of
// `regions`, each pixel's gradient taken from its differences to the pixels right of and below
// it. A squared mean, as blurring an edge over more pixels keeps the sum of its differences
// but spreads it thinner: the same edge drawn crisply scores higher.
double edgeContrast(const engine::RgbaPixels& pixels, const std::vector<PixelRect>& regions);

}  // namespace testsupport
