#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class BitmapFont;
class Image;
class TrueTypeFont;

// Pictures and fonts under the asset root, each decoded once and shared. A file that is
// missing, unreadable or damaged gives null and one warning on standard error per path,
// and is remembered as such: it is not read again.
class ResourceCache {
public:
    explicit ResourceCache(std::filesystem::path assetRoot);
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    std::shared_ptr<const Image> image(std::string_view path);
    std::shared_ptr<const BitmapFont> bitmapFont(std::string_view path);
    std::shared_ptr<TrueTypeFont> trueTypeFont(std::string_view path, int pointSize);

    // How many files have been decoded so far.
    std::size_t decodeCount() const { return decodes_; }

private:
    void warnOnce(const std::string& path, const std::string& why);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images_;
    std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> bitmapFonts_;
    std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> ttFonts_;
    std::set<std::string> warned_;
    std::size_t decodes_ = 0;
};

}  // namespace engine
