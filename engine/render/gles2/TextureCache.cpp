/*
 * Gives a picture its GL texture: a lookup comes first, and a miss frees expired entries, uploads
 * the decoded pixels and stores the result. A failed attempt stores nothing, so the next request
 * for that picture tries again. Uploading and pruning need the cache's own context to be current.
 */
#include "engine/render/gles2/TextureCache.h"

#include "engine/image/Image.h"
#include "engine/render/gles2/GlErrors.h"

namespace engine::gles2 {

TextureHandle makeTexture(int width, int height, const void* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    TextureHandle texture(name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter reads mipmaps; with only level 0 uploaded, the texture would be
    // incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!debugCheckGl("uploading a picture")) return {};
    return texture;
}

GLuint TextureCache::textureFor(const std::shared_ptr<const Image>& image) {
    if (const TextureHandle* known = textures_.find(image)) return known->get();
    textures_.pruneExpired();
    const RgbaPixels& pixels = image->pixels();
    if (pixels.bytes.empty()) return 0;
    TextureHandle texture = makeTexture(image->width(), image->height(), pixels.bytes.data());
    if (!texture) return 0;
    // The driver keeps its own copy; after a lost context the picture decodes its file again.
    image->dropPixels();
    // Pruning never lowers this, so it can exceed size().
    ++uploads_;
    return textures_.keep(image, std::move(texture)).get();
}

void TextureCache::pruneExpired() { textures_.pruneExpired(); }

void TextureCache::abandonAll() {
    textures_.releaseAll([](TextureHandle& texture) { texture.abandon(); });
}

}  // namespace engine::gles2
