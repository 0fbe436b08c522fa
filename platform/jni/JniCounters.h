#pragma once

#include <atomic>

namespace platform::jni {

// Counts kept for the leak and thread tests and for diagnosing a phone build: threads this
// library attached to the VM and detached again, and its local references not yet deleted.
struct JniCounters {
    std::atomic<int> attaches{0};
    std::atomic<int> detaches{0};
    std::atomic<int> liveLocalRefs{0};
};

inline JniCounters gCounters;

}  // namespace platform::jni
