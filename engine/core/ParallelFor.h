#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// Calls `work(i)` for every i below `count`, spread over up to four cores, and returns when
// every call is done; the first exception a call throws is thrown again here. `work` must be
// safe to call from several threads at once. Where no thread can be started (a browser build
// has none), every call runs on the calling thread.
template <class Work>
void parallelFor(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const std::size_t helpers = 0;
#else
    // A few threads take most of the gain; each one more holds one more piece of work (a
    // decoded picture, say) in memory at once.
    constexpr unsigned kMostThreads = 4;
    const std::size_t threadCount = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), kMostThreads, std::max<std::size_t>(count, 1)});
    const std::size_t helpers = threadCount - 1;
#endif
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(drain);
    } catch (const std::system_error&) {
        // Fewer helpers than asked for: this thread takes up what they would have done.
    }
    drain();
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
