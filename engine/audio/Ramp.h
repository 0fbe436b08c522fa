#pragma once

#include <cstdint>

namespace engine {

// A gain that moves to its target in equal steps, one a frame: how the mixer fades instead
// of cutting. Gains are in 1/65536ths, so the mix is integer arithmetic alone and the same
// on every host.
class Ramp {
public:
    static constexpr std::int32_t kUnity = 1 << 16;

    explicit Ramp(std::int32_t gain = kUnity) : gain_(gain), target_(gain) {}
    // Reaches `target` in `frames` frames (at once when frames is 0 or less).
    void fadeTo(std::int32_t target, int frames) {
        target_ = target;
        const std::int32_t distance = target > gain_ ? target - gain_ : gain_ - target;
        step_ = frames > 0 ? (distance + frames - 1) / frames : distance;
        if (step_ == 0) gain_ = target_;
    }
    // The gain for this frame, then one step on.
    std::int32_t next() {
        const std::int32_t now = gain_;
        if (gain_ < target_) gain_ = gain_ + step_ < target_ ? gain_ + step_ : target_;
        else if (gain_ > target_) gain_ = gain_ - step_ > target_ ? gain_ - step_ : target_;
        return now;
    }
    std::int32_t gain() const { return gain_; }
    std::int32_t target() const { return target_; }
    bool isSilent() const { return gain_ == 0 && target_ == 0; }

private:
    std::int32_t gain_;
    std::int32_t target_;
    std::int32_t step_ = 0;
};

}  // namespace engine
