#pragma once

#include "engine/image/Image.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine {

// What a renderer uploaded of each picture, kept by the one rule every renderer follows: an
// upload lives while its picture does, that is while a scene or the resource cache holds it,
// and goes at the end of the first frame after nobody does. A picture changed in place (its
// version) or a new picture at a freed one's address is uploaded afresh. Those of pictures
// gone are also freed before each new upload is made (the renderer calls pruneExpired()
// first), so an upload never sits beside them.
template <class Upload>
class PictureUploads {
public:
    // The upload of `image` as it is now, or null when it has none.
    Upload* find(const std::shared_ptr<const Image>& image) {
        const auto it = uploads_.find(image.get());
        if (it == uploads_.end()) return nullptr;
        // A freed picture's address may come back for another one, hence the weak check.
        if (it->second.image.lock() == image && it->second.version == image->version())
            return &it->second.upload;
        uploads_.erase(it);
        return nullptr;
    }
    // Keeps `upload` as the one of `image`, in place of any it had.
    Upload& keep(const std::shared_ptr<const Image>& image, Upload upload) {
        Entry& entry = uploads_[image.get()];
        entry = Entry{image, image->version(), std::move(upload)};
        return entry.upload;
    }
    // Frees the uploads of pictures nobody holds any more; a renderer calls it before it makes
    // an upload and as a frame ends.
    void pruneExpired() {
        for (auto it = uploads_.begin(); it != uploads_.end();)
            it = it->second.image.expired() ? uploads_.erase(it) : std::next(it);
    }
    // Hands every upload to `f` and forgets them all (a lost GL context abandons its textures).
    template <class F>
    void releaseAll(F f) {
        for (auto& [key, entry] : uploads_) f(entry.upload);
        uploads_.clear();
    }
    std::size_t size() const { return uploads_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        unsigned version = 0;
        Upload upload;
    };
    std::unordered_map<const Image*, Entry> uploads_;
};

}  // namespace engine
