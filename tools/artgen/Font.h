#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>

#include <string>
#include <string_view>

namespace artgen {

// Owns the FreeType library handle; faces borrow it and must not outlive it.
class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return lib_; }

private:
    FT_Library lib_ = nullptr;
};

// One font face, used both to turn text into cairo paths and to rasterise bitmap-font glyphs.
class Font {
public:
    Font(const FreeTypeLibrary& lib, const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FT_Face face() const { return face_; }
    const std::string& path() const { return path_; }
    std::string familyName() const;

    // Width of `text` in pixels at `size`, with kerning, measured on unhinted outlines.
    double measure(std::string_view text, double size) const;
    // Height of a capital letter at `size`, handy for centring text vertically.
    double capHeight(double size) const;
    // Appends the outline of `text` to the current path, pen starting at (x, baseline).
    void appendPath(cairo_t* cr, std::string_view text, double x, double baseline, double size) const;
    // Same, but centred horizontally on cx.
    void appendPathCentred(cairo_t* cr, std::string_view text, double cx, double baseline, double size) const;

private:
    void setSize(double size) const;
    unsigned glyphIndex(char c) const;

    FT_Face face_ = nullptr;
    std::string path_;
};

}  // namespace artgen
