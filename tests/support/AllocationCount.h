#pragma once

// The count kept by the operator new replacement of CountingNew.h, for programs that have it.

#include <atomic>

namespace testsupport {

inline std::atomic<long> gAllocationCount{0};

// Allocations made so far by this program, through any form of operator new.
inline long allocationCount() { return gAllocationCount.load(std::memory_order_relaxed); }

}  // namespace testsupport
