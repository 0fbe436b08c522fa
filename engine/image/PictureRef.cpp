/*
 * Keeps a picture in step with the cache's art set by comparing generation numbers on access, so
 * most calls return the held pointer.
 */
#include "engine/image/PictureRef.h"

#include "engine/image/Image.h"
#include "engine/image/ResourceCache.h"

namespace engine {

PictureRef::PictureRef(ResourceCache& cache, std::string_view path)
    : cache_(&cache),
      path_(path),
      image_(cache.image(path_)),
      generation_(cache.setGeneration()) {}

const std::shared_ptr<const Image>& PictureRef::image() const {
    // Null alone does not cause a reload: it may be a remembered failure.
    if (released_ || generation_ != cache_->setGeneration()) {
        image_ = cache_->image(path_);
        generation_ = cache_->setGeneration();
        released_ = false;
    }
    return image_;
}

void PictureRef::release() {
    image_.reset();
    released_ = true;
}

Size PictureRef::designSize() const {
    const std::shared_ptr<const Image>& shown = image();
    return shown ? shown->designSize() : Size{};
}

}  // namespace engine
