/*
 * Checks reading a font description and laying out text with the result. The first tests pass text
 * to BitmapFont::parse(), which answers with a font, or with nothing and a reason. The TextLayout
 * tests take their font from layoutFont(), which builds such a description and sends it through
 * the same parser, so a parser fault shows up there as well. Layouts are judged by their box size
 * and by the left and top edges of their quads; a maximum width of 0 means no wrapping.
 */
#include "engine/text/BitmapFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BitmapFont;
using engine::layoutText;
using engine::TextHAlignment;

// Written the way BMFont's exporter writes it, with CRLF endings and a quoted face with blanks.
constexpr const char* kExported =
    "info face=\"Comic Sans MS\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 "
    "spacing=1,1\r\n"
    "common lineHeight=37 base=29 scaleW=256 scaleH=256 pages=2 packed=0 alphaChnl=1\r\n"
    "page id=0 file=\"comic sans_0.png\"\r\n"
    "page id=1 file=\"comic sans_1.png\"\r\n"
    "chars count=3\r\n"
    "char id=65   x=10  y=20  width=18 height=24 xoffset=-1 yoffset=5  xadvance=17 page=0 chnl=15\r\n"
    "char xadvance=16 id=86 page=1 chnl=15 x=40 y=0 width=17 height=24 xoffset=0 yoffset=6\r\n"
    "char id=32   x=0   y=0   width=0  height=0  xoffset=0  yoffset=0  xadvance=8  page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-2\r\n";

// The second char line lists its keys in another order, so values have to be found by name. The
// kerning amount ends a CRLF line, so the expected -2 also needs the carriage return kept out of
// the number.
TEST(BitmapFont, ParsesAnExportedFontWithTwoPagesAndKerning) {
    std::string error;
    const std::optional<BitmapFont> font = BitmapFont::parse(kExported, &error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_EQ(font->lineHeight(), 37);
    EXPECT_EQ(font->base(), 29);
    EXPECT_EQ(font->pageFiles(), (std::vector<std::string>{"comic sans_0.png", "comic sans_1.png"}));

    const engine::BitmapGlyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->width, 18);
    EXPECT_EQ(a->height, 24);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 5);
    EXPECT_EQ(a->xAdvance, 17);
    EXPECT_EQ(a->page, 0);

    const engine::BitmapGlyph* v = font->glyph('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->page, 1);
    EXPECT_EQ(v->x, 40);
    EXPECT_EQ(v->xAdvance, 16);

    // A character the font lacks gives null, while a pair without kerning gives 0. Pairs are
    // ordered: A before V is listed, V before A is not.
    EXPECT_EQ(font->glyph('Z'), nullptr);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    EXPECT_EQ(font->kerning('V', 'A'), 0);
}

TEST(BitmapFont, IgnoresUnknownLinesAndKeys) {
    // The value "a b" has a blank inside its quotes and must be skipped as one value. The char
    // line leaves out x, y and both offsets, which is accepted.
    const char* text =
        "common lineHeight=20 base=16 future=7\n"
        "page id=0 file=\"p.png\" extra=\"a b\"\n"
        "\n"
        "comment this=is not=a tag\n"
        "char id=66 width=5 height=6 xadvance=9 page=0 glow=3\n";
    std::string error;
    const std::optional<BitmapFont> font = BitmapFont::parse(text, &error);
    ASSERT_TRUE(font.has_value()) << error;
    ASSERT_NE(font->glyph('B'), nullptr);
    EXPECT_EQ(font->glyph('B')->xAdvance, 9);
    EXPECT_EQ(font->glyph('B')->width, 5);
}

TEST(BitmapFont, RejectsMalformedFilesWithAOneLineReason) {
    struct Case {
        const char* name;
        const char* text;
        // A piece of the expected message, so the wording around it is free to change.
        const char* reasonPart;
    };
    // The last row shows that page ids have to start at 0. In "id= page=0" the empty value must
    // not swallow the key that follows it.
    const Case cases[] = {
        {"no common line", "page id=0 file=\"p.png\"\nchar id=65 page=0\n", "no common line"},
        {"lineHeight missing", "common base=16\npage id=0 file=\"p.png\"\n", "lineHeight"},
        {"lineHeight zero", "common lineHeight=0 base=16\n", "lineHeight must be positive"},
        {"lineHeight negative", "common lineHeight=-4 base=16\n", "lineHeight must be positive"},
        {"char on a page without a page line",
         "common lineHeight=20\npage id=0 file=\"p.png\"\nchar id=65 page=1\n", "page 1"},
        {"letters where a number belongs",
         "common lineHeight=20\npage id=0 file=\"p.png\"\nchar id=65 x=ab page=0\n", "x is not a number"},
        {"number with a unit", "common lineHeight=20px\n", "lineHeight is not a number"},
        {"empty number", "common lineHeight=20\npage id=0 file=\"p.png\"\nchar id= page=0\n",
         "id is not a number"},
        {"kerning with a letter", "common lineHeight=20\nkerning first=65 second=B amount=1\n", "second"},
        {"page without a file", "common lineHeight=20\npage id=0\n", "no file"},
        {"gap in the page ids", "common lineHeight=20\npage id=1 file=\"b.png\"\n", "page 0 missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(c.text, &error).has_value());
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The reason is optional: a null pointer must lead to the same refusal.
        EXPECT_FALSE(BitmapFont::parse(c.text, nullptr).has_value());
    }
}

TEST(BitmapFont, ReportsTheLineOfABadNumber) {
    std::string error;
    EXPECT_FALSE(
        BitmapFont::parse("common lineHeight=20\npage id=0 file=\"p.png\"\nchar id=65 yoffset=1.5\n", &error)
            .has_value());
    // Lines count from 1, and 1.5 is refused because the metrics are whole numbers.
    EXPECT_EQ(error, "line 3: yoffset is not a number: '1.5'");
}

// Lower-case letters, blank and 'é' with the fixture metrics (10 wide, 12 advance, line
// height 20, drawn 2 below the line top), 'A' offset by 1, and kerning A-V of -3.
BitmapFont layoutFont() {
    std::string text = "common lineHeight=20 base=16\npage id=0 file=\"p.png\"\n";
    // A width of 0 also sets the height to 0, which gives the blank an empty box. The advance is
    // 12 for every character, so unkerned positions are multiples of 12 plus the xoffset.
    auto addChar = [&text](unsigned id, int width, int xOffset) {
        text += "char id=" + std::to_string(id) + " width=" + std::to_string(width) +
                " height=" + std::to_string(width ? 16 : 0) + " xoffset=" + std::to_string(xOffset) +
                " yoffset=2 xadvance=12 page=0\n";
    };
    for (unsigned c = 'a'; c <= 'z'; ++c) addChar(c, 10, 0);
    addChar(' ', 0, 0);
    addChar('A', 10, 1);
    addChar('V', 10, 0);
    addChar(0xE9, 10, 0);
    text += "kerning first=65 second=86 amount=-3\n";
    std::string error;
    std::optional<BitmapFont> font = BitmapFont::parse(text, &error);
    // ASSERT_* cannot be used in a function that returns a value, so a parse failure is recorded
    // here and the caller goes on with an empty font.
    if (!font) ADD_FAILURE() << error;
    return font ? std::move(*font) : BitmapFont{};
}

// The left edge of each drawn glyph, in order.
std::vector<float> quadXs(const engine::TextLayout& layout) {
    std::vector<float> xs;
    for (const auto& q : layout.quads) xs.push_back(q.x);
    return xs;
}

TEST(TextLayout, MeasuresLinesByAdvancesAndKerning) {
    const BitmapFont font = layoutFont();
    struct Case {
        const char* text;
        float width;
        float height;
        std::vector<float> xs;
    };
    // Widths add up advances, not drawn edges. In "AV" the A is drawn at its offset 1, the pen
    // then stands at 12 - 3 = 9 for the V, and 9 + 12 = 21 is the width. The literal after \x01 is
    // split because the b would otherwise be read as another hex digit.
    const Case cases[] = {
        {"", 0, 0, {}},
        {"a", 12, 20, {0}},
        {"abc", 36, 20, {0, 12, 24}},
        {"AV", 21, 20, {1, 9}},   // V pulled 3 closer by kerning
        {"VA", 24, 20, {0, 13}},  // no kerning in this order
        {"a\x01"
         "b",
         24,
         20,
         {0, 12}},                       // a character without a glyph takes no room
        {"a\xC3\xA9", 24, 20, {0, 12}},  // UTF-8 decoded to one character
        {"a b", 36, 20, {0, 24}},        // a blank advances but draws nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::TextLayout layout = layoutText(font, c.text, 0, TextHAlignment::Left);
        EXPECT_EQ(layout.size, (engine::Size{c.width, c.height}));
        EXPECT_EQ(quadXs(layout), c.xs);
    }
}

TEST(TextLayout, PlacesGlyphsLineByLineBelowTheTop) {
    const BitmapFont font = layoutFont();
    const engine::TextLayout layout = layoutText(font, "ab\nc\n", 0, TextHAlignment::Left);
    EXPECT_EQ(layout.size, (engine::Size{24, 60}));  // the break at the end opens an empty third line
    ASSERT_EQ(layout.quads.size(), 3u);
    // A quad points at the font's own glyph, so the font has to outlive the layout.
    EXPECT_EQ(layout.quads[0].glyph, font.glyph('a'));
    EXPECT_FLOAT_EQ(layout.quads[0].y, 2);
    EXPECT_FLOAT_EQ(layout.quads[1].y, 2);
    EXPECT_EQ(layout.quads[2].glyph, font.glyph('c'));
    EXPECT_FLOAT_EQ(layout.quads[2].x, 0);
    // One line height of 20 plus the glyph's offset of 2.
    EXPECT_FLOAT_EQ(layout.quads[2].y, 22);
}

TEST(TextLayout, WrapsOnWordBoundariesAndDropsTheBlankAtTheBreak) {
    const BitmapFont font = layoutFont();
    // "aaa bbb" is 84 wide and fits 90; " ccc" would end at 132. Right alignment shows
    // whether the blank at the break stayed on the first line: it would push it to -6.
    const engine::TextLayout layout = layoutText(font, "aaa bbb ccc", 90, TextHAlignment::Right);
    EXPECT_EQ(layout.size, (engine::Size{90, 40}));
    // The first line starts at 90 - 84 = 6 and the second at 90 - 36 = 54. The step from 30 to 54
    // spans the inner blank, which advances without a quad.
    EXPECT_EQ(quadXs(layout), (std::vector<float>{6, 18, 30, 54, 66, 78, 54, 66, 78}));
    ASSERT_EQ(layout.quads.size(), 9u);
    EXPECT_FLOAT_EQ(layout.quads[5].y, 2);
    EXPECT_FLOAT_EQ(layout.quads[6].y, 22);
}

TEST(TextLayout, BreaksAWordLongerThanTheLineBetweenCharacters) {
    const BitmapFont font = layoutFont();
    struct Case {
        const char* text;
        float height;
        std::vector<float> ys;
    };
    // A fifth letter would end at 60, past 50. In the second row one letter would still fit after
    // "ab " (36 + 12 = 48), yet the long word starts on a new line.
    const Case cases[] = {
        // Four characters (48) fit in 50.
        {"abcdefghij", 60, {2, 2, 2, 2, 22, 22, 22, 22, 42, 42}},
        // The short word keeps its line; the long one starts a new line, then breaks.
        {"ab cdefghij", 60, {2, 2, 22, 22, 22, 22, 42, 42, 42, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::TextLayout layout = layoutText(font, c.text, 50, TextHAlignment::Left);
        EXPECT_EQ(layout.size, (engine::Size{50, c.height}));
        std::vector<float> ys;
        for (const auto& q : layout.quads) ys.push_back(q.y);
        EXPECT_EQ(ys, c.ys);
    }
}

TEST(TextLayout, AlignsEachLineInsideTheBox) {
    const BitmapFont font = layoutFont();
    struct Case {
        TextHAlignment align;
        float maxWidth;
        float firstLineX;   // of the first glyph of "abcd"
        float secondLineX;  // of the first glyph of "ab"
    };
    // Without a maximum width the box is as wide as the longest line, 48, so "ab" with its 24 is
    // centred at (48 - 24) / 2 = 12. In a box of 100 it starts at (100 - 24) / 2 = 38, or at 76
    // when right-aligned.
    const Case cases[] = {
        {TextHAlignment::Left, 0, 0, 0},       {TextHAlignment::Center, 0, 0, 12},
        {TextHAlignment::Right, 0, 0, 24},     {TextHAlignment::Left, 100, 0, 0},
        {TextHAlignment::Center, 100, 26, 38}, {TextHAlignment::Right, 100, 52, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << " width " << c.maxWidth);
        const engine::TextLayout layout = layoutText(font, "abcd\nab", c.maxWidth, c.align);
        ASSERT_EQ(layout.quads.size(), 6u);
        EXPECT_FLOAT_EQ(layout.quads[0].x, c.firstLineX);
        EXPECT_FLOAT_EQ(layout.quads[4].x, c.secondLineX);
        EXPECT_FLOAT_EQ(layout.size.width, c.maxWidth > 0 ? c.maxWidth : 48);
    }
}

TEST(TextLayout, CountsLeadingAndTrailingBlanksOfTheText) {
    const BitmapFont font = layoutFont();
    // "  ab  " is 72 wide, so centring in 100 starts it at 14 and 'a' at 14 + 24.
    const engine::TextLayout centred = layoutText(font, "  ab  ", 100, TextHAlignment::Center);
    ASSERT_EQ(centred.quads.size(), 2u);
    EXPECT_FLOAT_EQ(centred.quads[0].x, 38);
    EXPECT_EQ(layoutText(font, "  ab  ", 0, TextHAlignment::Left).size.width, 72);

    // Wrapped at 60: "  ab" (48) and "cd  " (48); the trailing blanks stay on the last line.
    const engine::TextLayout wrapped = layoutText(font, "  ab cd  ", 60, TextHAlignment::Right);
    EXPECT_EQ(wrapped.size, (engine::Size{60, 40}));
    // Both lines start at 60 - 48 = 12, and two leading blanks put the first 'a' at 12 + 24 = 36.
    // Had the blank at the break stayed, that line would be 60 wide and its 'a' would stand at 24.
    EXPECT_EQ(quadXs(wrapped), (std::vector<float>{36, 48, 12, 24}));
}

}  // namespace
