#include "engine/render/gles2/TextureCache.h"

#include "engine/image/Image.h"
#include "engine/render/gles2/GlErrors.h"

namespace engine::gles2 {

TextureHandle makeTexture(int width, int height, const void* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    TextureHandle texture(name);
    glBindTexture(GL_TEXTURE_2D, name);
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
    if (const auto it = textures_.find(image.get()); it != textures_.end()) {
        // A freed picture's address may come back for another one, hence the weak check.
        if (it->second.image.lock() == image && it->second.version == image->version())
            return it->second.texture.get();
        textures_.erase(it);
    }
    pruneExpired();
    TextureHandle texture = makeTexture(image->width(), image->height(), image->bytes().data());
    if (!texture) return 0;
    ++uploads_;
    const GLuint name = texture.get();
    textures_.emplace(image.get(), Uploaded{image, image->version(), std::move(texture)});
    return name;
}

void TextureCache::pruneExpired() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.expired(); });
}

void TextureCache::abandonAll() {
    for (auto& [key, uploaded] : textures_) uploaded.texture.abandon();
    textures_.clear();
}

}  // namespace engine::gles2
