#include "bench/BenchStage.h"

#include "game/levelselect/LevelScene.h"

namespace {

// Building a level screen once every picture and font it uses is in the cache. The scene
// is freed at the end of each iteration, so the figure holds its teardown too. As in the
// game, a frame (here an empty one) passes between two builds: the scheduler forgets the
// ticks of freed nodes only when it runs, and without frames its list would grow for ever.
void BuildLevelScreen(benchmark::State& state) {
    bench::Stage stage;
    for (int n = 1; n <= game::kLevelCount; ++n) game::createLevelScene(stage.engine, n);  // warms the cache
    stage.frames(1);
    const int only = int(state.range(0));
    int n = 0;
    const long before = testsupport::allocationCount();
    for (auto _ : state) {
        n = only ? only : n % game::kLevelCount + 1;
        auto scene = game::createLevelScene(stage.engine, n);
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        stage.frames(1);
    }
    bench::reportAllocations(state, before);
}
// 0 builds every level in turn; the others are the widest rows and the gap.
BENCHMARK(BuildLevelScreen)->Arg(0)->Arg(1)->Arg(43)->Arg(49);

// Building the level select, with its 64 cells, once its pictures and fonts are cached.
void BuildLevelSelect(benchmark::State& state) {
    bench::Stage stage;
    stage.engine.store().setInteger("BestLevel", int(state.range(0)));
    game::LevelScene::createScene(stage.engine);  // warms the cache
    stage.frames(1);
    const long before = testsupport::allocationCount();
    for (auto _ : state) {
        auto scene = game::LevelScene::createScene(stage.engine);
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        stage.frames(1);
    }
    bench::reportAllocations(state, before);
}
// Best 1 makes 63 locked cells; best 65, 64 buttons with their number labels.
BENCHMARK(BuildLevelSelect)->Arg(1)->Arg(65);

}  // namespace
