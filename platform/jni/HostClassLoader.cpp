/*
 * Finds the app's Java classes from any thread by asking a class loader remembered early on.
 * cacheHostClassLoader takes the loader from one of our own classes and fills gCache only once
 * both the loader and its loadClass method are in hand; findHostClass then goes through them, or
 * through FindClass while the cache is empty. Pending exceptions are cleared along the way, since
 * JNI permits few calls while one is pending.
 */
#include "platform/jni/HostClassLoader.h"

#include "platform/jni/GlobalRef.h"
#include "platform/jni/PendingException.h"
#include "platform/jni/ThreadEnv.h"

#include <algorithm>
#include <string>

namespace platform::jni {
namespace {

struct CachedLoader {
    GlobalRef<jobject> loader;
    // A method ID is not a reference: it needs no deleting and stays valid while its class is
    // loaded.
    jmethodID loadClass = nullptr;
};

// Made once and kept for the life of the process: deleting a global reference at exit
// could reach a VM that is already gone.
CachedLoader* gCache = nullptr;

LocalRef<jclass> loadThroughCache(JNIEnv* env, std::string_view classPath) {
    // loadClass takes names with dots where FindClass takes slashes: java/lang/String becomes
    // java.lang.String.
    std::string dotted(classPath);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    LocalRef<jstring> name(env, env->NewStringUTF(dotted.c_str()));
    if (clearPendingException(env, "class name " + dotted) || !name) return {};
    LocalRef<jclass> found(
        env, static_cast<jclass>(env->CallObjectMethod(gCache->loader.get(), gCache->loadClass, name.get())));
    if (clearPendingException(env, "lookup of class " + dotted)) return {};
    return found;
}

}  // namespace

bool cacheHostClassLoader(JNIEnv* env, jclass anchor) {
    LocalRef<jclass> classClass(env, env->GetObjectClass(anchor));
    const jmethodID getClassLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearPendingException(env, "Class.getClassLoader") || !getClassLoader) return false;
    LocalRef<jobject> loader(env, env->CallObjectMethod(anchor, getClassLoader));
    if (clearPendingException(env, "getClassLoader of our class")) return false;
    // The bootstrap loader shows as null; FindClass then serves as well as anything.
    if (!loader) return true;
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (clearPendingException(env, "class java.lang.ClassLoader") || !loaderClass) return false;
    const jmethodID loadClass =
        env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearPendingException(env, "ClassLoader.loadClass") || !loadClass) return false;
    auto* cache = new CachedLoader{GlobalRef<jobject>(javaVm(), env, loader.get()), loadClass};
    // NewGlobalRef gives null when memory runs out; gCache then stays null and lookups go on
    // through FindClass.
    if (!cache->loader) {
        clearPendingException(env, "global reference to the class loader");
        delete cache;
        return false;
    }
    gCache = cache;
    return true;
}

LocalRef<jclass> findHostClass(JNIEnv* env, std::string_view classPath) {
    if (gCache) return loadThroughCache(env, classPath);
    const std::string path(classPath);
    LocalRef<jclass> found(env, env->FindClass(path.c_str()));
    if (clearPendingException(env, "lookup of class " + path)) return {};
    return found;
}

}  // namespace platform::jni
