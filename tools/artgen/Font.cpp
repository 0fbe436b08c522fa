/*
 * Loads font faces through FreeType and turns text into cairo paths. Measuring and drawing walk
 * the string in the same way, adding kerning and unhinted advances, so a measured width matches
 * the drawn one. Glyph outlines reach cairo through four callbacks that share a small pen state.
 * The face's size is shared state as well, so each public method that loads glyphs sets it first.
 */
#include "Font.h"

#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace artgen {

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&lib_) != 0) throw std::runtime_error("FreeType could not be initialised");
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (lib_) FT_Done_FreeType(lib_);
}

Font::Font(const FreeTypeLibrary& lib, const std::string& path) : path_(path) {
    // A constructor that throws gets no destructor call, so both failure paths leave nothing open;
    // the second has to release the face itself.
    if (FT_New_Face(lib.get(), path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        throw std::runtime_error("cannot open font " + path);
    }
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        face_ = nullptr;
        throw std::runtime_error("font is not scalable: " + path);
    }
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

// Leaves out the plain styles "Book" and "Regular" but adds others, so "DejaVu Sans" with style
// "Bold" becomes "DejaVu Sans Bold".
std::string Font::familyName() const {
    std::string name = face_->family_name ? face_->family_name : "Unknown";
    if (face_->style_name && std::string(face_->style_name) != "Book" &&
        std::string(face_->style_name) != "Regular") {
        name += " ";
        name += face_->style_name;
    }
    return name;
}

void Font::setSize(double size) const {
    // Sizes are given in pixels; 26.6 fixed point keeps fractional sizes for vector art.
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0)), 72, 72) != 0) {
        throw std::runtime_error("cannot set font size " + std::to_string(size) + " on " + path_);
    }
}

// The cast keeps bytes from 0x80 up from turning negative. Each byte is looked up as one character
// code, so multi-byte text is not decoded.
unsigned Font::glyphIndex(char c) const { return FT_Get_Char_Index(face_, static_cast<unsigned char>(c)); }

double Font::measure(std::string_view text, double size) const {
    setSize(size);
    double width = 0.0;
    unsigned previous = 0;
    for (char c : text) {
        const unsigned gi = glyphIndex(c);
        // Index 0 is the missing glyph; no kerning is looked up on either side of it, nor before
        // the first letter.
        if (previous && gi && FT_HAS_KERNING(face_)) {
            FT_Vector k{};
            FT_Get_Kerning(face_, previous, gi, FT_KERNING_UNFITTED, &k);
            width += k.x / 64.0;
        }
        if (FT_Load_Glyph(face_, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            throw std::runtime_error(std::string("cannot load glyph for '") + c + "' from " + path_);
        }
        // The linear advance is 16.16 fixed point and unrounded, unlike the 26.6 kerning: 688128
        // stands for 10.5 pixels.
        width += face_->glyph->linearHoriAdvance / 65536.0;
        previous = gi;
    }
    return width;
}

double Font::capHeight(double size) const {
    setSize(size);
    if (FT_Load_Glyph(face_, glyphIndex('H'), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        throw std::runtime_error("cannot load 'H' from " + path_);
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    // yMax is measured from the baseline, so it is the letter's height directly.
    return box.yMax / 64.0;
}

namespace {

// Carries the glyph's origin and the last point reached. Every callback must update lastX and
// lastY, because conicTo needs the start of its segment.
struct PathSink {
    cairo_t* cr;
    double x, y;  // pen origin in cairo space
    double lastX = 0, lastY = 0;
    double toX(const FT_Vector* v) const { return x + v->x / 64.0; }
    double toY(const FT_Vector* v) const { return y - v->y / 64.0; }  // font space is y-up
};

int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<PathSink*>(user);
    // Ends the previous contour; with no current point cairo ignores the call.
    cairo_close_path(s->cr);
    s->lastX = s->toX(to);
    s->lastY = s->toY(to);
    cairo_move_to(s->cr, s->lastX, s->lastY);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<PathSink*>(user);
    s->lastX = s->toX(to);
    s->lastY = s->toY(to);
    cairo_line_to(s->cr, s->lastX, s->lastY);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* s = static_cast<PathSink*>(user);
    // Raise the quadratic TrueType segment to the cubic cairo understands.
    const double cx = s->toX(control), cy = s->toY(control);
    const double ex = s->toX(to), ey = s->toY(to);
    // Each cubic control point lies two thirds of the way from an end to the quadratic one. Start
    // (0, 0), control (3, 3) and end (6, 0) give (2, 2) and (4, 2).
    const double c1x = s->lastX + 2.0 / 3.0 * (cx - s->lastX), c1y = s->lastY + 2.0 / 3.0 * (cy - s->lastY);
    const double c2x = ex + 2.0 / 3.0 * (cx - ex), c2y = ey + 2.0 / 3.0 * (cy - ey);
    cairo_curve_to(s->cr, c1x, c1y, c2x, c2y, ex, ey);
    s->lastX = ex;
    s->lastY = ey;
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<PathSink*>(user);
    s->lastX = s->toX(to);
    s->lastY = s->toY(to);
    cairo_curve_to(s->cr, s->toX(c1), s->toY(c1), s->toX(c2), s->toY(c2), s->lastX, s->lastY);
    return 0;
}

}  // namespace

// Only adds to the path, so the caller fills or strokes it. If a glyph fails to load, those before
// it stay in the path.
void Font::appendPath(cairo_t* cr, std::string_view text, double x, double baseline, double size) const {
    setSize(size);
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    double pen = x;
    unsigned previous = 0;
    for (char c : text) {
        const unsigned gi = glyphIndex(c);
        if (previous && gi && FT_HAS_KERNING(face_)) {
            FT_Vector k{};
            FT_Get_Kerning(face_, previous, gi, FT_KERNING_UNFITTED, &k);
            pen += k.x / 64.0;
        }
        if (FT_Load_Glyph(face_, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            throw std::runtime_error(std::string("cannot load glyph for '") + c + "' from " + path_);
        }
        PathSink sink{cr, pen, baseline};
        // A space has no points: nothing is drawn, yet the pen still advances below.
        if (face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face_->glyph->outline.n_points > 0) {
            FT_Outline_Decompose(&face_->glyph->outline, &funcs, &sink);
            // moveTo closes only the contour before it, so the glyph's last one is closed here.
            cairo_close_path(cr);
        }
        pen += face_->glyph->linearHoriAdvance / 65536.0;
        previous = gi;
    }
}

void Font::appendPathCentred(cairo_t* cr, std::string_view text, double cx, double baseline,
                             double size) const {
    // A text 120 wide centred on 400 starts at 340.
    appendPath(cr, text, cx - measure(text, size) / 2.0, baseline, size);
}

}  // namespace artgen
