/*
 * Supplies the levelling, filters, envelopes and pitch that sounds are mixed from. A Biquad
 * factory computes coefficients, then run takes one sample at a time, in order, because each
 * output depends on the two before it. The envelopes and noteHz keep no state, so a voice can call
 * them for any time.
 */
#include "Synth.h"

#include <algorithm>

namespace soundgen {

float Clip::peak() const {
    float p = 0;
    for (std::size_t i = 0; i < size(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
    return p;
}

void Clip::normalise(double target) {
    const float p = peak();
    // A silent or empty clip has peak 0 and stays as it is, avoiding a division by zero.
    if (p <= 0) return;
    // One gain for both channels keeps the panning: peak 0.8 with target 0.32 gives 0.4.
    const auto gain = static_cast<float>(target / p);
    for (std::size_t i = 0; i < size(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

namespace {
struct Coefficients {
    double w, cosw, alpha;
};
Coefficients coefficients(double hz, double q) {
    const double w = 2 * kPi * hz / kRate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

Biquad Biquad::lowPass(double hz, double q) {
    const auto c = coefficients(hz, q);
    // Dividing every coefficient by a0 here saves run from doing it. At 12000 Hz cosw is 0, so q
    // 0.707 gives a0 1.707 and b0 0.293.
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.b0_ = (1 - c.cosw) / 2 / a0;
    f.b1_ = (1 - c.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c.cosw / a0;
    f.a2_ = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double hz, double q) {
    const auto c = coefficients(hz, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.b0_ = (1 + c.cosw) / 2 / a0;
    f.b1_ = -(1 + c.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c.cosw / a0;
    f.a2_ = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double hz, double q) {
    const auto c = coefficients(hz, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.b0_ = c.alpha / a0;
    f.b1_ = 0;
    f.b2_ = -c.alpha / a0;
    f.a1_ = -2 * c.cosw / a0;
    f.a2_ = (1 - c.alpha) / a0;
    return f;
}

double Biquad::run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or x1_ would be overwritten before x2_ received it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

double pluckEnvelope(double t, double attackSec, double decaySec, double lengthSec) {
    if (t < 0 || t >= lengthSec) return 0;
    const double attack = t < attackSec ? t / attackSec : 1.0;
    const double decay = t < attackSec ? 1.0 : std::exp(-(t - attackSec) / decaySec);
    // The last 5 ms fade to zero, so a note never ends on a step.
    const double releaseSec = 0.005;
    // With a length of 1.9 s, t = 1.8975 gives 0.5.
    const double release = t > lengthSec - releaseSec ? (lengthSec - t) / releaseSec : 1.0;
    return attack * decay * release;
}

double swellEnvelope(double t, double attackSec, double releaseSec, double lengthSec) {
    if (t < 0 || t >= lengthSec) return 0;
    // With 1.2, 1.6 and 5.0 the level is 0.5 at 0.6 s, 1 from 1.2 to 3.4 s, and 0.5 again at 4.2
    // s.
    if (t < attackSec) return 0.5 - 0.5 * std::cos(kPi * t / attackSec);
    if (t > lengthSec - releaseSec) return 0.5 - 0.5 * std::cos(kPi * (lengthSec - t) / releaseSec);
    return 1.0;
}

// Twelve notes down halves the pitch, so 57 gives 220 Hz; dividing by 12.0 keeps the fraction for
// notes between octaves.
double noteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace soundgen
