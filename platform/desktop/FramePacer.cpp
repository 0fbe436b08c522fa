#include "platform/desktop/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::desktop {

FramePacer::FramePacer(double intervalSec, bool vsync, Clock clock, Sleeper sleep)
    : intervalSec_(intervalSec),
      vsync_(vsync),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {}

FramePacer::Clock FramePacer::steadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

FramePacer::Sleeper FramePacer::threadSleep() {
    return [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

float FramePacer::beginFrame() {
    const double now = clock_();
    const double measured = started_ ? now - lastBeginSec_ : intervalSec_;
    if (!started_) {
        deadlineSec_ = now;
        probeStartSec_ = now;
        probeFrames_ = 0;
    }
    started_ = true;
    lastBeginSec_ = now;
    if (fixedStep_) return float(intervalSec_);
    return float(std::max(measured, 0.0));
}

void FramePacer::endFrame(bool presented) {
    const double now = clock_();
    if (vsync_ && !presented) {
        // Only presents that follow one another tell whether vsync holds the pace.
        probeFrames_ = 0;
        const double next = lastBeginSec_ + intervalSec_;
        if (next > now) sleep_(next - now);
        probeStartSec_ = std::max(now, next);
        return;
    }
    if (vsync_) {
        judgeVsync(now);
        if (vsync_) return;
    }
    deadlineSec_ += intervalSec_;
    // After a long frame start afresh from now rather than rushing frames to catch up.
    if (deadlineSec_ < now - intervalSec_) deadlineSec_ = now;
    if (deadlineSec_ > now) sleep_(deadlineSec_ - now);
}

void FramePacer::judgeVsync(double now) {
    if (++probeFrames_ < kProbeFrames) return;
    // Presents that come back much faster than the interval mean vsync is not holding the
    // pace (a virtual display, a compositor that ignores it, a faster display).
    const double mean = (now - probeStartSec_) / probeFrames_;
    if (mean < 0.85 * intervalSec_) {
        vsync_ = false;
        deadlineSec_ = now;
    }
    probeStartSec_ = now;
    probeFrames_ = 0;
}

void FramePacer::reset() { started_ = false; }

}  // namespace platform::desktop
