/*
 * Turns font bytes into measured and rasterised lines of text through stb_truetype. The table
 * checks run before the library parses the bytes, because it follows offsets without testing them;
 * scale, baseline and line height are then fixed once in Face. Measuring and rendering share the
 * same pen placement, so a reported width matches the drawn one. Rendering merges each glyph's
 * coverage into the alpha channel and fills in the colour last.
 */
#include "engine/text/TrueTypeFont.h"

#include "engine/image/Image.h"
#include "engine/storage/FileBytes.h"
#include "engine/text/TrueTypeTables.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct TrueTypeFont::Face {
    // `info` keeps a pointer into these bytes, so they must live as long as it does and must not
    // be changed or reallocated after stbtt_InitFont.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 0;
    int ascentPx = 0;  // the baseline, down from the top of a line
    int heightPx = 0;  // ascent + descent
};

namespace {

struct GlyphRun {
    int glyph;
    float x;  // pen position of the glyph's origin
};

// The glyph of a character; a character map naming a glyph the font lacks gives the missing
// glyph's box, as the metrics and outlines hold no more glyphs than the font counts.
int glyphOf(const stbtt_fontinfo& info, std::uint32_t codePoint) {
    const int glyph = codePoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&info, int(codePoint));
    return glyph >= 0 && glyph < info.numGlyphs ? glyph : 0;
}

// Pen positions of each character; `width` gets the pen after the last advance.
std::vector<GlyphRun> place(const stbtt_fontinfo& info, float scale, const std::vector<std::uint32_t>& chars,
                            float& width) {
    std::vector<GlyphRun> runs;
    float pen = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int glyph = glyphOf(info, chars[i]);
        // Kerning belongs to the pair, so it moves the pen before this glyph is recorded, while
        // runs.back() is still the previous glyph.
        if (i > 0) pen += scale * float(stbtt_GetGlyphKernAdvance(&info, runs.back().glyph, glyph));
        runs.push_back({glyph, pen});
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        pen += scale * float(advance);
    }
    width = std::max(pen, 0.0f);  // kerning may pull a short run back past its start
    return runs;
}

// Coverage "over" what is there, as overlapping glyph edges combine.
void addCoverage(RgbaPixels& target, const std::vector<unsigned char>& glyph, int w, int h, int left,
                 int top) {
    for (int y = 0; y < h; ++y) {
        const int ty = top + y;
        // Picture size comes from advances and font metrics, not from ink, so a glyph may overhang
        // any edge and is clipped here.
        if (ty < 0 || ty >= target.height) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.width) continue;
            std::uint8_t* p = target.at(tx, ty);
            const int g = glyph[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            // The sum less the rounded product stays within 0 to 255: 128 over 128 gives 256 - 64
            // = 192, and 255 stays 255 whatever is added.
            p[3] = std::uint8_t(p[3] + g - (p[3] * g + 127) / 255);
        }
    }
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because unique_ptr needs the complete Face to delete it.
TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::filesystem::path& file, int pixelSize,
                                                 std::string* error) {
    constexpr std::size_t kMaxFontFileBytes = 64u << 20;
    auto bytes = readFileBytes(file, kMaxFontFileBytes, error);
    return bytes ? fromBytes(std::move(*bytes), pixelSize, error) : nullptr;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::fromBytes(std::vector<unsigned char> fileBytes, int pixelSize,
                                                      std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (pixelSize <= 0 || pixelSize > kMaxPictureSide)
        return fail("font size " + std::to_string(pixelSize) + " is out of range");
    if (std::string why = checkTrueTypeTables(fileBytes); !why.empty()) return fail(why);
    auto face = std::make_unique<Face>();
    // Moved to their final place before stbtt_InitFont takes the address; handing on the
    // unique_ptr later does not move them.
    face->bytes = std::move(fileBytes);
    if (!stbtt_InitFont(&face->info, face->bytes.data(), 0)) return fail("not a TrueType font");
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, hence the subtraction. With 2048 units to the em at
    // size 16 the scale is 1/128, so ascent 1900 and descent -500 give 18.75, rounded up to 19.
    const float heightPx = std::ceil(face->scale * float(ascent - descent));
    // Written as negated comparisons so that NaN is refused too, and done before the height is
    // cast to int.
    if (!(face->scale > 0) || !(heightPx > 0) || heightPx > float(kMaxPictureSide))
        return fail("font metrics out of range");
    face->ascentPx = int(std::ceil(face->scale * float(ascent)));
    face->heightPx = int(heightPx);
    return std::shared_ptr<TrueTypeFont>(new TrueTypeFont(std::move(face)));
}

bool TrueTypeFont::hasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, int(codepoint)) != 0;
}

Size TrueTypeFont::measure(std::string_view text) const {
    float width = 0;
    place(face_->info, face_->scale, decodeUtf8(text), width);
    return {std::ceil(width), float(face_->heightPx)};
}

std::shared_ptr<Image> TrueTypeFont::render(std::string_view text) const {
    const std::vector<std::uint32_t> chars = decodeUtf8(text);
    float width = 0;
    const std::vector<GlyphRun> runs = place(face_->info, face_->scale, chars, width);
    // NaN fails this test as well, so the cast to int below gets a number in range.
    if (!(width < float(kMaxPictureSide))) return nullptr;
    RgbaPixels target = RgbaPixels::transparent(int(std::ceil(width)), face_->heightPx);
    if (target.bytes.empty()) return nullptr;
    const float s = face_->scale;
    for (const GlyphRun& run : runs) {
        // The box and the bitmap must get the same fraction of a pixel, with the whole part added
        // on placing: a pen at 10.25 is drawn with shift 0.25 from column 10, and one at -0.5 with
        // shift 0.5 from column -1.
        const float shift = run.x - std::floor(run.x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&face_->info, run.glyph, s, s, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // Blank glyphs such as spaces have an empty box; a glyph over the picture cap is left out
        // while the rest of the text is still drawn.
        if (w <= 0 || h <= 0 || !fitsPictureCap(w, h)) continue;
        std::vector<unsigned char> coverage(std::size_t(w) * std::size_t(h));
        stbtt_MakeGlyphBitmapSubpixel(&face_->info, coverage.data(), w, h, w, s, s, shift, 0, run.glyph);
        // y0 counts down from the baseline and is negative above it: with ascentPx 15, a y0 of -12
        // starts at row 3.
        addCoverage(target, coverage, w, h, int(std::floor(run.x)) + x0, face_->ascentPx + y0);
    }
    for (std::size_t i = 0; i < target.bytes.size(); i += 4)
        target.bytes[i] = target.bytes[i + 1] = target.bytes[i + 2] = 255;
    return std::make_shared<Image>(std::move(target));
}

}  // namespace engine
