#pragma once

#include <jni.h>
#include <string_view>

namespace platform::jni {

// Clears the exception pending on `env`, if any, and logs it as a warning about `context`.
// Returns whether one was pending. A pending exception makes the next JNI call undefined
// (and aborts the VM under -Xcheck:jni), so every call that can throw is followed by this.
bool clearPendingException(JNIEnv* env, std::string_view context);

}  // namespace platform::jni
