#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image;
class ResourceCache;

// A picture named by its path under the asset root, taken from the art set the cache uses
// now: when the set changes it is loaded again from the new one, at the same design size.
// The cache must outlive it (the engine that made a node outlives the node).
class PictureRef {
public:
    PictureRef(ResourceCache& cache, std::string_view path);

    const std::string& path() const { return path_; }
    // The picture of the set in use; null when the file is missing or damaged.
    const std::shared_ptr<const Image>& image() const;
    // The size it is laid out at, in design pixels (0 x 0 when missing).
    Size designSize() const;
    // Lets go of the picture until it is next asked for.
    void release();

private:
    ResourceCache* cache_;
    std::string path_;
    // Refreshed on use after a change of set, so a drawing pass never shows a freed set.
    mutable std::shared_ptr<const Image> image_;
    mutable unsigned generation_;
    mutable bool released_ = false;
};

}  // namespace engine
