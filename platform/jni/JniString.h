#pragma once

#include <jni.h>
#include <string>

namespace platform::jni {

// The text of a Java string in (modified) UTF-8; empty for null or when the VM cannot copy it.
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace platform::jni
