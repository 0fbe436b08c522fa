#pragma once

#include <cstdint>

namespace artgen {

// A tiny fixed-seed generator: scattered stars and confetti must land in the same place on every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}

    std::uint32_t next() {
        // xorshift32: small, fast and identical on every platform.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() >> 8) / 16777216.0; }

    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

}  // namespace artgen
