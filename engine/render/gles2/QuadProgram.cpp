/*
 * Builds the one shader program that draws textured, tinted quads, and works out the scale and
 * offset that take design pixels to clip space. build() must succeed before use(), which needs the
 * program and the uniform locations it stored; projectionFor() makes no GL call and supplies what
 * use() uploads.
 */
#include "engine/render/gles2/QuadProgram.h"

namespace engine::gles2 {
namespace {

// Design pixels to clip space: x' = x * sx + ox, y' = y * sy + oy (both y up); over a
// viewport the design area covers, s = 2 / size and o = -1.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// The texel is multiplied by the vertex colour, so white at full alpha shows the picture unchanged
// and a lower alpha fades it.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// The length GL reports includes the closing zero. At least one byte is kept for an empty log, and
// returning through c_str() cuts the text at that zero.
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
    // Skipped when the vertex shader failed, so `error` keeps the first reason. Both shader
    // handles delete their shaders when build() returns; GL keeps an attached shader until the
    // program lets go of it.
    const ShaderHandle fragment =
        vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : ShaderHandle{};
    if (!fragment) return false;
    ProgramHandle program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    // Locations bound by name take effect at the next link, so these come before glLinkProgram;
    // the canvas points its attributes at the same constants.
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
    // Uniform locations exist only once the program is linked.
    sampler_ = glGetUniformLocation(program.get(), "uTexture");
    scale_ = glGetUniformLocation(program.get(), "uScale");
    offset_ = glGetUniformLocation(program.get(), "uOffset");
    // Stored only now, so a failed build leaves the previous program in place.
    program_ = std::move(program);
    return true;
}

void QuadProgram::use(const Projection& projection) const {
    // glUniform calls write to the program in use, so this comes first. Sampler 0 means texture
    // unit 0, the one the canvas makes active.
    glUseProgram(program_.get());
    glUniform1i(sampler_, 0);
    glUniform2f(scale_, projection.scale.x, projection.scale.y);
    glUniform2f(offset_, projection.offset.x, projection.offset.y);
}

QuadProgram::Projection QuadProgram::projectionFor(const ScreenFit& fit) {
    const Size d = fit.design();
    if (fit.coversScreen()) return {{2.0f / d.width, 2.0f / d.height}, {-1, -1}};
    const Size s = fit.screen();
    const Rect a = fit.area();
    const Vec2 k = fit.pixelsPerDesign();
    // The area's bottom edge counted up from the bottom of the viewport, as GL counts.
    const float bottom = s.height - a.maxY();
    // For a screen 1000 wide with an 800 wide area starting at 100, one pixel per design unit, the
    // scale is 0.002 and the offset -0.8: x = 0 lands at -0.8 and x = 800 at 0.8, leaving a tenth
    // of the screen on either side.
    return {{2 * k.x / s.width, 2 * k.y / s.height}, {2 * a.minX() / s.width - 1, 2 * bottom / s.height - 1}};
}

}  // namespace engine::gles2
