#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Image;

// A TrueType font at one pixel size (the em square, as a point size at 72 dpi gives).
class TrueTypeFont {
public:
    // Null, with a one-line reason in `error`, when `fileBytes` is not a TrueType font whose
    // tables lie inside the file, or the size is not positive.
    static std::shared_ptr<TrueTypeFont> fromBytes(std::vector<unsigned char> fileBytes, int pixelSize,
                                                   std::string* error = nullptr);
    // The same for a font file, which is refused unread when it is larger than any font.
    static std::shared_ptr<TrueTypeFont> open(const std::filesystem::path& file, int pixelSize,
                                              std::string* error = nullptr);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Whether the font draws `codepoint` with a glyph of its own, not the missing-glyph box.
    bool hasGlyph(char32_t codepoint) const;
    // The size of `text` on one line, in pixels; empty text is one line high and 0 wide.
    Size measure(std::string_view text) const;
    // `text` in white on transparent, for drawing tinted by a label's colour; null when
    // empty, or when it would be larger than the picture cap.
    std::shared_ptr<Image> render(std::string_view text) const;

private:
    struct Face;
    explicit TrueTypeFont(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace engine
