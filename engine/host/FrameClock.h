#pragma once

#include <functional>

namespace engine {

// The wall time between host frames on a monotonic clock, for a host whose frames come from
// outside (a phone's render thread). The first frame, with no previous one, counts 1/60 s.
class FrameClock {
public:
    static constexpr double kFirstStepSec = 1.0 / 60;

    // Seconds on a clock that never runs backwards; the steady clock unless a test gives one.
    using Source = std::function<double()>;
    explicit FrameClock(Source now = steadySeconds());

    // The seconds since the previous frame started (never negative).
    double step();
    // Forgets the previous frame, as after a pause: the next step is a first one.
    void restart() { hasPrevious_ = false; }

    static Source steadySeconds();

private:
    Source now_;
    double previous_ = 0;
    bool hasPrevious_ = false;
};

}  // namespace engine
