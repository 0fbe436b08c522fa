#pragma once

#include "engine/render/PictureUploads.h"
#include "engine/render/gles2/GlHandle.h"

#include <cstddef>
#include <memory>

namespace engine {
class Image;
}

namespace engine::gles2 {

// The GL textures of the pictures drawn in one context: each uploaded once while the
// picture lives (clamped to the edge, linear filtering), freed at the end of the first frame
// after nobody holds it.
class TextureCache {
public:
    // The texture of `image`, uploading it on first use; 0 when it cannot be made.
    GLuint textureFor(const std::shared_ptr<const Image>& image);
    // Frees the textures of pictures nobody holds any more.
    void pruneExpired();
    // Forgets every texture of a context that is gone, without a GL call.
    void abandonAll();
    std::size_t size() const { return textures_.size(); }
    // How many uploads have been made, over the cache's life.
    std::size_t uploadCount() const { return uploads_; }

private:
    PictureUploads<TextureHandle> textures_;
    std::size_t uploads_ = 0;
};

// Makes a texture of `width` x `height` RGBA pixels (rows top first) with the renderer's
// sampling: clamped to the edge, linear filtering, no mipmaps.
TextureHandle makeTexture(int width, int height, const void* rgba);

}  // namespace engine::gles2
