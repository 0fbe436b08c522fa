#pragma once

#include <functional>

namespace engine {

// The time each frame advances the game: the real time since the previous frame on a
// monotonic clock, capped as the window caps it, so a stall does not jump animations. The
// first frame, with no previous one, advances one logic step.
class FrameClock {
public:
    static constexpr double kMaxStepSec = 1.0 / 30;

    // Seconds on a clock that never runs backwards; the steady clock unless a test gives one.
    using Source = std::function<double()>;
    explicit FrameClock(Source now = steadySeconds());

    // The seconds the frame starting now advances; `firstStepSec` when it is the first.
    float step(float firstStepSec);
    // Forgets the previous frame, as after a pause: the next step is a first one.
    void restart() { hasPrevious_ = false; }

    static Source steadySeconds();

private:
    Source now_;
    double previous_ = 0;
    bool hasPrevious_ = false;
};

}  // namespace engine
