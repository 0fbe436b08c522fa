#include "engine/host/StepAccumulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

int StepAccumulator::stepsFor(double elapsedSec, double stepSec, double waitedSec) {
    owedSec_ = std::min(owedSec_ + std::max(elapsedSec, 0.0), kMaxCatchUpSec + std::max(waitedSec, 0.0));
    const int steps = int(std::floor((owedSec_ + kSlackSec) / stepSec));
    owedSec_ -= steps * stepSec;
    return steps;
}

double StepAccumulator::secondsUntil(int steps, double stepSec) const {
    // Half the slack: a host that wakes at this time is sure to find the steps due, rounding
    // and all.
    return std::max(steps * stepSec - owedSec_ - kSlackSec / 2, 0.0);
}

}  // namespace engine
