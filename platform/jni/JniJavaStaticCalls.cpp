#include "platform/jni/JniJavaStaticCalls.h"

#include "platform/jni/HostClassLoader.h"
#include "platform/jni/LocalRef.h"
#include "platform/jni/PendingException.h"
#include "platform/jni/ThreadEnv.h"

#include <jni.h>
#include <string>

namespace platform::jni {

bool JniJavaStaticCalls::getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                                             std::string_view method, std::string_view signature) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    LocalRef<jclass> type = findHostClass(env, classPath);
    if (!type) return false;
    const std::string name(method);
    const std::string sig(signature);
    const jmethodID id = env->GetStaticMethodID(type.get(), name.c_str(), sig.c_str());
    // Checked and cleared on purpose: a pending exception makes the next JNI call undefined
    // (and aborts the VM under -Xcheck:jni).
    if (!id || env->ExceptionCheck()) {
        clearPendingException(env, "lookup of static method " + std::string(classPath) + "." + name + sig);
        return false;
    }
    out.env = env;
    out.classRef = type.release();
    out.methodId = id;
    return true;
}

void JniJavaStaticCalls::callStaticVoidMethod(const engine::StaticMethodInfo& info) {
    auto* env = static_cast<JNIEnv*>(info.env);
    if (!env || !info.classRef || !info.methodId) return;
    env->CallStaticVoidMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    // A host method that throws counts as one that returned.
    clearPendingException(env, "a host method threw");
}

void JniJavaStaticCalls::deleteLocalRef(const engine::StaticMethodInfo& info) {
    deleteCountedLocalRef(static_cast<JNIEnv*>(info.env), static_cast<jobject>(info.classRef));
}

}  // namespace platform::jni
