#pragma once

#include "engine/Geometry.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class Image;

// A TrueType font at one size.
class TrueTypeFont {
public:
    // Null when the file cannot be opened as a font.
    static std::shared_ptr<TrueTypeFont> open(const std::filesystem::path& file, int pointSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // The size of `text` on one line, in pixels.
    Size measure(std::string_view text) const;
    // `text` in white on transparent, for drawing tinted by a label's colour; null when empty.
    std::shared_ptr<Image> render(std::string_view text) const;

private:
    explicit TrueTypeFont(void* font) : font_(font) {}
    void* font_;  // TTF_Font
};

}  // namespace engine
