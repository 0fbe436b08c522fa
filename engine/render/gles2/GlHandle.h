#pragma once

#include <GLES2/gl2.h>

#include <utility>

namespace engine::gles2 {

// One GL object name, deleted with `Delete` when the handle goes, unless the context that
// made it was lost: then the name is only forgotten, since freeing it would touch another
// context's objects.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { reset(); }
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_) Delete(name_);
        name_ = 0;
    }
    // Drops the name without a GL call, for a context that is already gone.
    void abandon() { name_ = 0; }

private:
    GLuint name_ = 0;
};

inline void deleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void deleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void deleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void deleteRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void deleteProgram(GLuint n) { glDeleteProgram(n); }
inline void deleteShader(GLuint n) { glDeleteShader(n); }

using TextureHandle = GlHandle<deleteTexture>;
using BufferHandle = GlHandle<deleteBuffer>;
using FramebufferHandle = GlHandle<deleteFramebuffer>;
using RenderbufferHandle = GlHandle<deleteRenderbuffer>;
using ProgramHandle = GlHandle<deleteProgram>;
using ShaderHandle = GlHandle<deleteShader>;

}  // namespace engine::gles2
