#include "engine/host/StepAccumulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

int StepAccumulator::stepsFor(double elapsedSec, double stepSec) {
    owedSec_ = std::min(owedSec_ + std::max(elapsedSec, 0.0), kMaxCatchUpSec);
    const int steps = int(std::floor((owedSec_ + kSlackSec) / stepSec));
    owedSec_ -= steps * stepSec;
    return steps;
}

}  // namespace engine
