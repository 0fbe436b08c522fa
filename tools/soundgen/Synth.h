#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

// A fixed-seed generator: the same seed draws the same noise and the same melody on every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    double noise() { return (next() >> 8) / 8388608.0 - 1.0; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

// Stereo float samples at kRate, each channel nominally within [-1, 1].
struct Clip {
    std::vector<float> left, right;
    explicit Clip(double seconds = 0) : left(frames(seconds)), right(frames(seconds)) {}
    static std::size_t frames(double seconds) {
        return static_cast<std::size_t>(std::lround(seconds * kRate));
    }
    std::size_t size() const { return left.size(); }
    // Adds `value` at frame `i`, panned by `pan` (-1 left, 0 centre, +1 right) at equal power.
    void add(std::size_t i, double value, double pan = 0) {
        const double angle = (pan + 1) * kPi / 4;
        left[i] += static_cast<float>(value * std::cos(angle) * std::sqrt(2.0));
        right[i] += static_cast<float>(value * std::sin(angle) * std::sqrt(2.0));
    }
    float peak() const;
    // Scales both channels so that the larger peak is `target`.
    void normalise(double target);
};

// RBJ biquad, the one filter every effect shapes its noise with.
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.707);
    static Biquad highPass(double hz, double q = 0.707);
    static Biquad bandPass(double hz, double q);
    double run(double x);
    // Takes `other`'s response and keeps this filter's state, for a sweep without clicks.
    void retune(const Biquad& other);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A note's loudness over time: a linear attack, then an exponential decay with `decaySec`
// the time to fall by 1/e, reaching exactly zero through a short release at `lengthSec`.
double pluckEnvelope(double t, double attackSec, double decaySec, double lengthSec);
// A slow swell for pads: a raised-cosine rise over `attackSec` and fall over `releaseSec`.
double swellEnvelope(double t, double attackSec, double releaseSec, double lengthSec);

// The frequency of MIDI note `note` (69 is A4 at 440 Hz).
double noteHz(int note);

}  // namespace soundgen
