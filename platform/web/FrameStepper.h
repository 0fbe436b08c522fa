#pragma once

namespace platform::web {

// Turns the browser's animation-frame times into a count of fixed 1/60 s game frames: a
// display faster than 60 Hz runs a game frame only on some of its frames, a dropped frame
// is caught up on the next one, and a long gap (a tab in the background, a stall) is not
// replayed but resumes with one frame.
class FrameStepper {
public:
    static constexpr double kFrameMs = 1000.0 / 60;
    // Gaps up to this many frames are caught up; longer ones are not replayed.
    static constexpr int kMaxCatchUpFrames = 4;
    // Animation-frame times jitter by a millisecond or so around the display's period; this
    // much early still counts, so jitter never skips a frame on a 60 Hz display.
    static constexpr double kSlackMs = 2.0;

    // The game frames to run for the animation frame at `nowMs` (milliseconds, monotonic).
    int framesFor(double nowMs);
    // Forgets the last time, after the game was paused: the next call runs one frame.
    void reset() { started_ = false; }

private:
    bool started_ = false;
    double lastMs_ = 0;
    double owedMs_ = 0;
};

}  // namespace platform::web
