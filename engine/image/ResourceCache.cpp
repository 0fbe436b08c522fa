/*
 * Loads pictures and fonts from under the asset root and shares them between their users. A
 * requested path becomes a normalised key, is looked up, then tried in the doubled set at scale 2
 * and in the plain set after that. images_ owns pictures by requested key, while pictureFiles_
 * refers weakly to them by actual file, so a font page and a picture from one file can share an
 * Image. Loading a picture only probes it; its pixels are decoded on first use.
 */
#include "engine/image/ResourceCache.h"

#include "engine/host/HostLog.h"
#include "engine/image/Image.h"
#include "engine/image/ImageDecoder.h"
#include "engine/storage/FileBytes.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TrueTypeFont.h"

#include <algorithm>
#include <string>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFntFileBytes = 4u << 20;

// One spelling per file, so that "a/../b.png" and "b.png" share an entry.
std::string cacheKey(std::string_view path) { return fs::path(path).lexically_normal().generic_string(); }

// What a picture decoded from `file` makes its pixels with again, once it let them go.
Image::PixelSource decodedAgainFrom(fs::path file) {
    // The lambda owns its full path and holds nothing of the cache, so a picture that outlives the
    // cache can still decode.
    return [file = std::move(file)](std::string& why) {
        std::optional<RgbaPixels> decoded = decodeImageFile(file, &why);
        if (!decoded) why = file.string() + ": " + why;
        return decoded;
    };
}

}  // namespace

ResourceCache::ResourceCache(fs::path assetRoot) : root_(std::move(assetRoot)) {}

ResourceCache::~ResourceCache() = default;

void ResourceCache::setContentScale(int scale) {
    // Anything but 2 counts as 1.
    scale = scale == 2 ? 2 : 1;
    if (scale == scale_) return;
    scale_ = scale;
    // PictureRef compares this number and asks for its picture again once it differs.
    ++generation_;
    // Only the cache's shares go; pictures held elsewhere live on until released. TrueType fonts
    // stay, as they are loaded the same way at either scale.
    images_.clear();
    pictureFiles_.clear();
    unreadableFiles_.clear();
    bitmapFonts_.clear();
}

std::string ResourceCache::doubledKey(const std::string& key) const {
    return scale_ == 2 ? (fs::path(kDoubleScaleFolder) / key).generic_string() : std::string();
}

// A file that fails is remembered as null, so a screen built again does not read it again.
template <class T, class Load>
std::shared_ptr<const T> ResourceCache::fromEitherSet(
    std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache, std::string_view path, Load load) {
    std::string key = cacheKey(path);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const T> found;
    // A missing doubled file is passed over silently, a damaged one with a warning; both fall back
    // to the plain set. The scale follows the file found: 200 pixels at 2 and 100 at 1 are both
    // laid out at 100.
    if (const std::string doubled = doubledKey(key); !doubled.empty())
        found = (this->*load)(doubled, 2, false);
    if (!found) found = (this->*load)(key, 1, true);
    cache.emplace(std::move(key), found);
    return found;
}

bool ResourceCache::hasArrived(const std::vector<std::string>& paths) {
    std::error_code ec;
    const auto here = [&](const std::string& path) {
        const std::string doubled = doubledKey(cacheKey(path));
        return fs::exists(root_ / (doubled.empty() ? cacheKey(path) : doubled), ec);
    };
    // Without late files the disk is not touched and the answer is yes; an empty list has arrived
    // too.
    waitedFor_ = lateFiles_ && !std::all_of(paths.begin(), paths.end(), here);
    return !waitedFor_;
}

bool ResourceCache::hasEverythingArrived() {
    waitedFor_ = lateFiles_;
    return !lateFiles_;
}

std::shared_ptr<const Image> ResourceCache::image(std::string_view path) {
    return fromEitherSet(images_, path, &ResourceCache::loadImage);
}

void ResourceCache::adopt(std::string_view path, RgbaPixels pixels, int scale) {
    std::string key = cacheKey(path);
    const std::string doubled = doubledKey(key);
    std::error_code ec;
    const bool readsDoubled = !doubled.empty() && fs::exists(root_ / doubled, ec);
    // Pixels are taken only at the scale of the file image() would read first. A key already
    // cached wins, even one remembered as null.
    if (scale != (readsDoubled ? 2 : 1) || images_.contains(key)) return;
    const std::string file = readsDoubled ? doubled : key;
    // A live picture of this file, such as a font's page, is left as the only one; image() will
    // find it through pictureFiles_.
    if (const auto it = pictureFiles_.find(file); it != pictureFiles_.end() && !it->second.expired()) return;
    auto image = std::make_shared<const Image>(std::move(pixels), scale, decodedAgainFrom(root_ / file));
    pictureFiles_.insert_or_assign(file, image);
    images_.emplace(std::move(key), std::move(image));
}

void ResourceCache::dropUnusedPictures() {
    // A count of 1 means the map is the last owner, since weak references do not count. Null
    // entries stay, so failures remain remembered.
    std::erase_if(images_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

void ResourceCache::dropUnused() {
    dropUnusedPictures();
    dropFontPagePixels();
}

void ResourceCache::dropFontPagePixels() {
    // A label composes its text once, from the pages' pixels: the next one decodes them again.
    for (const auto& [path, font] : bitmapFonts_)
        if (font)
            for (const std::shared_ptr<const Image>& page : font->pages())
                if (page) page->dropPixels();
}

std::size_t ResourceCache::livePictureCount() const {
    // Entries outlive their pictures here, so the map's size would count too many.
    return std::size_t(std::count_if(pictureFiles_.begin(), pictureFiles_.end(),
                                     [](const auto& entry) { return !entry.second.expired(); }));
}

std::size_t ResourceCache::heldPixelBytes() const {
    std::size_t bytes = 0;
    // The lock keeps the picture alive while it is measured. Its size remains known after its
    // pixels are dropped, hence the holdsPixels() test; a held 1024 x 512 picture adds 2,097,152
    // bytes.
    for (const auto& [key, picture] : pictureFiles_)
        if (const std::shared_ptr<const Image> held = picture.lock(); held && held->holdsPixels())
            bytes += std::size_t(held->width()) * std::size_t(held->height()) * 4;
    return bytes;
}

std::shared_ptr<const Image> ResourceCache::loadImage(const std::string& key, int scale, bool warnIfMissing) {
    if (unreadableFiles_.contains(key)) return nullptr;
    // Finds a picture still in use under another key or by a font, so it is not made twice.
    if (const auto it = pictureFiles_.find(key); it != pictureFiles_.end())
        if (std::shared_ptr<const Image> held = it->second.lock()) return held;
    std::error_code ec;
    // Absence is expected here, so the file is not marked unreadable.
    if (!warnIfMissing && !fs::exists(root_ / key, ec)) return nullptr;
    std::string why;
    std::shared_ptr<const Image> image;
    // Decoded once first drawn: a screen made during a fade then decodes nothing beside the one
    // still shown, whose pictures go at the fade's middle, before it draws.
    if (const auto size = probeImageFile(root_ / key, &why))
        image =
            std::make_shared<const Image>(size->width, size->height, scale, decodedAgainFrom(root_ / key));
    if (!image) {
        warnOnce(key, why);
        unreadableFiles_.insert(key);
        return nullptr;
    }
    // Counts pictures probed and fonts opened, not the later decoding of pixels.
    ++decodes_;
    pictureFiles_.insert_or_assign(key, image);
    return image;
}

std::shared_ptr<const BitmapFont> ResourceCache::bitmapFont(std::string_view path) {
    return fromEitherSet(bitmapFonts_, path, &ResourceCache::loadBitmapFont);
}

std::shared_ptr<const BitmapFont> ResourceCache::loadBitmapFont(const std::string& key, int scale,
                                                                bool warnIfMissing) {
    std::error_code ec;
    if (!warnIfMissing && !fs::exists(root_ / key, ec)) return nullptr;
    std::string why;
    std::optional<BitmapFont> font;
    if (auto bytes = readFileBytes(root_ / key, kMaxFntFileBytes, &why))
        font = BitmapFont::parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    if (!font) {
        warnOnce(key, why);
        return nullptr;
    }
    ++decodes_;
    font->setScale(scale);
    // The pages come from the font's own set, or its glyph boxes would point into the wrong
    // picture; a missing page is warned about and its glyphs then draw as nothing.
    std::vector<std::shared_ptr<const Image>> pages;
    const fs::path folder = fs::path(key).parent_path();
    // Page names are relative to the font's folder: "a_0.png" beside "fonts/a.fnt" becomes
    // "fonts/a_0.png". A failed page is still pushed, as null, so later pages keep their index.
    for (const std::string& page : font->pageFiles())
        pages.push_back(loadImage((folder / page).lexically_normal().generic_string(), scale, true));
    font->setPages(std::move(pages));
    return std::make_shared<const BitmapFont>(std::move(*font));
}

std::shared_ptr<TrueTypeFont> ResourceCache::trueTypeFont(std::string_view path, int pointSize) {
    // Each point size is a font of its own.
    std::pair<std::string, int> key{cacheKey(path), pointSize};
    if (const auto it = ttFonts_.find(key); it != ttFonts_.end()) return it->second;
    std::string why;
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(root_ / key.first, pointSize, &why);
    if (font) ++decodes_;
    else warnOnce(key.first, why);
    // A null font is stored too, so a failed file is not opened again for that size.
    ttFonts_.emplace(std::move(key), font);
    return font;
}

void ResourceCache::warnOnce(const std::string& path, const std::string& why) {
    // insert() reports whether the path is new, so only its first reason is logged, even after a
    // change of scale.
    if (warned_.insert(path).second) libraryLog(LogPriority::Warn, "cannot load " + path + ": " + why);
}

}  // namespace engine
