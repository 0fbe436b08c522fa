#include "platform/jni/Diagnostics.h"

#include "game/bridge/HostBridge.h"
#include "platform/jni/GuardedCall.h"
#include "platform/jni/JniCounters.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/JniString.h"
#include "platform/jni/LocalRef.h"
#include "platform/jni/NativeMethod.h"
#include "platform/jni/PendingException.h"

#include <atomic>
#include <iterator>
#include <string>
#include <thread>

namespace platform::jni {
namespace {

jint attachCount(JNIEnv*, jclass) { return gCounters.attaches.load(); }
jint detachCount(JNIEnv*, jclass) { return gCounters.detaches.load(); }
jint liveLocalRefs(JNIEnv*, jclass) { return gCounters.liveLocalRefs.load(); }

// Calls the host method `calls` times through the bridge from a new native thread, as a
// phone's audio or network thread would, and waits for that thread to end. Returns how
// many calls found the method, or -1 while no engine runs.
jint runOnNativeThread(JNIEnv* env, jclass, jstring className, jstring method, jint calls) {
    if (!jniHost().isRunning()) return -1;
    const std::string cls = toUtf8(env, className);
    const std::string name = toUtf8(env, method);
    jint found = 0;
    guardedCall("runOnNativeThread", [&] {
        std::thread worker([&] {
            guardedCall("the native thread", [&] {
                for (jint i = 0; i < calls; ++i)
                    if (game::callHostMethod(jniHost().java(), cls, name)) ++found;
            });
        });
        worker.join();
    });
    return found;
}

// Once set, frames take their times from `seconds` as the test sets it, not the steady clock.
void setTestClock(JNIEnv*, jclass, jdouble seconds) {
    static std::atomic<double> now{0};
    static bool installed = false;
    now = seconds;
    if (installed) return;
    installed = true;
    jniHost().setClockSource([] { return now.load(); });
}

jint liveTextures(JNIEnv*, jclass) { return jint(jniHost().textureCount()); }

void printEvents(JNIEnv* env, jclass, jstring path) {
    guardedCall("printEvents", [&] { jniHost().printEventsTo(path ? toUtf8(env, path) : std::string()); });
}

void printDump(JNIEnv*, jclass) {
    guardedCall("printDump", [] { jniHost().printDump(); });
}

}  // namespace

void registerDiagnostics(JNIEnv* env) {
    const std::string path = std::string(game::kHostPackage) + "/" + kDiagnosticsClassName;
    LocalRef<jclass> type(env, env->FindClass(path.c_str()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // the usual case: the app has no such class
        return;
    }
    const JNINativeMethod methods[] = {
        nativeMethod("attachCount", "()I", attachCount),
        nativeMethod("detachCount", "()I", detachCount),
        nativeMethod("liveLocalRefs", "()I", liveLocalRefs),
        nativeMethod("runOnNativeThread", "(Ljava/lang/String;Ljava/lang/String;I)I", runOnNativeThread),
        nativeMethod("setTestClock", "(D)V", setTestClock),
        nativeMethod("liveTextures", "()I", liveTextures),
        nativeMethod("printEvents", "(Ljava/lang/String;)V", printEvents),
        nativeMethod("printDump", "()V", printDump),
    };
    env->RegisterNatives(type.get(), methods, jint(std::size(methods)));
    clearPendingException(env, "registering the natives of RiddleDiagnostics");
}

}  // namespace platform::jni
