#include "engine/ResourceCache.h"

#include "engine/BitmapFont.h"
#include "engine/Image.h"
#include "engine/SdlHandles.h"
#include "engine/TrueTypeFont.h"

#include <SDL_image.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

// One spelling per file, so that "a/../b.png" and "b.png" share an entry.
std::string cacheKey(std::string_view path) { return fs::path(path).lexically_normal().generic_string(); }

// Why `file` cannot be read at all, or empty when it is there to try.
std::string missingReason(const fs::path& file) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return {};
    return fs::exists(file, ec) ? "not a regular file" : "no such file";
}

std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

ResourceCache::ResourceCache(fs::path assetRoot) : root_(std::move(assetRoot)) {
    constexpr int kFormats = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(kFormats) & kFormats) != kFormats)
        std::cerr << "warning: picture decoders missing: " << IMG_GetError() << '\n';
    if (TTF_Init() != 0) std::cerr << "warning: cannot start the font renderer: " << TTF_GetError() << '\n';
}

// SDL_image keeps no count of its users, so it stays up; SDL_ttf counts them.
ResourceCache::~ResourceCache() { TTF_Quit(); }

std::shared_ptr<const Image> ResourceCache::image(std::string_view path) {
    std::string key = cacheKey(path);
    if (const auto it = images_.find(key); it != images_.end()) return it->second;
    const fs::path file = root_ / key;
    if (std::string why = missingReason(file); !why.empty()) {
        warnOnce(key, why);
        return nullptr;
    }
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) {
        warnOnce(key, IMG_GetError());
        return nullptr;
    }
    ++decodes_;
    auto image = std::make_shared<const Image>(surface.release());
    images_.emplace(std::move(key), image);
    return image;
}

std::shared_ptr<const BitmapFont> ResourceCache::bitmapFont(std::string_view path) {
    std::string key = cacheKey(path);
    if (const auto it = bitmapFonts_.find(key); it != bitmapFonts_.end()) return it->second;
    const fs::path file = root_ / key;
    std::string why = missingReason(file);
    const std::optional<std::string> text = why.empty() ? readText(file) : std::nullopt;
    if (!text) {
        warnOnce(key, why.empty() ? "cannot read the file" : why);
        return nullptr;
    }
    std::optional<BitmapFont> font = BitmapFont::parse(*text, &why);
    if (!font) {
        warnOnce(key, why);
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
    const fs::path file = root_ / key.first;
    if (std::string why = missingReason(file); !why.empty()) {
        warnOnce(key.first, why);
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(file, pointSize);
    if (!font) {
        warnOnce(key.first, TTF_GetError());
        return nullptr;
    }
    ++decodes_;
    ttFonts_.emplace(std::move(key), font);
    return font;
}

void ResourceCache::warnOnce(const std::string& path, const std::string& why) {
    if (warned_.insert(path).second) std::cerr << "warning: cannot load " << path << ": " << why << '\n';
}

}  // namespace engine
