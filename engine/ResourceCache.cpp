#include "engine/ResourceCache.h"

#include "engine/BitmapFont.h"
#include "engine/FileBytes.h"
#include "engine/Image.h"
#include "engine/ImageDecoder.h"
#include "engine/TrueTypeFont.h"

#include <iostream>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Far above any asset the game ships; a file past it is refused before it is read.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;
constexpr std::size_t kMaxFntFileBytes = 4u << 20;

// One spelling per file, so that "a/../b.png" and "b.png" share an entry.
std::string cacheKey(std::string_view path) { return fs::path(path).lexically_normal().generic_string(); }

}  // namespace

ResourceCache::ResourceCache(fs::path assetRoot) : root_(std::move(assetRoot)) {}

ResourceCache::~ResourceCache() = default;

// A file that fails is remembered as null, so a screen built again does not read it again.
std::shared_ptr<const Image> ResourceCache::image(std::string_view path) {
    std::string key = cacheKey(path);
    if (const auto it = images_.find(key); it != images_.end()) return it->second;
    std::string why;
    std::shared_ptr<const Image> image;
    if (auto bytes = readFileBytes(root_ / key, kMaxPictureFileBytes, &why))
        if (auto pixels = decodeImage(*bytes, &why)) image = std::make_shared<const Image>(std::move(*pixels));
    if (image) ++decodes_;
    else warnOnce(key, why);
    images_.emplace(std::move(key), image);
    return image;
}

std::shared_ptr<const BitmapFont> ResourceCache::bitmapFont(std::string_view path) {
    std::string key = cacheKey(path);
    if (const auto it = bitmapFonts_.find(key); it != bitmapFonts_.end()) return it->second;
    std::string why;
    std::optional<BitmapFont> font;
    if (auto bytes = readFileBytes(root_ / key, kMaxFntFileBytes, &why))
        font = BitmapFont::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    if (!font) {
        warnOnce(key, why);
        bitmapFonts_.emplace(std::move(key), nullptr);
        return nullptr;
    }
    ++decodes_;
    // A missing page picture is warned about by image(); its glyphs then draw as nothing.
    std::vector<std::shared_ptr<const Image>> pages;
    const fs::path folder = fs::path(key).parent_path();
    for (const std::string& page : font->pageFiles()) pages.push_back(image((folder / page).generic_string()));
    font->setPages(std::move(pages));
    auto shared = std::make_shared<const BitmapFont>(std::move(*font));
    bitmapFonts_.emplace(std::move(key), shared);
    return shared;
}

std::shared_ptr<TrueTypeFont> ResourceCache::trueTypeFont(std::string_view path, int pointSize) {
    std::pair<std::string, int> key{cacheKey(path), pointSize};
    if (const auto it = ttFonts_.find(key); it != ttFonts_.end()) return it->second;
    std::string why;
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(root_ / key.first, pointSize, &why);
    if (font) ++decodes_;
    else warnOnce(key.first, why);
    ttFonts_.emplace(std::move(key), font);
    return font;
}

void ResourceCache::warnOnce(const std::string& path, const std::string& why) {
    if (warned_.insert(path).second) std::cerr << "warning: cannot load " << path << ": " << why << '\n';
}

}  // namespace engine
