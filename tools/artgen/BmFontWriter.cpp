/*
 * Draws printable ASCII from one FreeType face in a given style and writes it out as a single
 * picture plus a text description. Layout figures are measured at the design size and multiplied
 * by the output scale; only then is the face switched to the scaled size, where each character
 * becomes an RGBA bitmap of shadow, outline and fill. The bitmaps are packed on shelves, copied to
 * the page and listed in the description. The face carries shared state: its current pixel size
 * and its one glyph slot, which each load overwrites, so the order of these steps matters.
 */
#include "BmFontWriter.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Canvas.h"
#include "Shadow.h"

namespace artgen {

namespace {

// Both ends are included, giving 95 characters. An advance is found at index code - firstChar, so
// measuring and building must walk this same range.
constexpr int firstChar = 32;
constexpr int lastChar = 126;

struct GlyphDeleter {
    void operator()(FT_GlyphRec_* g) const { FT_Done_Glyph(g); }
};
using GlyphPtr = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;

struct StrokerDeleter {
    void operator()(FT_StrokerRec_* s) const { FT_Stroker_Done(s); }
};
using StrokerPtr = std::unique_ptr<FT_StrokerRec_, StrokerDeleter>;

// A coverage map placed in glyph space: `left` pixels right of the pen, `top` pixels above the baseline.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> alpha;

    float at(int x, int yDown) const {  // x from left edge, yDown from top edge
        // Points outside the map read as no coverage, so layers of different sizes can be sampled
        // over one common box without clipping first.
        if (x < 0 || yDown < 0 || x >= width || yDown >= height) return 0.0f;
        return alpha[static_cast<std::size_t>(yDown) * width + x];
    }
};

// Takes the glyph over and turns its outline into coverage from 0 to 1.
Coverage render(GlyphPtr glyph) {
    // FT_Glyph_To_Bitmap with its last argument at 1 frees the outline and puts a new bitmap glyph
    // in g. The smart pointer must let go first, or the outline would be freed twice. On failure g
    // is still the outline, so it is freed by hand.
    FT_Glyph g = glyph.release();
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(g);
        throw std::runtime_error("FreeType could not rasterise a glyph");
    }
    GlyphPtr owned(g);
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& bm = bg->bitmap;
    // A bitmap without rows is let through whatever its mode, since none of its pixels are read.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0)
        throw std::runtime_error("unexpected glyph pixel mode");
    Coverage c;
    c.left = bg->left;
    c.top = bg->top;
    c.width = static_cast<int>(bm.width);
    c.height = static_cast<int>(bm.rows);
    c.alpha.resize(static_cast<std::size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Rows are stepped by pitch, not width, because FreeType may pad them.
            c.alpha[static_cast<std::size_t>(y) * c.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
        }
    }
    return c;
}

// One finished character. Width and height stay 0 for a character with no outline, which still has
// an advance. The offsets lead from the pen position and the top of the line to the top left of
// the bitmap.
struct Glyph {
    int id = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;                // place on the page
    std::vector<std::uint8_t> rgba;  // straight alpha
};

std::uint8_t toByte(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

// Needs the face already set to style.pixelSize, with base, capTop and xadvance in the same scaled
// pixels. A null stroker means no outline layer.
Glyph buildGlyph(const Font& font, const BmFontStyle& style, FT_Stroker stroker, int code, int base,
                 int capTop, int xadvance) {
    FT_Face face = font.face();
    // Embedded bitmaps are refused because the stroker needs an outline. The flags match those in
    // measureLayout, so shapes and advances come from the same hinting mode.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        throw std::runtime_error("cannot load character " + std::to_string(code) + " from " + font.path());
    }
    Glyph glyph;
    glyph.id = code;
    glyph.xadvance = xadvance;
    if (face->glyph->outline.n_points == 0) return glyph;  // the space has nothing to draw

    FT_Glyph raw = nullptr;
    if (FT_Get_Glyph(face->glyph, &raw) != 0)
        throw std::runtime_error("cannot copy glyph " + std::to_string(code));
    GlyphPtr source(raw);

    FT_Glyph fillCopy = nullptr;
    // render() consumes what it is given, so fill and outline each get their own copy of the
    // source.
    if (FT_Glyph_Copy(source.get(), &fillCopy) != 0) throw std::runtime_error("cannot copy glyph");
    const Coverage fill = render(GlyphPtr(fillCopy));

    Coverage outline;
    if (stroker) {
        FT_Glyph strokeCopy = nullptr;
        if (FT_Glyph_Copy(source.get(), &strokeCopy) != 0) throw std::runtime_error("cannot copy glyph");
        // The 0 asks for the outer border, which is the letter grown outward and filled, not a
        // thin ring. It therefore reaches under the fill and can also serve as the shape that
        // casts the shadow. The 1 lets FreeType replace the copy on success; on failure the copy
        // is still ours to free.
        if (FT_Glyph_StrokeBorder(&strokeCopy, stroker, 0, 1) != 0) {
            FT_Done_Glyph(strokeCopy);
            throw std::runtime_error("cannot stroke glyph " + std::to_string(code));
        }
        outline = render(GlyphPtr(strokeCopy));
    }
    const Coverage& silhouette = stroker ? outline : fill;

    // Bounding box in glyph space (x right, y up) holding every layer.
    int x0 = fill.left, x1 = fill.left + fill.width, y1 = fill.top, y0 = fill.top - fill.height;
    // Takes a top edge measured upward and a height going down: top 20 with height 24 puts the
    // bottom at -4.
    auto grow = [&](int l, int t, int w, int h) {
        x0 = std::min(x0, l);
        x1 = std::max(x1, l + w);
        y1 = std::max(y1, t);
        y0 = std::min(y0, t - h);
    };
    if (stroker) grow(outline.left, outline.top, outline.width, outline.height);
    const bool hasShadow = style.shadowOpacity > 0.0;
    if (hasShadow) {
        const int b = style.shadowBlur;
        // A positive shadowDy moves the shadow down, so it is subtracted in y-up space, and the
        // blur widens the box on all four sides. A silhouette at left 1, top 20, 12 wide and 20
        // high, with dx 2, dy 3 and blur 4, gives left -1, top 21, width 20 and height 28.
        grow(silhouette.left + style.shadowDx - b, silhouette.top - style.shadowDy + b,
             silhouette.width + 2 * b, silhouette.height + 2 * b);
    }
    const int w = x1 - x0, h = y1 - y0;

    std::vector<float> shadow(static_cast<std::size_t>(w) * h, 0.0f);
    if (hasShadow) {
        // The box is already in output pixels, hence a canvas scale of 1.
        Canvas mask(w, h, 1, Canvas::Kind::AlphaOnly);
        // Cairo wants a flush before its memory is touched directly and a dirty mark after it is
        // written.
        cairo_surface_flush(mask.surface());
        unsigned char* data = cairo_image_surface_get_data(mask.surface());
        const int stride = cairo_image_surface_get_stride(mask.surface());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Undoes the shadow offset to find which silhouette pixel lands here. With the
                // figures above, x 4 and y 4 give gx 1 and gy 20, the silhouette's first column
                // and row, leaving the 4 pixels of blur margin free.
                const int gx = x0 + x - style.shadowDx, gy = y1 - y + style.shadowDy;
                const float a = silhouette.at(gx - silhouette.left, silhouette.top - gy);
                data[y * stride + x] = toByte(a);
            }
        }
        cairo_surface_mark_dirty(mask.surface());
        // The blur goes over in design pixels, with the scale beside it. scaled() multiplied it by
        // that same scale, so the division is exact: a design blur of 3 at scale 2 is held as 6
        // and comes back as 3.
        blurAlpha(mask.surface(), style.shadowBlur / style.scale, style.scale);
        cairo_surface_flush(mask.surface());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                shadow[static_cast<std::size_t>(y) * w + x] = data[y * stride + x] / 255.0f;
        }
    }

    glyph.width = w;
    glyph.height = h;
    glyph.xoffset = x0;
    // Distance from the top of the line down to the bitmap: base 30 and y1 22 give 8. It goes
    // negative when a layer rises above the ascender.
    glyph.yoffset = base - y1;
    glyph.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Colour stored under fully clear pixels. With straight alpha, a filter that averages
    // neighbouring pixels would otherwise mix black into the rim of the letter.
    const Rgb edge = stroker ? style.outline : style.fillBottom;
    for (int y = 0; y < h; ++y) {
        const int gy = y1 - y;  // height above the baseline of this row's top edge
        // The gradient runs from the capital top to the baseline so every glyph shades alike.
        const double t = std::clamp(static_cast<double>(capTop - gy) / std::max(capTop, 1), 0.0, 1.0);
        // With capTop 24, a row at height 18 has t = 6/24 = 0.25. Rows above the capitals clamp to
        // 0 and descenders to 1, and the floor of 1 on the divisor avoids dividing by zero.
        const Rgb fillColour = mix(style.fillTop, style.fillBottom, t);
        for (int x = 0; x < w; ++x) {
            const int gx = x0 + x;
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied accumulator
            auto over = [&](Rgb c, float alpha) {
                r = static_cast<float>(c.r) * alpha + r * (1 - alpha);
                g = static_cast<float>(c.g) * alpha + g * (1 - alpha);
                b = static_cast<float>(c.b) * alpha + b * (1 - alpha);
                a = alpha + a * (1 - alpha);
            };
            // Layers go from back to front, so the fill covers the part of the outline that lies
            // beneath it.
            if (hasShadow)
                over(style.shadow,
                     shadow[static_cast<std::size_t>(y) * w + x] * static_cast<float>(style.shadowOpacity));
            if (stroker) over(style.outline, outline.at(gx - outline.left, outline.top - gy));
            over(fillColour, fill.at(gx - fill.left, fill.top - gy));
            std::uint8_t* px = &glyph.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            if (a <= 0.0f) {
                px[0] = toByte(static_cast<float>(edge.r));
                px[1] = toByte(static_cast<float>(edge.g));
                px[2] = toByte(static_cast<float>(edge.b));
                px[3] = 0;
            } else {
                // Dividing by alpha turns the premultiplied sum back into straight colour. White
                // at half coverage accumulates 0.5 over 0.5 and is stored as 255 with alpha 128.
                px[0] = toByte(r / a);
                px[1] = toByte(g / a);
                px[2] = toByte(b / a);
                px[3] = toByte(a);
            }
        }
    }
    return glyph;
}

// Shelf packing, tallest first, so the page layout depends only on the glyph sizes.
void pack(std::vector<Glyph>& glyphs, const BmFontStyle& style) {
    // Pointers are sorted instead of the glyphs, which stay in character order for the
    // description. The stable sort keeps that order among equal heights too.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = style.spacing, y = style.spacing, shelf = 0;
    for (Glyph* g : order) {
        if (g->width == 0 || g->height == 0) continue;
        // On a 256 pixel page with spacing 2, a glyph 15 wide at x 240 would need 257, so it opens
        // a new shelf below the tallest glyph of the current one.
        if (x + g->width + style.spacing > style.pageWidth) {
            x = style.spacing;
            y += shelf + style.spacing;
            shelf = 0;
        }
        // The second test catches a glyph wider than the page, which a new shelf cannot help.
        if (y + g->height + style.spacing > style.pageHeight ||
            g->width + 2 * style.spacing > style.pageWidth) {
            throw std::runtime_error("glyphs do not fit a " + std::to_string(style.pageWidth) + "x" +
                                     std::to_string(style.pageHeight) + " font page");
        }
        g->x = x;
        g->y = y;
        x += g->width + style.spacing;
        shelf = std::max(shelf, g->height);
    }
}

std::string fmtLine(const char* fmt, auto... args) {
    char buffer[512];
    // snprintf returns the length it wanted to write, so a line of 512 characters or more is
    // rejected instead of being cut short.
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    if (n < 0 || n >= static_cast<int>(sizeof buffer))
        throw std::runtime_error("font description line too long");
    return std::string(buffer, static_cast<std::size_t>(n));
}

// What the text layout reads: the pen advances, kerning and line spacing, measured at the design size.
struct LayoutMetrics {
    int ascender = 0;
    int lineHeight = 0;
    // Rounded, with extraAdvance included and the scale applied.
    std::vector<int> advances;  // firstChar..lastChar
    std::vector<std::string> kerning;
};

// Changes the face itself, even through a const Font, and holds for every later load until the
// next call.
void setPixelSize(const Font& font, int size) {
    if (FT_Set_Pixel_Sizes(font.face(), 0, static_cast<FT_UInt>(size)) != 0) {
        throw std::runtime_error("cannot set pixel size " + std::to_string(size) + " on " + font.path());
    }
}

// Every figure is multiplied by `scale`, so a font drawn at a higher scale lays text out exactly as the design one.
LayoutMetrics measureLayout(const Font& font, const BmFontStyle& design, int scale) {
    FT_Face face = font.face();
    setPixelSize(font, design.pixelSize);
    LayoutMetrics m;
    // FreeType gives these in 64ths of a pixel. Adding 63 rounds the ascender up, while 32 rounds
    // the line height to nearest. Rounding comes before scaling: 1857/64 becomes 30, then 60 at
    // scale 2, where measuring 58.03 directly at double size would give 59.
    m.ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6) * scale;
    m.lineHeight = static_cast<int>((face->size->metrics.height + 32) >> 6) * scale;
    for (int code = firstChar; code <= lastChar; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
            throw std::runtime_error("cannot load character " + std::to_string(code) + " from " +
                                     font.path());
        }
        m.advances.push_back((static_cast<int>((face->glyph->advance.x + 32) >> 6) + design.extraAdvance) *
                             scale);
    }
    if (!FT_HAS_KERNING(face)) return m;
    for (int l = firstChar; l <= lastChar; ++l) {
        for (int r = firstChar; r <= lastChar; ++r) {
            FT_Vector k{};
            FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(l)),
                           FT_Get_Char_Index(face, static_cast<FT_ULong>(r)), FT_KERNING_DEFAULT, &k);
            // Integer division drops toward zero, so the half is added with the sign of k.x: 40
            // gives 1, -40 gives -1, and -20 gives 0 and no line.
            const long amount = (k.x + (k.x >= 0 ? 32 : -32)) / 64;
            if (amount != 0)
                m.kerning.push_back(
                    fmtLine("kerning first=%-3d second=%-3d amount=%ld\n", l, r, amount * scale));
        }
    }
    return m;
}

// The look at `scale` pixels per design pixel: every length grows with it.
BmFontStyle scaled(const BmFontStyle& design, int scale) {
    BmFontStyle s = design;
    s.scale = scale;
    s.pixelSize *= scale;
    s.outlineWidth *= scale;
    s.shadowDx *= scale;
    s.shadowDy *= scale;
    s.shadowBlur *= scale;
    s.extraAdvance *= scale;
    s.spacing *= scale;
    s.pageWidth *= scale;
    s.pageHeight *= scale;
    return s;
}

StrokerPtr makeStroker(FT_Library library, double outlineWidth) {
    if (outlineWidth <= 0.0) return nullptr;
    FT_Stroker s = nullptr;
    if (FT_Stroker_New(library, &s) != 0) throw std::runtime_error("cannot create a FreeType stroker");
    StrokerPtr stroker(s);
    // The radius is in 64ths of a pixel, so a width of 1.5 becomes 96.
    FT_Stroker_Set(s, static_cast<FT_Fixed>(std::lround(outlineWidth * 64.0)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    return stroker;
}

// Needs the positions set by pack(). The page starts fully clear, and glyphs without rows copy
// nothing.
std::vector<std::uint8_t> composePage(const std::vector<Glyph>& glyphs, const BmFontStyle& style) {
    std::vector<std::uint8_t> pagePixels(static_cast<std::size_t>(style.pageWidth) * style.pageHeight * 4, 0);
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.height; ++y) {
            std::copy_n(&g.rgba[static_cast<std::size_t>(y) * g.width * 4],
                        static_cast<std::size_t>(g.width) * 4,
                        &pagePixels[(static_cast<std::size_t>(g.y + y) * style.pageWidth + g.x) * 4]);
        }
    }
    return pagePixels;
}

std::string describe(const Font& font, const BmFontStyle& style, const LayoutMetrics& metrics,
                     const std::vector<Glyph>& glyphs, const std::filesystem::path& page) {
    FT_Face face = font.face();
    std::string text;
    text += fmtLine(
        "info face=\"%s\" size=%d bold=%d italic=%d charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
        font.familyName().c_str(), style.pixelSize, (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0,
        (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0, style.spacing, style.spacing,
        static_cast<int>(std::lround(style.outlineWidth)));
    text += fmtLine(
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 "
        "blueChnl=0\n",
        metrics.lineHeight, metrics.ascender, style.pageWidth, style.pageHeight);
    // Only the file name is written, which is why writeBmFont insists that both paths share a
    // folder.
    text += fmtLine("page id=0 file=\"%s\"\n", page.filename().string().c_str());
    text += fmtLine("chars count=%d\n", static_cast<int>(glyphs.size()));
    for (const Glyph& g : glyphs) {
        text += fmtLine(
            "char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
            "page=0  "
            "chnl=15\n",
            g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
    }
    if (!metrics.kerning.empty()) {
        text += fmtLine("kernings count=%d\n", static_cast<int>(metrics.kerning.size()));
        for (const std::string& k : metrics.kerning) text += k;
    }
    return text;
}

}  // namespace

void writeBmFont(Output& out, const Font& font, const BmFontStyle& design, const std::string& fntPath,
                 const std::string& pagePath) {
    const std::filesystem::path fnt(fntPath), page(pagePath);
    if (fnt.parent_path() != page.parent_path()) {
        throw std::runtime_error("font page " + pagePath + " must sit beside " + fntPath);
    }
    // Must come before the face is resized below, because measureLayout leaves it at the design
    // size.
    const LayoutMetrics metrics = measureLayout(font, design, out.scale());
    const BmFontStyle style = scaled(design, out.scale());
    FT_Face face = font.face();
    setPixelSize(font, style.pixelSize);
    // The flat top of H gives the capital height. It has to be read before buildGlyph loads
    // another character into the slot.
    if (FT_Load_Char(face, 'H', FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        throw std::runtime_error("cannot load 'H' from " + font.path());
    }
    const int capTop = face->glyph->metrics.horiBearingY >> 6;
    const StrokerPtr stroker = makeStroker(face->glyph->library, style.outlineWidth);

    std::vector<Glyph> glyphs;
    for (int code = firstChar; code <= lastChar; ++code) {
        glyphs.push_back(buildGlyph(font, style, stroker.get(), code, metrics.ascender, capTop,
                                    metrics.advances[static_cast<std::size_t>(code - firstChar)]));
    }
    // Runs once every size is known, and throws on an overfull page before either output is
    // written.
    pack(glyphs, style);
    out.png(pagePath, style.pageWidth, style.pageHeight, composePage(glyphs, style));
    out.text(fntPath, describe(font, style, metrics, glyphs, page));
}

}  // namespace artgen
