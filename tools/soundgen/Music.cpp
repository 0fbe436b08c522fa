#include "Music.h"

namespace soundgen {
namespace {

constexpr double kBeatSec = 1.0;  // 60 beats a minute, four to a bar, eight bars
constexpr int kBars = 8;
static_assert(kBars * 4 * kBeatSec == kMusicLoopSec);

// Each bar's chord as MIDI notes, root first: Am F C G Am F Dm E.
constexpr int kChords[kBars][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                                   {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};

// Adds a note to `loop`, wrapping what runs past the end round to its start.
template <class Voice>
void addWrapped(Clip& loop, double startSec, double lengthSec, double pan, Voice voice) {
    const std::size_t n = loop.size();
    const auto first = Clip::frames(startSec);
    const auto count = Clip::frames(lengthSec);
    for (std::size_t k = 0; k < count; ++k) loop.add((first + k) % n, voice(double(k) / kRate), pan);
}

void addPads(Clip& loop) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * 4 * kBeatSec;
        for (int v = 0; v < 3; ++v) {
            const double hz = noteHz(kChords[bar][v]);
            const double detune = 1.003;
            addWrapped(loop, start, 5.0, (v - 1) * 0.5, [hz, detune](double t) {
                const double tone = std::sin(2 * kPi * hz * t) + 0.5 * std::sin(2 * kPi * hz * detune * t) +
                                    0.12 * std::sin(4 * kPi * hz * t);
                return 0.05 * tone * swellEnvelope(t, 1.2, 1.6, 5.0);
            });
        }
    }
}

void addBass(Clip& loop) {
    for (int bar = 0; bar < kBars; ++bar)
        for (int beat : {0, 2}) {
            const double hz = noteHz(kChords[bar][0] - 12);
            addWrapped(loop, (bar * 4 + beat) * kBeatSec, 1.9, 0, [hz](double t) {
                return 0.14 * std::sin(2 * kPi * hz * t) * pluckEnvelope(t, 0.03, 0.7, 1.9);
            });
        }
}

// A soft plucked arpeggio on the eighths, its notes drawn from the bar's chord by `rng`.
void addArpeggio(Clip& loop, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (rng.below(5) == 0) continue;  // a rest now and then keeps it breathing
            const int note = kChords[bar][rng.below(3)] + 12 * (1 + rng.below(2));
            const double hz = noteHz(note);
            const double pan = (eighth % 2 == 0 ? -0.4 : 0.4);
            addWrapped(loop, (bar * 4 + eighth * 0.5) * kBeatSec, 1.4, pan, [hz](double t) {
                const double tone = std::sin(2 * kPi * hz * t) + 0.25 * std::sin(4 * kPi * hz * t);
                return 0.07 * tone * pluckEnvelope(t, 0.004, 0.35, 1.4);
            });
        }
}

}  // namespace

Clip makeMusic(std::uint32_t seed) {
    Rng rng(seed);
    Clip loop(kMusicLoopSec);
    addPads(loop);
    addBass(loop);
    addArpeggio(loop, rng);
    // Quieter than the effects, so a click or a chime always stands out over it.
    loop.normalise(0.32);
    return loop;
}

}  // namespace soundgen
