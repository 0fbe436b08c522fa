/*
 * Hands out EGL's context handle as an opaque pointer, for comparing only.
 */
#include "platform/jni/CurrentGlContext.h"

#include <EGL/egl.h>

namespace platform::jni {

const void* currentGlContext() { return eglGetCurrentContext(); }

}  // namespace platform::jni
