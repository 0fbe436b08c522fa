#pragma once

#include "platform/jni/LocalRef.h"

#include <jni.h>
#include <string_view>

namespace platform::jni {

// Keeps the class loader of `anchor` (our own Java class) for later lookups. FindClass on a
// thread the VM did not start sees only the system classes, never the app's; this loader
// sees them from any thread. Call from JNI_OnLoad; returns false when the loader is unknown.
bool cacheHostClassLoader(JNIEnv* env, jclass anchor);

// The host class at `classPath` (slashes) through the cached loader; empty, with nothing
// left pending, when there is no such class.
LocalRef<jclass> findHostClass(JNIEnv* env, std::string_view classPath);

}  // namespace platform::jni
