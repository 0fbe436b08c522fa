#include "engine/host/StepAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::StepAccumulator;
constexpr double kStep = 1.0 / 60;

// The steps run over `seconds` of a display that ticks every `periodSec`.
int stepsOver(double periodSec, double seconds) {
    StepAccumulator steps;
    int total = 0;
    for (int i = 0; i < int(seconds / periodSec + 0.5); ++i) total += steps.stepsFor(periodSec, kStep);
    return total;
}

TEST(StepAccumulator, RunsSixtyStepsASecondWhateverTheDisplayRate) {
    struct RateCase {
        const char* name;
        double hz;
    };
    const RateCase kRates[] = {{"20Hz", 20}, {"30Hz", 30}, {"45Hz", 45},   {"50Hz", 50},
                               {"60Hz", 60}, {"90Hz", 90}, {"120Hz", 120}, {"144Hz", 144}};
    for (const auto& c : kRates) {
        SCOPED_TRACE(c.name);
        // Ten seconds: the steps lag the wall clock by less than one.
        EXPECT_NEAR(stepsOver(1 / c.hz, 10), 600, 1);
    }
}

TEST(StepAccumulator, A60HzDisplayRunsExactlyOneStepEachFrameDespiteJitter) {
    StepAccumulator steps;
    const double jitterSec[] = {0, 0.0012, -0.0011, 0.0008, -0.0009, 0.0015, -0.0014, 0.0003};
    double previous = 0;
    for (int i = 1; i < 240; ++i) {
        const double now = i * kStep + jitterSec[i % 8];
        ASSERT_EQ(steps.stepsFor(now - previous, kStep), 1) << "frame " << i;
        previous = now;
    }
}

TEST(StepAccumulator, SlowFramesRunSeveralStepsAndADroppedFrameIsCaughtUp) {
    StepAccumulator steps;
    EXPECT_EQ(steps.stepsFor(kStep, kStep), 1);
    EXPECT_EQ(steps.stepsFor(3 * kStep, kStep), 3);    // a 20 Hz frame
    EXPECT_EQ(steps.stepsFor(0.5 * kStep, kStep), 0);  // half a step is kept...
    EXPECT_EQ(steps.stepsFor(0.5 * kStep, kStep), 1);  // ...and runs with the next half
}

TEST(StepAccumulator, PastAQuarterSecondTimeIsDroppedOnceNotPlayedSlowly) {
    StepAccumulator steps;
    // A stall of two seconds runs a quarter second of steps, and nothing of it is owed after.
    EXPECT_EQ(steps.stepsFor(2.0, kStep), 15);
    EXPECT_EQ(steps.stepsFor(kStep, kStep), 1);
    EXPECT_EQ(steps.stepsFor(kStep, kStep), 1);
}

TEST(StepAccumulator, TimeSleptUntilATimerIsOwedInFullAndTheCapCountsPastIt) {
    StepAccumulator steps;
    EXPECT_EQ(steps.stepsFor(0.5 * kStep, kStep), 0);
    // Three seconds asleep until a timer 180 steps away: every step of it is run.
    const double sleepSec = steps.secondsUntil(180, kStep);
    EXPECT_NEAR(sleepSec, 179.5 * kStep, 0.003);
    EXPECT_EQ(steps.stepsFor(sleepSec, kStep, 180 * kStep), 180) << "a host waking on the dot finds them due";
    EXPECT_EQ(steps.secondsUntil(0, kStep), 0);
    // Asleep far past the timer (a suspended machine), only a quarter second more is run.
    EXPECT_EQ(steps.stepsFor(100.0, kStep, 180 * kStep), 180 + 15);
}

TEST(StepAccumulator, TimeGoingBackwardsRunsNothingAndAResetForgetsTheRemainder) {
    StepAccumulator steps;
    EXPECT_EQ(steps.stepsFor(-1.0, kStep), 0);
    EXPECT_EQ(steps.stepsFor(0.8 * kStep, kStep), 0);
    steps.reset();
    // Without the reset these would add up to more than a step.
    EXPECT_EQ(steps.stepsFor(0.5 * kStep, kStep), 0);
    EXPECT_EQ(steps.stepsFor(0.3 * kStep, kStep), 0);
}

}  // namespace
