/*
 * Turns a pending Java exception into one warning line in the log. Describing it means calling
 * Java again, which is not allowed while it is pending, so it is cleared first. Whatever
 * describe's own calls throw is dropped, not described in turn.
 */
#include "platform/jni/PendingException.h"

#include "engine/host/HostLog.h"
#include "platform/jni/JniString.h"
#include "platform/jni/LocalRef.h"

#include <string>

namespace platform::jni {
namespace {

// What Throwable.toString says, or a plain placeholder when even that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    LocalRef<jclass> type(env, env->GetObjectClass(thrown));
    const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck() || !toString) {
        env->ExceptionClear();
        return "an exception";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception whose toString threw";
    }
    // A toString that returned null gives empty text here.
    return toUtf8(env, text.get());
}

}  // namespace

bool clearPendingException(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) return false;
    // Taken before the clear, after which ExceptionOccurred would return null.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string line(context);
    line += ": ";
    line += thrown ? describe(env, thrown.get()) : "an exception";
    engine::libraryLog(engine::LogPriority::Warn, line);
    return true;
}

}  // namespace platform::jni
