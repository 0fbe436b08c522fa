/*
 * Carries static native calls from Java over to the host that jniHost() returns. Each entry runs
 * its body through guardedCall under its own name, turning JNI types into plain C++ ones on the
 * way. Entries with a result set a default before the guarded body, so a body that ends early
 * still leaves a defined value to return. registerNativeEntryPoints binds the functions by
 * pointer, which is why they can stay in the anonymous namespace.
 */
#include "platform/jni/NativeEntryPoints.h"

#include "engine/host/HostLog.h"
#include "platform/jni/GuardedCall.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/JniString.h"
#include "platform/jni/NativeMethod.h"
#include "platform/jni/PendingException.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace platform::jni {
namespace {

void surfaceReady(JNIEnv* env, jclass, jint width, jint height, jstring assetDir, jstring dataDir) {
    guardedCall("surfaceReady", [&] {
        // Null has to be caught before toUtf8, which turns it into an empty string and so hides
        // the mistake. With both null, the message names the asset directory.
        if (!assetDir || !dataDir) {
            engine::libraryLog(engine::LogPriority::Error,
                               std::string("the game cannot start: ") + (assetDir ? "data" : "asset") +
                                   " directory null: pass the path of a real directory");
            return;
        }
        // Both paths arrive as copies, so the host holds on to no Java reference. Either can be
        // empty, when Java passed an empty string or toUtf8 ran out of memory.
        jniHost().surfaceReady(width, height, toUtf8(env, assetDir), toUtf8(env, dataDir));
    });
}

void setFitStretch(JNIEnv*, jclass, jboolean stretch) {
    guardedCall("setFitStretch", [&] { jniHost().setFitStretch(stretch == JNI_TRUE); });
}

void surfaceCreated(JNIEnv*, jclass) {
    guardedCall("surfaceCreated", [] { jniHost().surfaceCreated(); });
}

jboolean frame(JNIEnv*, jclass) {
    // Java gets JNI_FALSE unless the host's answer was actually assigned.
    bool more = false;
    guardedCall("frame", [&] { more = jniHost().frame(); });
    return more ? JNI_TRUE : JNI_FALSE;
}

jlong nextFrameDelayMs(JNIEnv*, jclass) {
    // Stays -1 if the body ends before the host answers. The cast on return widens it where long
    // has 32 bits, since a Java long has 64.
    long delayMs = -1;
    guardedCall("nextFrameDelayMs", [&] { delayMs = jniHost().nextFrameDelayMs(); });
    return jlong(delayMs);
}

void touchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    guardedCall("touchBegan", [&] { jniHost().touch(engine::TouchPhase::Began, id, x, y); });
}

void touchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    guardedCall("touchMoved", [&] { jniHost().touch(engine::TouchPhase::Moved, id, x, y); });
}

void touchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    guardedCall("touchEnded", [&] { jniHost().touch(engine::TouchPhase::Ended, id, x, y); });
}

void keyReleased(JNIEnv*, jclass, jint keyCode) {
    guardedCall("keyReleased", [&] { jniHost().keyReleased(keyCode); });
}

void pause(JNIEnv*, jclass) {
    guardedCall("pause", [] { jniHost().pause(); });
}

void resume(JNIEnv*, jclass) {
    guardedCall("resume", [] { jniHost().resume(); });
}

void shutdown(JNIEnv*, jclass) {
    guardedCall("shutdown", [] { jniHost().shutdown(); });
}

void toggleSound(JNIEnv*, jclass) {
    guardedCall("toggleSound", [] { jniHost().toggleSound(); });
}

// On the app's audio thread. The mix goes through a buffer of this thread's own, then one
// copy into the array: no array is pinned and no critical region holds the VM.
jint renderAudio(JNIEnv* env, jclass, jshortArray pcm, jint frames) {
    jint written = 0;
    guardedCall("renderAudio", [&] {
        // GetArrayLength must not be given a null array, so null counts as length 0 here and is
        // refused below.
        const jsize length = pcm ? env->GetArrayLength(pcm) : 0;
        // Two shorts per frame: an array of 1024 takes 512 frames, while 513 would need 1026 and
        // is refused. The product is taken in 64 bits because 2 * 1073741824 overflows a jint and
        // could slip past the length test.
        if (!pcm || frames < 0 || jlong(frames) * 2 > length) {
            engine::libraryLog(engine::LogPriority::Warn,
                               "renderAudio wants an array of at least 2 * frames shorts and frames >= 0; "
                               "nothing rendered");
            return;
        }
        // Kept between calls, so memory is allocated only when a call needs more than this
        // thread's earlier ones. resize leaves old samples in place, so the host has to write all
        // 2 * frames of them.
        thread_local std::vector<std::int16_t> mix;
        mix.resize(2 * std::size_t(frames));
        jniHost().renderAudio(mix.data(), frames);
        // The length test above keeps 2 * frames within both the jint range and the array, so this
        // copy cannot raise an index exception.
        env->SetShortArrayRegion(pcm, 0, 2 * frames, mix.data());
        written = frames;
    });
    return written;
}

void startRecording(JNIEnv* env, jclass, jstring path) {
    guardedCall("startRecording", [&] {
        if (!path) {
            engine::libraryLog(engine::LogPriority::Error,
                               "startRecording(null) records nothing: pass the path of a file to write");
            return;
        }
        jniHost().startRecording(toUtf8(env, path));
    });
}

void stopRecording(JNIEnv*, jclass) {
    guardedCall("stopRecording", [] { jniHost().stopRecording(); });
}

jstring runningScreen(JNIEnv* env, jclass) {
    jstring name = nullptr;
    guardedCall("runningScreen", [&] {
        // With no running screen the name stays null, and Java receives null rather than an empty
        // string.
        if (const auto screen = jniHost().runningScreen()) name = env->NewStringUTF(screen->c_str());
    });
    // An OutOfMemoryError from NewStringUTF is the caller's to see, as from any allocation.
    return name;
}

}  // namespace

bool registerNativeEntryPoints(JNIEnv* env, jclass nativeClass) {
    // nativeMethod casts each function to void*, so the compiler cannot check a signature against
    // its function. "([SI)I" means a short[] and an int in, an int out, which renderAudio takes
    // after env and the class. Change the Java declaration, the string and the function together.
    const JNINativeMethod methods[] = {
        nativeMethod("surfaceReady", "(IILjava/lang/String;Ljava/lang/String;)V", surfaceReady),
        nativeMethod("setFitStretch", "(Z)V", setFitStretch),
        nativeMethod("surfaceCreated", "()V", surfaceCreated),
        nativeMethod("frame", "()Z", frame),
        nativeMethod("nextFrameDelayMs", "()J", nextFrameDelayMs),
        nativeMethod("touchBegan", "(IFF)V", touchBegan),
        nativeMethod("touchMoved", "(IFF)V", touchMoved),
        nativeMethod("touchEnded", "(IFF)V", touchEnded),
        nativeMethod("keyReleased", "(I)V", keyReleased),
        nativeMethod("pause", "()V", pause),
        nativeMethod("resume", "()V", resume),
        nativeMethod("shutdown", "()V", shutdown),
        nativeMethod("runningScreen", "()Ljava/lang/String;", runningScreen),
        nativeMethod("toggleSound", "()V", toggleSound),
        nativeMethod("renderAudio", "([SI)I", renderAudio),
        nativeMethod("startRecording", "(Ljava/lang/String;)V", startRecording),
        nativeMethod("stopRecording", "()V", stopRecording),
    };
    const jint rc = env->RegisterNatives(nativeClass, methods, jint(std::size(methods)));
    // The clearing call stands first because || would skip it once rc had failed, leaving the
    // exception pending for the caller.
    if (clearPendingException(env, "registering the natives of RiddleNative") || rc != JNI_OK) {
        engine::libraryLog(engine::LogPriority::Error, "RiddleNative does not declare the natives expected");
        return false;
    }
    return true;
}

}  // namespace platform::jni
