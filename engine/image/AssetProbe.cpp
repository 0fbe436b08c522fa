/*
 * Tries an asset by decoding it and reports the first problem as text, an empty string meaning
 * none. The extension picks the check: a bitmap font is parsed, its pages decoded and its glyphs
 * measured against them, a TrueType font renders one letter, and the rest is decoded as a picture.
 */
#include "engine/image/AssetProbe.h"

#include "engine/image/Image.h"
#include "engine/image/ImageDecoder.h"
#include "engine/storage/FileBytes.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TrueTypeFont.h"

#include <optional>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxAssetBytes = 64u << 20;
constexpr int kProbePixelSize = 24;
constexpr std::string_view kProbeGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::optional<RgbaPixels> decodePicture(const fs::path& file, std::string& why) {
    return decodeImageFile(file, &why);
}

std::string pictureProblem(const fs::path& file, std::optional<RgbaPixels>* picture) {
    std::string why;
    auto pixels = decodePicture(file, why);
    if (!pixels) return why;
    if (pixels->width <= 0 || pixels->height <= 0) return "a picture of no pixels";
    // Moved out only on success; after a failure the caller's `picture` is untouched.
    if (picture) *picture = std::move(pixels);
    return {};
}

// A glyph that draws nothing, or reaches outside its page, shows no letter.
std::string glyphProblem(const BitmapFont& font, const std::vector<std::optional<RgbaPixels>>& pages) {
    for (const char c : kProbeGlyphs) {
        const BitmapGlyph* g = font.glyph(std::uint32_t(c));
        const std::string name = std::string("glyph '") + c + "'";
        if (!g) return "no " + name;
        if (g->width <= 0 || g->height <= 0) return name + " has no pixels";
        // Must precede the indexing below, since the page number comes from the font file.
        if (g->page < 0 || std::size_t(g->page) >= pages.size())
            return name + " is on a page the font does not name";
        // Each entry holds a picture here: bitmapFontProblem() returns at the first page that
        // fails to decode.
        const RgbaPixels& page = *pages[std::size_t(g->page)];
        // Subtracting keeps a huge x from overflowing a sum. On a page 256 wide, a glyph 20 wide
        // fits up to x = 236; one wider than the page gives a negative limit and fails at any x.
        if (g->x < 0 || g->y < 0 || g->x > page.width - g->width || g->y > page.height - g->height)
            return name + " lies outside its page picture";
    }
    return {};
}

std::string bitmapFontProblem(const fs::path& file) {
    std::string why;
    const auto bytes = readFileBytes(file, kMaxAssetBytes, &why);
    if (!bytes) return why;
    const auto font = BitmapFont::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    if (!font) return why;
    std::vector<std::optional<RgbaPixels>> pages;
    for (const std::string& page : font->pageFiles()) {
        // Page names are taken relative to the font file's own folder, not the asset root.
        pages.push_back(decodePicture(file.parent_path() / page, why));
        if (!pages.back()) return "page picture " + page + ": " + why;
    }
    return glyphProblem(*font, pages);
}

std::string trueTypeProblem(const fs::path& file) {
    std::string why;
    const auto font = TrueTypeFont::open(file, kProbePixelSize, &why);
    if (!font) return why;
    const auto letter = font->render("A");
    return letter && letter->width() > 0 && letter->height() > 0 ? "" : "draws no letter";
}
}  // namespace

std::string whyAssetIsUnusable(const fs::path& root, std::string_view relPath,
                               std::optional<RgbaPixels>* picture) {
    const fs::path file = root / relPath;
    const std::string ext = file.extension().string();
    // The match is exact, so ".TTF" in capitals or no extension falls through to the picture
    // check, the one branch that fills `picture`.
    if (ext == ".fnt") return bitmapFontProblem(file);
    if (ext == ".ttf") return trueTypeProblem(file);
    return pictureProblem(file, picture);
}

}  // namespace engine
