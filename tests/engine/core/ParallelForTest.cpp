/*
 * Pins down what callers of parallelFor rely on: one call per index, an exception that surfaces
 * only after the remaining calls are done, and real concurrency. The work may run on several
 * threads, so the tests count in atomics and check totals after it returns.
 */
#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, CallsTheWorkOnceForEveryIndex) {
    for (const std::size_t count : {0u, 1u, 3u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> calls(count);
        engine::parallelFor(count, [&](std::size_t i) { ++calls[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << "index " << i;
    }
}

TEST(ParallelFor, ThrowsWhatAWorkCallThrewOnTheCallingThreadAfterTheOthersFinish) {
    std::atomic<int> finished{0};
    const auto work = [&](std::size_t i) {
        if (i == 7) throw std::runtime_error("index 7 failed");
        ++finished;
    };
    EXPECT_THROW(
        {
            try {
                engine::parallelFor(64, work);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "index 7 failed");
                // Caught only to check the message; EXPECT_THROW needs it thrown again.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(finished.load(), 63) << "a failure stops no other call";
}

TEST(ParallelFor, RunsCallsSideBySideWhereThereAreCores) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    // Each call waits for the other to begin: run one after the other, both would time out.
    std::atomic<int> begun{0}, metTheOther{0};
    engine::parallelFor(2, [&](std::size_t) {
        ++begun;
        // The deadline turns serial running into a failure instead of a hang: the first call would
        // give up with begun at 1, the second would find 2, and metTheOther would end at 1.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (begun.load() < 2 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        if (begun.load() == 2) ++metTheOther;
    });
    EXPECT_EQ(metTheOther.load(), 2);
}

}  // namespace
