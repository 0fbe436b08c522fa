#include "Effects.h"

namespace soundgen {
namespace {

// Effects peak here, well under full scale, so several of them over the music do not clip.
constexpr double kEffectPeak = 0.55;

// A wooden tick: a short resonant knock over a burst of band-passed noise.
Clip wheelTick(Rng& rng, double toneHz) {
    Clip c(0.07);
    Biquad body = Biquad::bandPass(toneHz * 1.6, 4);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / kRate;
        const double knock = std::sin(2 * kPi * toneHz * t) * pluckEnvelope(t, 0.0008, 0.012, 0.07);
        const double grit = body.run(rng.noise()) * pluckEnvelope(t, 0.0004, 0.006, 0.07);
        c.add(i, 0.7 * knock + 1.4 * grit);
    }
    c.normalise(kEffectPeak);
    return c;
}

// A bell with slightly inharmonic partials, as a small glass chime rings.
double bell(double hz, double t, double lengthSec) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.22}, {8.93, 0.08}};
    double v = 0;
    for (const auto& p : kPartials)
        v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * pluckEnvelope(t, 0.002, 0.55 / p[0], lengthSec);
    return v;
}

// Riddle solved: three rising bell notes of a major chord, then the chord rings out.
Clip solvedChime() {
    Clip c(1.8);
    const int notes[] = {84, 88, 91};  // C6, E6, G6
    for (int n = 0; n < 3; ++n) {
        const double start = 0.09 * n;
        const double pan = (n - 1) * 0.35;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const double t = double(i) / kRate - start;
            if (t >= 0) c.add(i, bell(noteHz(notes[n]), t, 1.8 - start), pan);
        }
    }
    c.normalise(kEffectPeak);
    return c;
}

// The door panels sliding apart for a second: a low stone rumble under a soft scrape.
Clip doorSlide(Rng& rng) {
    Clip c(1.15);
    Biquad rumble = Biquad::lowPass(140, 0.9);
    Biquad scrape = Biquad::bandPass(900, 1.2);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = swellEnvelope(t, 0.12, 0.25, 1.15);
        const double wobble = 0.8 + 0.2 * std::sin(2 * kPi * 7 * t);
        const double low = rumble.run(rng.noise()) * 6 + 0.25 * std::sin(2 * kPi * 55 * t);
        const double high = scrape.run(rng.noise()) * 0.6 * wobble;
        c.add(i, env * (low + high));
    }
    c.normalise(kEffectPeak * 0.85);
    return c;
}

// A button press: a soft falling blip.
Clip buttonPress() {
    Clip c(0.11);
    double phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / kRate;
        const double hz = 620 + 480 * std::exp(-t / 0.02);
        phase += 2 * kPi * hz / kRate;
        c.add(i, (std::sin(phase) + 0.2 * std::sin(2 * phase)) * pluckEnvelope(t, 0.002, 0.03, 0.11));
    }
    c.normalise(kEffectPeak * 0.9);
    return c;
}

// A level-select page sliding: a breath of noise whose colour sweeps up then down, crossing
// from one side to the other as the page moves.
Clip pageSlide(Rng& rng, int direction) {
    const double lengthSec = 0.55;
    Clip c(lengthSec);
    Biquad band = Biquad::bandPass(500, 0.8);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / kRate;
        const double u = t / lengthSec;
        // Retuned every 64 samples (1.3 ms): smooth to the ear, and the filter keeps its state.
        if (i % 64 == 0) band.retune(Biquad::bandPass(500 + 2200 * std::sin(kPi * u), 0.8));
        const double env = swellEnvelope(t, 0.16, 0.3, lengthSec);
        c.add(i, band.run(rng.noise()) * env, direction * (0.6 - 1.2 * u));
    }
    c.normalise(kEffectPeak * 0.7);
    return c;
}

// The splash letters landing: a soft thump and a bright sparkle above it.
Clip splashLand(Rng& rng) {
    // Long enough for the sparkle to ring down to nothing rather than stop.
    const double kLengthSec = 1.8;
    Clip c(kLengthSec);
    Biquad thumpBody = Biquad::lowPass(220, 1.2);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / kRate;
        const double thump = std::sin(2 * kPi * (70 + 60 * std::exp(-t / 0.03)) * t) *
                             pluckEnvelope(t, 0.002, 0.07, kLengthSec);
        const double dust = thumpBody.run(rng.noise()) * pluckEnvelope(t, 0.001, 0.04, kLengthSec) * 3;
        double sparkle = 0;
        const int notes[] = {96, 100, 103, 108};
        for (int n = 0; n < 4; ++n)
            sparkle += bell(noteHz(notes[n]), t - 0.03 * n, kLengthSec - 0.03 * n) * 0.22;
        c.add(i, thump + dust, 0);
        c.add(i, sparkle * 0.5, -0.4);
        c.add(i, sparkle * 0.5, 0.4);
    }
    c.normalise(kEffectPeak);
    return c;
}

// The closing screen after the last level: a slow, warm rising arpeggio resolving on a chord.
Clip closingTheme() {
    const double lengthSec = 3.2;
    Clip c(lengthSec);
    const int notes[] = {60, 64, 67, 72, 76, 79};
    for (int n = 0; n < 6; ++n) {
        const double start = 0.22 * n;
        const double hz = noteHz(notes[n]);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const double t = double(i) / kRate - start;
            if (t < 0) continue;
            const double env = pluckEnvelope(t, 0.01, 1.1, lengthSec - start);
            const double v = (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t)) * env;
            c.add(i, v, -0.5 + 0.2 * n);
        }
    }
    c.normalise(kEffectPeak);
    return c;
}

NamedClip mono(std::string name, Clip clip) { return {std::move(name), std::move(clip), 1}; }
NamedClip stereo(std::string name, Clip clip) { return {std::move(name), std::move(clip), 2}; }

}  // namespace

std::vector<NamedClip> makeEffects(std::uint32_t seed) {
    Rng rng(seed);
    std::vector<NamedClip> out;
    out.push_back(mono("wheel_forward", wheelTick(rng, 1250)));
    out.push_back(mono("wheel_back", wheelTick(rng, 930)));
    out.push_back(stereo("solved", solvedChime()));
    out.push_back(mono("door", doorSlide(rng)));
    out.push_back(mono("button", buttonPress()));
    out.push_back(stereo("page_left", pageSlide(rng, -1)));
    out.push_back(stereo("page_right", pageSlide(rng, 1)));
    out.push_back(stereo("splash_land", splashLand(rng)));
    out.push_back(stereo("closing", closingTheme()));
    return out;
}

}  // namespace soundgen
