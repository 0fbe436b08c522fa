#pragma once

#include <jni.h>

namespace platform::jni {

// The name a thread this library attaches carries in the VM.
inline constexpr const char* kAttachedThreadName = "riddle-native";

// Remembers the VM the library was loaded into; JNI_OnLoad calls it first.
void setJavaVm(JavaVM* vm);
JavaVM* javaVm();

// The JNI environment of the calling thread. A thread the VM does not know is attached
// (once) and detached again when it ends. Null when there is no VM or attaching fails.
JNIEnv* currentEnv();

}  // namespace platform::jni
