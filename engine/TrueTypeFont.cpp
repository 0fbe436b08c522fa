#include "engine/TrueTypeFont.h"

#include "engine/Image.h"
#include "engine/SdlHandles.h"

#include <string>

namespace engine {
namespace {

TTF_Font* ttf(void* font) { return static_cast<TTF_Font*>(font); }

}  // namespace

// Each font holds its own reference on SDL_ttf, so it may outlive the cache that opened it.
std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::filesystem::path& file, int pointSize) {
    if (TTF_Init() != 0) return nullptr;
    TTF_Font* font = pointSize > 0 ? TTF_OpenFont(file.c_str(), pointSize) : nullptr;
    if (!font) {
        if (pointSize <= 0) TTF_SetError("font size %d is not positive", pointSize);
        TTF_Quit();
        return nullptr;
    }
    return std::shared_ptr<TrueTypeFont>(new TrueTypeFont(font));
}

TrueTypeFont::~TrueTypeFont() {
    TTF_CloseFont(ttf(font_));
    TTF_Quit();
}

Size TrueTypeFont::measure(std::string_view text) const {
    const float height = float(TTF_FontHeight(ttf(font_)));
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(ttf(font_), std::string(text).c_str(), &w, &h) != 0) return {0, height};
    return {float(w), float(h)};
}

std::shared_ptr<Image> TrueTypeFont::render(std::string_view text) const {
    if (text.empty()) return nullptr;  // SDL_ttf refuses to make a zero-width picture
    SurfacePtr surface(TTF_RenderUTF8_Blended(ttf(font_), std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return nullptr;
    return std::make_shared<Image>(surface.release());
}

}  // namespace engine
