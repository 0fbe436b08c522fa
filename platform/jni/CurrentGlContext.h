#pragma once

namespace platform::jni {

// The GL (EGL) context current on the calling thread, or null: the library's GL objects belong
// to the one current when surfaceCreated() was called, and no other may see them freed.
const void* currentGlContext();

}  // namespace platform::jni
