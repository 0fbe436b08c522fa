#include "engine/text/BitmapFont.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
namespace {

using Chars = std::vector<std::uint32_t>;

struct Placed {
    const BitmapGlyph* glyph;
    float x;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;                        // the pen after the last advance
    std::optional<std::uint32_t> previous;  // for kerning with the next character
};

// Fills lines left to right; it can also tell how far characters would move the pen.
class LineBuilder {
public:
    explicit LineBuilder(const BitmapFont& font) : font_(font) { lines_.emplace_back(); }

    float pen() const { return lines_.back().width; }

    float advanceOf(const std::uint32_t* first, const std::uint32_t* last) const {
        Line probe{{}, pen(), lines_.back().previous};
        for (; first != last; ++first) step(probe, *first);
        return probe.width - pen();
    }

    void append(const std::uint32_t* first, const std::uint32_t* last) {
        for (; first != last; ++first) step(lines_.back(), *first);
    }

    void newLine() { lines_.emplace_back(); }

    std::vector<Line> take() { return std::move(lines_); }

private:
    // Characters the font lacks are skipped: no advance, and no kerning across them either.
    void step(Line& line, std::uint32_t c) const {
        const BitmapGlyph* g = font_.glyph(c);
        if (!g) return;
        if (line.previous) line.width += float(font_.kerning(*line.previous, c));
        line.glyphs.push_back({g, line.width + float(g->xOffset)});
        line.width += float(g->xAdvance);
        line.previous = c;
    }

    const BitmapFont& font_;
    std::vector<Line> lines_;
};

bool isBlank(std::uint32_t c) { return c == ' '; }

// Places a word that starts its line (or follows the line's leading blanks); a word wider
// than the limit is broken between characters, each line keeping at least one of them.
void placeWord(LineBuilder& b, const std::uint32_t* first, const std::uint32_t* last, float maxWidth) {
    if (maxWidth <= 0 || b.pen() + b.advanceOf(first, last) <= maxWidth) return b.append(first, last);
    for (const std::uint32_t* c = first; c != last; ++c) {
        if (c != first && b.pen() + b.advanceOf(c, c + 1) > maxWidth) b.newLine();
        b.append(c, c + 1);
    }
}

// Lays out text between forced breaks. The blanks between two words wait until the next
// word is placed: on a wrap they are dropped, otherwise they go in before the word.
void layoutParagraph(LineBuilder& b, const Chars& chars, std::size_t from, std::size_t to, float maxWidth) {
    const std::uint32_t* text = chars.data();
    std::size_t blanksFrom = from;
    bool lineHasWord = false;
    for (std::size_t i = from; i < to;) {
        std::size_t end = i;
        while (end < to && isBlank(text[end]) == isBlank(text[i])) ++end;
        if (!isBlank(text[i])) {
            const bool fits =
                maxWidth <= 0 || b.pen() + b.advanceOf(text + blanksFrom, text + end) <= maxWidth;
            if (lineHasWord && !fits) b.newLine();
            else b.append(text + blanksFrom, text + i);
            placeWord(b, text + i, text + end, maxWidth);
            lineHasWord = true;
            blanksFrom = end;
        }
        i = end;
    }
    b.append(text + blanksFrom, text + to);  // trailing blanks are part of the line
}

float alignOffset(TextHAlignment align, float boxWidth, float lineWidth) {
    switch (align) {
        case TextHAlignment::Center:
            return (boxWidth - lineWidth) / 2;
        case TextHAlignment::Right:
            return boxWidth - lineWidth;
        case TextHAlignment::Left:
            break;
    }
    return 0;
}

}  // namespace

TextLayout layoutText(const BitmapFont& font, std::string_view text, float maxWidth, TextHAlignment align) {
    TextLayout layout;
    if (text.empty()) return layout;
    const Chars chars = decodeUtf8(text);
    LineBuilder builder(font);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i] != '\n') continue;
        if (from != 0) builder.newLine();
        layoutParagraph(builder, chars, from, i, maxWidth);
        from = i + 1;
    }
    const std::vector<Line> lines = builder.take();
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float boxWidth = maxWidth > 0 ? maxWidth : widest;
    const float lineHeight = float(font.lineHeight());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const float dx = alignOffset(align, boxWidth, lines[n].width);
        for (const Placed& p : lines[n].glyphs) {
            if (p.glyph->width <= 0 || p.glyph->height <= 0) continue;  // blanks have nothing to draw
            layout.quads.push_back({p.glyph, dx + p.x, float(n) * lineHeight + float(p.glyph->yOffset)});
        }
    }
    layout.size = {boxWidth, float(lines.size()) * lineHeight};
    return layout;
}

}  // namespace engine
