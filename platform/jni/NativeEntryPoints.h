#pragma once

#include <jni.h>
#include <string_view>

namespace platform::jni {

// Our Java class that declares the natives a Java host drives the engine with.
inline constexpr std::string_view kNativeClassName = "RiddleNative";

// Binds the natives of RiddleNative (`nativeClass`) to the host; false, with nothing left
// pending, when the class does not declare them as expected.
bool registerNativeEntryPoints(JNIEnv* env, jclass nativeClass);

}  // namespace platform::jni
