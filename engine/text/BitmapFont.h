#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Image;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// One character of a bitmap font, in pixels of its page picture.
struct BitmapGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

// A font in the AngelCode BMFont text format (.fnt) with its page pictures.
class BitmapFont {
public:
    // Parses the text of a .fnt file; on failure returns nothing and says why in `error`.
    static std::optional<BitmapFont> parse(std::string_view fntText, std::string* error);

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    const BitmapGlyph* glyph(std::uint32_t id) const;
    int kerning(std::uint32_t first, std::uint32_t second) const;

    // Pixels per design pixel of every figure of the font: text laid out in it is that many
    // times the size it is shown at.
    int scale() const { return scale_; }
    void setScale(int scale) { scale_ = scale > 0 ? scale : 1; }

    // The page pictures, in page id order; the cache fills them after parsing.
    void setPages(std::vector<std::shared_ptr<const Image>> pages) { pages_ = std::move(pages); }
    const std::vector<std::shared_ptr<const Image>>& pages() const { return pages_; }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    int scale_ = 1;
    std::vector<std::string> pageFiles_;
    std::map<std::uint32_t, BitmapGlyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kernings_;
    std::vector<std::shared_ptr<const Image>> pages_;
};

// Text laid out in a bitmap font: glyph boxes in a box whose origin is its top-left corner
// (y down, pixels of the font). Glyphs with no pixels, such as blanks, get no quad.
struct TextLayout {
    struct Quad {
        const BitmapGlyph* glyph;
        float x;
        float y;
    };
    std::vector<Quad> quads;
    Size size;
};

// Lays `text` out in lines of the font's line height, wrapping on word boundaries where a
// line would be wider than `maxWidth` (0: no limit), each line aligned by `align`. With a
// limit the box is `maxWidth` wide; without, as wide as the widest line.
TextLayout layoutText(const BitmapFont& font, std::string_view text, float maxWidth, TextHAlignment align);

}  // namespace engine
