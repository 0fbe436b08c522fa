#include "engine/render/gles2/GlErrors.h"

#include "engine/host/HostLog.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace engine::gles2 {

bool checkGlErrors(const char* where) {
    bool clean = true;
    // GL keeps one flag per kind of error, so this ends after a handful of reads.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        char text[96];
        std::snprintf(text, sizeof text, "GL error 0x%04X in %s", unsigned(error), where);
        libraryLog(LogPriority::Warn, text);
        clean = false;
    }
    return clean;
}

}  // namespace engine::gles2
