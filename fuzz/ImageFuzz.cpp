// The picture decoder every host uses: any bytes decode to a picture of a sane size whose
// pixel buffer matches it, or to nothing with a reason.
#include "engine/image/ImageDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pixels = engine::decodeImage({data, size}, &error);
    if (!pixels) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (pixels->width <= 0 || pixels->height <= 0 ||
        pixels->bytes.size() != std::size_t(pixels->width) * std::size_t(pixels->height) * 4)
        std::abort();
    return 0;
}
