#include "tests/support/ArtSetMarks.h"

#include "engine/core/ScreenFit.h"
#include "engine/image/ResourceCache.h"
#include "tests/support/Pictures.h"

#include <cstdlib>
#include <utility>

namespace testsupport {
namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkedPictures[] = {"Image/loadingbg.jpg", "Image/mainpage.png"};
// Where a frame is read, as shares of its size: inside the band and beyond it, near the top.
constexpr float kBandX = 0.25f * kMarkBandShare;
constexpr float kFillX = 2.5f * kMarkBandShare;
constexpr float kRowY = 0.04f;
// GL filtering and SDL's scaling may move a channel by a step or two on a flat colour.
constexpr int kTolerance = 8;

engine::RgbaPixels markedPicture(engine::Size size, const ArtSetMark& mark) {
    const int width = int(size.width), height = int(size.height);
    engine::RgbaPixels pixels = filledPixels(width, height, mark.fill);
    fillRect(pixels, 0, 0, int(float(width) * kMarkBandShare), height, mark.band);
    return pixels;
}

bool near(engine::Color3 a, engine::Color3 b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

}  // namespace

void writeArtSetMarks(const fs::path& root, engine::Size designSize) {
    const engine::Size doubled{2 * designSize.width, 2 * designSize.height};
    for (const char* picture : kMarkedPictures) {
        const fs::path doubledFile = root / engine::ResourceCache::kDoubleScaleFolder / picture;
        fs::create_directories(doubledFile.parent_path());
        // A JPEG path gets PNG bytes: the decoder goes by content.
        writePngFile(root / picture, markedPicture(designSize, kDesignSetMark));
        writePngFile(doubledFile, markedPicture(doubled, kDoubleSetMark));
    }
}

int artSetMarkShown(const engine::RgbaPixels& frame) {
    // Looked for in the design area, where the host's fit put it.
    const engine::Rect area =
        engine::ScreenFit({float(frame.width), float(frame.height)}, {800, 480}, engine::FitMode::Aspect)
            .area();
    const int y = int(area.minY() + kRowY * area.size.height);
    const engine::Color3 band = colorAt(frame, int(area.minX() + kBandX * area.size.width), y);
    const engine::Color3 fill = colorAt(frame, int(area.minX() + kFillX * area.size.width), y);
    for (const auto& [set, mark] : {std::pair{1, kDesignSetMark}, std::pair{2, kDoubleSetMark}})
        if (near(band, mark.band) && near(fill, mark.fill)) return set;
    return 0;
}

}  // namespace testsupport
