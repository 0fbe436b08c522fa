// The mixer's cost per logic step (800 stereo frames) beside a bare copy of as many samples:
// the music streaming from its Ogg Vorbis file, and the music under a full set of effects.
#include "engine/audio/Audio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {
using engine::Mixer;

constexpr std::size_t kStepSamples = 2 * std::size_t(Mixer::kFramesPerStep);

void BareCopyOfAStep(benchmark::State& state) {
    std::vector<std::int16_t> from(kStepSamples, 1234), to(kStepSamples);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kStepSamples * sizeof(std::int16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareCopyOfAStep);

// state.range(0) effects are kept sounding over the music, each restarted as it ends.
void MixerStep(benchmark::State& state) {
    engine::Audio audio(RIDDLE_SOURCE_ASSETS);
    audio.playMusic("music");
    audio.logicStep();
    const char* effects[] = {"door",      "solved",     "closing", "splash_land",
                             "page_left", "page_right", "button",  "wheel_back"};
    std::vector<std::int16_t> out(kStepSamples);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = int(audio.mixer().voiceCount()); i < state.range(0); ++i) audio.play(effects[i]);
        state.ResumeTiming();
        audio.mixer().render(out.data(), Mixer::kFramesPerStep);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixerStep)->Arg(0)->Arg(Mixer::kMaxVoices);

}  // namespace
