#pragma once

#include <string_view>

namespace engine {

// What a successful lookup of a static Java method yields: the calling thread's JNI
// environment, a local reference to the class and the method id (opaque here).
struct StaticMethodInfo {
    void* env = nullptr;
    void* classRef = nullptr;
    void* methodId = nullptr;
};

// Calls of static Java methods of the host application.
class JavaStaticCalls {
public:
    virtual ~JavaStaticCalls() = default;
    // Looks up `method` with `signature` on the class at `classPath` (slashes); false when
    // the class or the method is not there.
    virtual bool getStaticMethodInfo(StaticMethodInfo& out, std::string_view classPath,
                                     std::string_view method, std::string_view signature) = 0;
    // Calls a static method of signature "()V" found by getStaticMethodInfo.
    virtual void callStaticVoidMethod(const StaticMethodInfo& info) = 0;
    // Deletes the class reference of `info`; the method id stays valid.
    virtual void deleteLocalRef(const StaticMethodInfo& info) = 0;
};

// Finds nothing: the host when there is no Java side at all.
class NoJavaStaticCalls final : public JavaStaticCalls {
public:
    bool getStaticMethodInfo(StaticMethodInfo&, std::string_view, std::string_view,
                             std::string_view) override {
        return false;
    }
    void callStaticVoidMethod(const StaticMethodInfo&) override {}
    void deleteLocalRef(const StaticMethodInfo&) override {}
};

}  // namespace engine
