#pragma once

namespace engine {

// Turns the wall time between host frames into a whole number of logic steps, so the
// game plays at the clock's pace whatever the host's frame rate: a 144 Hz display runs a step
// on some of its frames, a 20 Hz one three on each. Time left over is kept for the next
// frame; past kMaxCatchUpSec the excess is dropped once rather than played as slow motion.
class StepAccumulator {
public:
    static constexpr double kMaxCatchUpSec = 0.25;
    // Frame times jitter by a millisecond or so around the display's period; this much early
    // still counts as a step, borrowed from the next frame, so a 60 Hz display runs exactly
    // one step a frame.
    static constexpr double kSlackSec = 0.002;

    // The steps of `stepSec` seconds due after `elapsedSec` more seconds of wall time
    // (negative counts as none). `waitedSec` is time the host let pass on purpose, sleeping
    // until a timer with nothing else to run: it is owed in full, and the cap counts past it.
    int stepsFor(double elapsedSec, double stepSec, double waitedSec = 0);
    // The wall time from now after which `steps` steps are due (0 if they already are).
    double secondsUntil(int steps, double stepSec) const;
    // Forgets what was left over, as after a pause or a rest.
    void reset() { owedSec_ = 0; }

private:
    double owedSec_ = 0;
};

}  // namespace engine
