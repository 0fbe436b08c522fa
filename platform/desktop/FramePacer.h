#pragma once

#include <functional>

namespace platform::desktop {

// Hands each frame its time step and keeps frames at a steady rate. The step is the measured
// time since the previous frame (the session decides what of a long one to drop: none of a
// sleep until a timer), or exactly one interval in fixed-step mode. Where the renderer waits for the display's vertical blank
// that wait sets the pace; where it does not (or the display runs faster than the wanted
// rate) the pacer sleeps to the next deadline instead. It never spins.
class FramePacer {
public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    using Sleeper = std::function<void(double seconds)>;

    // Frames averaged before deciding whether vsync really holds the pace.
    static constexpr int kProbeFrames = 30;

    // `vsync`: the renderer was asked to wait for vertical blanks.
    FramePacer(double intervalSec, bool vsync, Clock clock = steadyClock(), Sleeper sleep = threadSleep());

    // Makes every step exactly one interval, whatever time really passed.
    void setFixedStep(bool on) { fixedStep_ = on; }
    // The step of the frame about to run, in seconds.
    float beginFrame();
    // Called at the end of a frame: waits for the next deadline unless vsync paces. A frame
    // that `presented` nothing has no vertical blank to wait for, so it always sleeps.
    void endFrame(bool presented = true);
    // Forgets the last frame, after a pause: the next step is one interval, not the pause.
    void reset();
    // Whether the pace is left to vsync; false once it proved not to hold it.
    bool isVsyncPacing() const { return vsync_; }

    static Clock steadyClock();
    static Sleeper threadSleep();

private:
    void judgeVsync(double now);

    double intervalSec_;
    bool vsync_;
    Clock clock_;
    Sleeper sleep_;
    bool fixedStep_ = false;
    bool started_ = false;
    double lastBeginSec_ = 0;
    double deadlineSec_ = 0;
    double probeStartSec_ = 0;
    int probeFrames_ = 0;
};

}  // namespace platform::desktop
