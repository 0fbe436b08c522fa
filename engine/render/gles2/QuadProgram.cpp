#include "engine/render/gles2/QuadProgram.h"

namespace engine::gles2 {
namespace {

// Design pixels to clip space: x' = 2x/w - 1, y' = 2y/h - 1 (both y up).
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale - 1.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.c_str();
}

ShaderHandle compile(GLenum kind, const char* source, std::string& error) {
    ShaderHandle shader(glCreateShader(kind));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = "cannot compile a shader: " + shaderLog(shader.get());
    return {};
}

}  // namespace

bool QuadProgram::build(std::string& error) {
    const ShaderHandle vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const ShaderHandle fragment =
        vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : ShaderHandle{};
    if (!fragment) return false;
    ProgramHandle program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glBindAttribLocation(program.get(), kPosition, "aPosition");
    glBindAttribLocation(program.get(), kTexCoord, "aTexCoord");
    glBindAttribLocation(program.get(), kColor, "aColor");
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "cannot link the shader program";
        return false;
    }
    sampler_ = glGetUniformLocation(program.get(), "uTexture");
    scale_ = glGetUniformLocation(program.get(), "uScale");
    program_ = std::move(program);
    return true;
}

void QuadProgram::use(float designWidth, float designHeight) const {
    glUseProgram(program_.get());
    glUniform1i(sampler_, 0);
    glUniform2f(scale_, 2.0f / designWidth, 2.0f / designHeight);
}

}  // namespace engine::gles2
