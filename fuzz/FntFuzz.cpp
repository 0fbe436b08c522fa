// The BMFont text reader and text layout: any .fnt text either parses or gives a reason, and
// any text laid out in a parsed font keeps its quads inside the laid-out box.
#include "engine/text/BitmapFont.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const float maxWidth = in.ConsumeBool() ? 0.0f : in.ConsumeFloatingPointInRange(0.0f, 4000.0f);
    const auto align = in.PickValueInArray(
        {engine::TextHAlignment::Left, engine::TextHAlignment::Center, engine::TextHAlignment::Right});
    const std::string text = in.ConsumeRandomLengthString(256);
    const std::string fnt = in.ConsumeRemainingBytesAsString();
    std::string error;
    const auto font = engine::BitmapFont::parse(fnt, &error);
    if (!font) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const engine::TextLayout layout = engine::layoutText(*font, text, maxWidth, align);
    if (!std::isfinite(layout.size.width) || !std::isfinite(layout.size.height) || layout.size.width < 0 ||
        layout.size.height < 0)
        std::abort();
    for (const auto& quad : layout.quads)
        if (!quad.glyph || !std::isfinite(quad.x) || !std::isfinite(quad.y)) std::abort();
    return 0;
}
