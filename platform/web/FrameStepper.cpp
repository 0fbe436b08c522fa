/*
 * Adds up elapsed time and pays it out in whole game frames.
 */
#include "platform/web/FrameStepper.h"

#include <cmath>

namespace platform::web {

int FrameStepper::framesFor(double nowMs) {
    const double elapsedMs = nowMs - lastMs_;
    lastMs_ = nowMs;
    if (!started_ || elapsedMs < 0 || elapsedMs > kMaxCatchUpFrames * kFrameMs + kSlackMs) {
        started_ = true;
        owedMs_ = 0;
        return 1;
    }
    owedMs_ += elapsedMs;
    // With 16 ms owed, (16 + 2) / 16.67 floors to 1, leaving -0.67 ms owed.
    const int frames = int(std::floor((owedMs_ + kSlackMs) / kFrameMs));
    owedMs_ -= frames * kFrameMs;
    return frames;
}

}  // namespace platform::web
