#include "engine/image/Image.h"
#include "engine/storage/FileBytes.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/TrueTypeTables.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<unsigned char> shippedFont() {
    return *engine::readFileBytes(RIDDLE_SOURCE_ASSETS "/arial.ttf", 1u << 26, nullptr);
}

// The check of every table the rasteriser reads, over the shipped font: what the start pays
// once for the font, beside reading its file and drawing one label with it.
void CheckShippedFont(benchmark::State& state) {
    const auto bytes = shippedFont();
    for (auto _ : state) benchmark::DoNotOptimize(engine::checkTrueTypeTables(bytes));
}
BENCHMARK(CheckShippedFont)->Unit(benchmark::kMicrosecond);

void ReadShippedFont(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(shippedFont());
}
BENCHMARK(ReadShippedFont)->Unit(benchmark::kMicrosecond);

void DrawOneLabel(benchmark::State& state) {
    const auto font = engine::TrueTypeFont::fromBytes(shippedFont(), 24);
    for (auto _ : state) benchmark::DoNotOptimize(font->render("Level 12 of 64"));
}
BENCHMARK(DrawOneLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
