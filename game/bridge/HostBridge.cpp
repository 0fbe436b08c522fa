/*
 * Joins the host package and a class name into one slash-separated path, then makes a static Java
 * call through it.
 */
#include "game/bridge/HostBridge.h"

#include "engine/host/JavaStaticCalls.h"

#include <string>

namespace game {

bool callHostMethod(engine::JavaStaticCalls& java, std::string_view className, std::string_view method) {
    std::string classPath(kHostPackage);
    classPath += '/';
    classPath += className;
    engine::StaticMethodInfo info;
    // "()V" is JNI's signature for no arguments and no result.
    if (!java.getStaticMethodInfo(info, classPath, method, "()V")) return false;
    java.callStaticVoidMethod(info);
    java.deleteLocalRef(info);
    return true;
}

}  // namespace game
