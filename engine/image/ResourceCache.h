#pragma once

#include "engine/image/Image.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BitmapFont;
class TrueTypeFont;

// Pictures and fonts under the asset root, each decoded once and shared. A file that is
// missing, unreadable or damaged gives null and one warning on standard error per path,
// and is remembered as such: it is not read again. A picture is read up to its size when
// asked for and decoded when its pixels are first wanted (a file damaged past its header
// then draws nothing, with one warning). Pictures held by nothing but the cache are let go
// on dropUnused() and decoded again when next asked for.
//
// Pictures and bitmap fonts come from one of two art sets under the same relative paths:
// the root (scale 1) or its kDoubleScaleFolder (scale 2, twice the pixels per design pixel).
// A file the twice-resolution set lacks, or holds damaged (with a warning), comes from the
// root instead, shown at the same design size.
//
// A host that fetches the art after the game starts, in parts (the browser), says so with
// expectLateFiles(): a screen then asks hasArrived() before it builds the next one, and
// waits while that says no, rather than show pictures missing that are on their way.
class ResourceCache {
public:
    explicit ResourceCache(std::filesystem::path assetRoot);
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    static constexpr const char* kDoubleScaleFolder = "2x";

    // Picks the art set (1 or 2; anything else is 1). A change drops the pictures and fonts of
    // the old set and moves setGeneration() on; nodes take the new set on their next draw.
    void setContentScale(int scale);
    int contentScale() const { return scale_; }
    unsigned setGeneration() const { return generation_; }

    // Files the host is still fetching: until allFilesArrived(), a file of the set in use that
    // is not under the root yet is on its way. Without this call every file counts as here.
    void expectLateFiles() { lateFiles_ = true; }
    // Every file the host fetches is here: nothing is on its way any more.
    void allFilesArrived() {
        lateFiles_ = false;
        waitedFor_ = false;
    }
    // Whether the files of `paths` are here to be read from the set in use (at scale 2 their
    // twice-resolution copies): always, unless late files are expected. A no leaves the game
    // waiting for files (isWaitedFor) until a later yes.
    bool hasArrived(const std::vector<std::string>& paths);
    // Whether every file the host fetches is here.
    bool hasEverythingArrived();
    // Whether the game waits for files on their way: a host shows that it is loading.
    bool isWaitedFor() const { return waitedFor_; }

    std::shared_ptr<const Image> image(std::string_view path);
    // Takes `pixels`, decoded elsewhere (by the start's check, say) from `path`'s file in the
    // art set of `scale`, as the picture the cache would have read for `path`, so it is not
    // decoded again. Ignored when the cache would read another file (it draws from the other
    // set, or the twice-resolution set has the file it would take first), or holds the path.
    void adopt(std::string_view path, RgbaPixels pixels, int scale);
    // Frees the pictures that only the cache holds, and the pixels of the bitmap fonts' pages:
    // called once a screen is gone, so the art of screens no longer shown does not stay decoded.
    void dropUnused();
    // Frees the pictures that only the cache holds, and nothing else: for a screen no longer
    // drawn whose successor's labels are yet to be composed from the fonts' pages.
    void dropUnusedPictures();
    // Frees the pixels of the bitmap fonts' pages alone: once a screen's labels are composed.
    void dropFontPagePixels();
    std::shared_ptr<const BitmapFont> bitmapFont(std::string_view path);
    std::shared_ptr<TrueTypeFont> trueTypeFont(std::string_view path, int pointSize);

    // How many files have been read so far (a picture's when it was asked for, decoded or not).
    std::size_t decodeCount() const { return decodes_; }
    // How many pictures decoded from files are alive now (held by anything, fonts' pages among
    // them), and how many bytes of decoded pixels they hold beside what renderers uploaded.
    std::size_t livePictureCount() const;
    std::size_t heldPixelBytes() const;

private:
    // The picture at `key` of exactly the set of `scale`; null when it cannot be read.
    std::shared_ptr<const Image> loadImage(const std::string& key, int scale, bool warnIfMissing);
    std::shared_ptr<const BitmapFont> loadBitmapFont(const std::string& key, int scale, bool warnIfMissing);
    // The entry of `path` in `cache`, loaded with `load` from the twice-resolution set when the
    // cache uses it and has the file, from the root otherwise.
    template <class T, class Load>
    std::shared_ptr<const T> fromEitherSet(
        std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache, std::string_view path,
        Load load);
    // Where the twice-resolution copy of `key` is looked for; empty at scale 1.
    std::string doubledKey(const std::string& key) const;
    void warnOnce(const std::string& path, const std::string& why);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images_;  // by the path asked for
    // By the file read, while anything holds the picture (a path asked for, a font's page).
    std::map<std::string, std::weak_ptr<const Image>> pictureFiles_;
    std::set<std::string> unreadableFiles_;
    std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> bitmapFonts_;
    std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> ttFonts_;
    std::set<std::string> warned_;
    std::size_t decodes_ = 0;
    int scale_ = 1;
    unsigned generation_ = 0;
    bool lateFiles_ = false;
    bool waitedFor_ = false;
};

}  // namespace engine
