#include "engine/host/FrameClock.h"

#include <algorithm>
#include <chrono>

namespace engine {

FrameClock::FrameClock(Source now) : now_(std::move(now)) {}

float FrameClock::step(float firstStepSec) {
    const double now = now_();
    const double step = hasPrevious_ ? std::clamp(now - previous_, 0.0, kMaxStepSec) : double(firstStepSec);
    previous_ = now;
    hasPrevious_ = true;
    return float(step);
}

FrameClock::Source FrameClock::steadySeconds() {
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace engine
