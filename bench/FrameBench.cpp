#include "bench/BenchStage.h"

namespace {

// One frame of a solved level: every frame starts a move on each door panel, and each move
// runs for a second, so about 120 moves run at once. Drawing is not part of the frame.
void SolvedLevelFrame(benchmark::State& state) {
    bench::Stage stage;
    game::LevelLayer* layer = stage.playLevel(int(state.range(0)), true);
    if (!layer->isSolved()) {
        state.SkipWithError("the level did not solve");
        return;
    }
    stage.frames(180);  // past the first second: the steady load
    const std::size_t moves = stage.engine.actions().size();
    const long before = testsupport::allocationCount();
    for (auto _ : state) stage.engine.director().mainLoop(stage.engine.director().animationInterval());
    bench::reportAllocations(state, before);
    state.counters["moves"] = double(moves);
}
BENCHMARK(SolvedLevelFrame)->Arg(1)->Arg(43)->Arg(49);

// One frame of a level still being played: its tick compares the wheels with the answers.
// It should allocate nothing.
void UnsolvedLevelFrame(benchmark::State& state) {
    bench::Stage stage;
    stage.playLevel(int(state.range(0)), false);
    stage.frames(2);
    const long before = testsupport::allocationCount();
    for (auto _ : state) stage.engine.director().mainLoop(stage.engine.director().animationInterval());
    bench::reportAllocations(state, before);
}
BENCHMARK(UnsolvedLevelFrame)->Arg(8)->Arg(49);

}  // namespace
