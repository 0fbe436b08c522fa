#pragma once

#include <jni.h>
#include <utility>

namespace platform::jni {

// Owns one JNI global reference. It is deleted through the VM it came from, and only while
// the calling thread is attached: never let one outlive the VM (no static of this type).
template <class T>
class GlobalRef {
public:
    GlobalRef() = default;
    GlobalRef(JavaVM* vm, JNIEnv* env, T local)
        : vm_(vm),
          ref_(local ? static_cast<T>(env->NewGlobalRef(local)) : nullptr) {}
    ~GlobalRef() { reset(); }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    GlobalRef(GlobalRef&& other) noexcept : vm_(other.vm_), ref_(std::exchange(other.ref_, nullptr)) {}
    GlobalRef& operator=(GlobalRef&& other) noexcept {
        if (this != &other) {
            reset();
            vm_ = other.vm_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    void reset() {
        JNIEnv* env = nullptr;
        if (ref_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
            env->DeleteGlobalRef(ref_);
        ref_ = nullptr;
    }

private:
    JavaVM* vm_ = nullptr;
    T ref_ = nullptr;
};

}  // namespace platform::jni
