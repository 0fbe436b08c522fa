#pragma once

#include "engine/host/JavaStaticCalls.h"

namespace platform::jni {

// Static calls into the host's Java classes over JNI, from any thread: the game-loop thread
// the Java host drives us on, or a native one, which is attached to the VM for its lifetime.
// Classes are found through the class loader cached at load time. A lookup that fails, and a
// host method that throws, leave no exception pending: the caller sees a missing method, or
// a call that returned.
class JniJavaStaticCalls final : public engine::JavaStaticCalls {
public:
    bool getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                             std::string_view method, std::string_view signature) override;
    void callStaticVoidMethod(const engine::StaticMethodInfo& info) override;
    void deleteLocalRef(const engine::StaticMethodInfo& info) override;
};

}  // namespace platform::jni
