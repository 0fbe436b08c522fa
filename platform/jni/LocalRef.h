#pragma once

#include "platform/jni/JniCounters.h"

#include <jni.h>
#include <utility>

namespace platform::jni {

// Owns one JNI local reference and deletes it when it goes, so that a thread attached for
// good (whose local frame never pops) does not fill its reference table.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {
        if (ref_) ++gCounters.liveLocalRefs;
    }
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    // Hands the reference over; the taker deletes it with deleteCountedLocalRef.
    T release() { return std::exchange(ref_, nullptr); }

    void reset() {
        if (!ref_) return;
        env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
        --gCounters.liveLocalRefs;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// Deletes a reference that a LocalRef released.
inline void deleteCountedLocalRef(JNIEnv* env, jobject ref) {
    if (!env || !ref) return;
    env->DeleteLocalRef(ref);
    --gCounters.liveLocalRefs;
}

}  // namespace platform::jni
