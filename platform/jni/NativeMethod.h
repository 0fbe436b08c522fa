#pragma once

#include <jni.h>

namespace platform::jni {

// One row of a RegisterNatives table; the VM's struct wants mutable strings it never writes.
template <class F>
JNINativeMethod nativeMethod(const char* name, const char* signature, F* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace platform::jni
