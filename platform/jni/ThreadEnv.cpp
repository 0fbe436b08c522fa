#include "platform/jni/ThreadEnv.h"

#include "engine/host/HostLog.h"
#include "platform/jni/JniCounters.h"

#include <pthread.h>

namespace platform::jni {
namespace {

// The JVM pointer, global because JNI gives it only once, to JNI_OnLoad, and every thread
// that calls Java needs it.
JavaVM* gVm = nullptr;
pthread_key_t gAttachedKey;
pthread_once_t gKeyOnce = PTHREAD_ONCE_INIT;
bool gKeyMade = false;

// Runs as an attached thread ends; the VM must not keep a record of a thread that is gone.
void detachEndingThread(void*) {
    if (!gVm) return;
    gVm->DetachCurrentThread();
    ++gCounters.detaches;
}

void makeAttachedKey() { gKeyMade = pthread_key_create(&gAttachedKey, detachEndingThread) == 0; }

JNIEnv* attachCallingThread() {
    pthread_once(&gKeyOnce, makeAttachedKey);
    // A thread that could not be detached at its end would leave the VM waiting for it at exit.
    if (!gKeyMade) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(kAttachedThreadName), nullptr};
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    const jint rc = gVm->AttachCurrentThread(&env, &args);  // the NDK's jni.h takes JNIEnv** here
#else
    const jint rc = gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (rc != JNI_OK || !env) {
        engine::libraryLog(engine::LogPriority::Error, "cannot attach a thread to the Java VM");
        return nullptr;
    }
    ++gCounters.attaches;
    // Any non-null value arms the destructor; the environment itself is looked up again.
    pthread_setspecific(gAttachedKey, env);
    return env;
}

}  // namespace

void setJavaVm(JavaVM* vm) { gVm = vm; }

JavaVM* javaVm() { return gVm; }

JNIEnv* currentEnv() {
    if (!gVm) return nullptr;
    JNIEnv* env = nullptr;
    switch (gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6)) {
        case JNI_OK:
            return env;
        case JNI_EDETACHED:
            return attachCallingThread();
        default:
            return nullptr;
    }
}

}  // namespace platform::jni
