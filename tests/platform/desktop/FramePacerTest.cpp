/*
 * Drives a FramePacer with a made-up clock, so that frame steps and sleeps can be checked exactly
 * and without waiting. In each frame beginFrame gives the time step, the test moves the clock to
 * stand for work or a present, and endFrame sleeps if something has to hold the pace. The tests
 * cover the measured and the fixed step, sleeping to deadlines, and the choice between trusting
 * vsync and replacing it.
 */
#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::desktop {
namespace {

constexpr double kInterval = 1.0 / 60;

// A clock that moves only when told to, or when the pacer sleeps on it.
struct FakeTime {
    double now = 100;
    std::vector<double> sleeps;

    // The pacer's two callbacks capture this object, so it must stay in place and outlive the
    // pacer.
    FramePacer pacer(bool vsync) {
        return FramePacer(
            kInterval, vsync, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                // A sleep moves the clock by exactly what was asked, which is why end times can be
                // compared to within a nanosecond.
                now += s;
            });
    }
};

TEST(FramePacer, StepIsTheMeasuredTimeSinceTheLastFrame) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    EXPECT_FLOAT_EQ(p.beginFrame(), float(kInterval)) << "the first frame has nothing to measure against";
    t.now += 0.020;
    EXPECT_NEAR(p.beginFrame(), 0.020, 1e-6);
    t.now += 0.005;
    EXPECT_NEAR(p.beginFrame(), 0.005, 1e-6);
}

TEST(FramePacer, ALongGapIsPassedOnWholeForTheSessionToCapOrOweToATimer) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    p.beginFrame();
    t.now += 2.5;
    // The pacer puts no limit on the step: 2.5 seconds come out as 2.5 seconds.
    EXPECT_NEAR(p.beginFrame(), 2.5, 1e-6);
}

TEST(FramePacer, ResetMakesTheNextStepOneInterval) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    p.beginFrame();
    p.reset();
    t.now += 30;  // the game was stopped
    // After a reset there is again no earlier frame to measure from, so the 30 seconds are
    // forgotten and the step is one interval.
    EXPECT_FLOAT_EQ(p.beginFrame(), float(kInterval));
    t.now += 0.010;
    EXPECT_NEAR(p.beginFrame(), 0.010, 1e-6);
}

TEST(FramePacer, FixedStepIsExactlyTheHeadlessRunnersStep) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    p.setFixedStep(true);
    for (double gap : {0.0, 0.003, 0.5, 0.016}) {
        t.now += gap;
        // Compared exactly, whatever the gap, even zero: any rounding difference from the fixed
        // step would let a replay drift.
        EXPECT_EQ(p.beginFrame(), 1.0f / 60);
    }
}

TEST(FramePacer, WithoutVsyncSleepsToTheNextDeadline) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    const double start = t.now;
    for (int frame = 1; frame <= 5; ++frame) {
        p.beginFrame();
        t.now += 0.004;  // the frame's own work
        p.endFrame();
        // Deadlines are counted from the start, so frame 3 ends at start + 50 ms and errors do not
        // add up. With 4 ms of work, each sleep is about 12.7 ms.
        EXPECT_NEAR(t.now, start + frame * kInterval, 1e-9) << "frame " << frame;
    }
    ASSERT_EQ(t.sleeps.size(), 5u);
    EXPECT_NEAR(t.sleeps[0], kInterval - 0.004, 1e-9);
}

TEST(FramePacer, SlowFrameIsNotFollowedByARushToCatchUp) {
    FakeTime t;
    FramePacer p = t.pacer(false);
    p.beginFrame();
    t.now += 0.5;
    p.endFrame();
    // Half a second is 30 intervals, so the deadline is long past and there is nothing to sleep
    // for. The missed deadlines are dropped, and the next frame sleeps about 14.7 ms after its 2
    // ms of work.
    EXPECT_TRUE(t.sleeps.empty());
    const double resumed = t.now;
    p.beginFrame();
    t.now += 0.002;
    p.endFrame();
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.now, resumed + kInterval, 1e-9) << "one whole interval after the slow frame, not at once";
}

TEST(FramePacer, VsyncThatHoldsThePaceIsLeftToIt) {
    FakeTime t;
    FramePacer p = t.pacer(true);
    // Runs for five probe lengths, so that the pacer does not give up on a steady vsync later on
    // either.
    for (int frame = 0; frame < 5 * FramePacer::kProbeFrames; ++frame) {
        p.beginFrame();
        t.now += kInterval;  // present waited for the vertical blank
        p.endFrame();
    }
    EXPECT_TRUE(p.isVsyncPacing());
    EXPECT_TRUE(t.sleeps.empty());
}

TEST(FramePacer, VsyncThatDoesNotWaitIsReplacedBySleeping) {
    FakeTime t;
    FramePacer p = t.pacer(true);
    for (int frame = 0; frame < FramePacer::kProbeFrames; ++frame) {
        p.beginFrame();
        t.now += 0.001;  // present came straight back
        p.endFrame();
    }
    EXPECT_FALSE(p.isVsyncPacing());
    // Counted only now, because the frame that settles the matter may already have slept.
    const std::size_t before = t.sleeps.size();
    const double from = t.now;
    p.beginFrame();
    t.now += 0.001;
    p.endFrame();
    EXPECT_EQ(t.sleeps.size(), before + 1);
    EXPECT_NEAR(t.now, from + kInterval, 1e-9);
}

TEST(FramePacer, FrameThatPresentedNothingSleepsEvenUnderVsync) {
    FakeTime t;
    FramePacer p = t.pacer(true);
    const double from = t.now;
    p.beginFrame();
    t.now += 0.002;  // the frame ran but drew nothing new, so no present waited
    // False says that nothing was presented, so vsync cannot have waited and the pacer sleeps the
    // remaining 14.7 ms itself. Such a frame is no evidence against vsync, which stays trusted.
    p.endFrame(false);
    EXPECT_NEAR(t.now, from + kInterval, 1e-9);
    EXPECT_TRUE(p.isVsyncPacing());
}

TEST(FramePacer, FramesThatPresentedNothingDoNotMakeFastPresentsLookPaced) {
    FakeTime t;
    FramePacer p = t.pacer(true);
    // Fast presents each followed by an idle frame: the idle frames' sleeps must not count as
    // vertical blanks holding the pace.
    for (int frame = 0; frame < 4 * FramePacer::kProbeFrames; ++frame) {
        p.beginFrame();
        t.now += 0.001;
        // Odd frames present and even ones do not, so no two presents are ever in a row.
        p.endFrame(frame % 2 == 1);
    }
    EXPECT_TRUE(p.isVsyncPacing()) << "no run of presents long enough to judge yet";
    // Now a full probe length of presents in a row, each back after 1 ms, is enough to give vsync
    // up.
    for (int frame = 0; frame < FramePacer::kProbeFrames; ++frame) {
        p.beginFrame();
        t.now += 0.001;
        p.endFrame(true);
    }
    EXPECT_FALSE(p.isVsyncPacing());
}

}  // namespace
}  // namespace platform::desktop
