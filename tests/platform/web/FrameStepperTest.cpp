/*
 * Feeds made-up timestamps in milliseconds to a FrameStepper and checks how many game frames it
 * asks for at each. The stepper remembers earlier calls, so every test starts a fresh one and the
 * order of calls matters. The first call sets the starting time and yields one frame; later counts
 * follow from the time passed since.
 */
#include "platform/web/FrameStepper.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::web::FrameStepper;

// The game frames run for each animation frame of a display that ticks every `periodMs`.
std::vector<int> framesAtPeriod(double periodMs, int ticks, double startMs = 1000) {
    FrameStepper stepper;
    std::vector<int> out;
    // Each time is computed from the start, not added to the last, so rounding errors do not build
    // up over the ticks.
    for (int i = 0; i < ticks; ++i) out.push_back(stepper.framesFor(startMs + i * periodMs));
    return out;
}

int total(const std::vector<int>& frames) {
    int sum = 0;
    for (int f : frames) sum += f;
    return sum;
}

struct RateCase {
    const char* name;
    double periodMs;
    int ticks;
    int expectedFrames;
};

TEST(FrameStepper, RunsSixtyFramesASecondWhateverTheDisplayRate) {
    // Every case lasts ten seconds, hence 600 frames: 1440 ticks at 144 Hz, for example. At 30 Hz
    // the first tick gives one frame and the other 299 give two, which makes 599.
    const RateCase kRates[] = {
        {"display60Hz", 1000.0 / 60, 600, 600},    {"display120Hz", 1000.0 / 120, 1200, 600},
        {"display144Hz", 1000.0 / 144, 1440, 600}, {"display50Hz", 1000.0 / 50, 500, 600},
        {"display30Hz", 1000.0 / 30, 300, 600},
    };
    for (const auto& c : kRates) {
        SCOPED_TRACE(c.name);
        // Within one frame: the count starts with a frame and may end just short of the next.
        EXPECT_NEAR(total(framesAtPeriod(c.periodMs, c.ticks)), c.expectedFrames, 1);
    }
}

TEST(FrameStepper, A60HzDisplayRunsExactlyOneFrameEachTickDespiteJitter) {
    FrameStepper stepper;
    // Neighbouring ticks end up between about 13.8 and 19.1 ms apart, around the even 16.7.
    const double jitterMs[] = {0, 1.2, -1.1, 0.8, -0.9, 1.5, -1.4, 0.3};
    double now = 5000;
    stepper.framesFor(now);
    for (int i = 1; i < 240; ++i) {
        now = 5000 + i * (1000.0 / 60) + jitterMs[i % 8];
        ASSERT_EQ(stepper.framesFor(now), 1) << "tick " << i;
    }
}

TEST(FrameStepper, ADroppedFrameIsCaughtUpOnTheNextTick) {
    FrameStepper stepper;
    const double f = FrameStepper::kFrameMs;
    EXPECT_EQ(stepper.framesFor(0), 1);
    EXPECT_EQ(stepper.framesFor(f), 1);
    EXPECT_EQ(stepper.framesFor(3 * f), 2);  // one display frame dropped
    EXPECT_EQ(stepper.framesFor(6 * f), 3);  // two dropped
    EXPECT_EQ(stepper.framesFor(7 * f), 1);
}

TEST(FrameStepper, ALongPauseIsNotReplayed) {
    FrameStepper stepper;
    const double f = FrameStepper::kFrameMs;
    stepper.framesFor(0);
    stepper.framesFor(f);
    EXPECT_EQ(stepper.framesFor(f + 30000), 1);  // half a minute in a background tab
    EXPECT_EQ(stepper.framesFor(2 * f + 30000), 1);
    // The previous call was at 2 * f + 30000, so this gap is kMaxCatchUpFrames + 1 frames, just
    // over the limit, and one frame is run instead of the backlog.
    EXPECT_EQ(stepper.framesFor(f + 30000 + (FrameStepper::kMaxCatchUpFrames + 2) * f), 1);
}

TEST(FrameStepper, TimeGoingBackwardsOrAResetStartsOverWithOneFrame) {
    FrameStepper stepper;
    const double f = FrameStepper::kFrameMs;
    stepper.framesFor(1000);
    EXPECT_EQ(stepper.framesFor(500), 1);
    // Two frames, because time now counts from 500, the moment of the backward jump, and no longer
    // from 1000.
    EXPECT_EQ(stepper.framesFor(500 + 2 * f), 2);
    stepper.reset();
    EXPECT_EQ(stepper.framesFor(500 + 3.5 * f), 1);
    EXPECT_EQ(stepper.framesFor(500 + 4.5 * f), 1);
}

}  // namespace
