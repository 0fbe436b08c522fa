#include "engine/host/LoadEntry.h"
#include "game/app/StartHook.h"
#include "game/bridge/HostBridge.h"
#include "platform/jni/Diagnostics.h"
#include "platform/jni/HostClassLoader.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/LocalRef.h"
#include "platform/jni/NativeEntryPoints.h"
#include "platform/jni/PendingException.h"
#include "platform/jni/ThreadEnv.h"

#include <jni.h>
#include <string>

// Runs on the thread that calls System.loadLibrary, once per process. Any failure returns
// JNI_ERR, which the Java side sees as an UnsatisfiedLinkError rather than a crash later.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    using namespace platform::jni;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    setJavaVm(vm);
    const std::string nativeClass = std::string(game::kHostPackage) + "/" + std::string(kNativeClassName);
    LocalRef<jclass> own(env, env->FindClass(nativeClass.c_str()));
    if (clearPendingException(env, "lookup of " + nativeClass) || !own) return JNI_ERR;
    if (!cacheHostClassLoader(env, own.get())) return JNI_ERR;
    if (!registerNativeEntryPoints(env, own.get())) return JNI_ERR;
    registerDiagnostics(env);
    jniHost().adoptApplication(engine::loadEntry(game::riddle_app_init, env));
    return JNI_VERSION_1_6;
}
