/*
 * Measures each step between two readings of now_, keeping the latest for the next call.
 */
#include "engine/host/FrameClock.h"

#include <algorithm>
#include <chrono>

namespace engine {

FrameClock::FrameClock(Source now) : now_(std::move(now)) {}

double FrameClock::step() {
    const double now = now_();
    // A source that goes back, say from 5.2 to 5.0, gives 0.
    const double step = hasPrevious_ ? std::max(now - previous_, 0.0) : kFirstStepSec;
    previous_ = now;
    hasPrevious_ = true;
    return step;
}

FrameClock::Source FrameClock::steadySeconds() {
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace engine
