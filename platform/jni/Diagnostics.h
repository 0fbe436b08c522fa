#pragma once

#include <jni.h>

namespace platform::jni {

// Our Java class that, where it exists (the JNI tests, a diagnostic build of an app),
// declares natives that report this library's counters and exercise a native thread.
inline constexpr const char* kDiagnosticsClassName = "RiddleDiagnostics";

// Binds the natives of RiddleDiagnostics when the class is there; an app without it
// loses nothing.
void registerDiagnostics(JNIEnv* env);

}  // namespace platform::jni
