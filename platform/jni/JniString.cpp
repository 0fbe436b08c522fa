#include "platform/jni/JniString.h"

namespace platform::jni {

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        // Out of memory: the VM left an OutOfMemoryError pending, which the caller must not see.
        env->ExceptionClear();
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace platform::jni
