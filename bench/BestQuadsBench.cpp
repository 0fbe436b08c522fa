#include "bench/BenchStage.h"
#include "bench/BestSdlQuads.h"

#include "engine/render/DrawList.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "game/levelselect/LevelScene.h"

namespace {

constexpr engine::Size kDesign{800, 480};

// The game in its own art on one of the two screens measured against SDL's floor: level 1
// solved with its panels gone, or the level select.
struct Screen {
    engine::Engine engine{{.assetRoot = RIDDLE_SOURCE_ASSETS}};

    explicit Screen(bool levelOneSolved) {
        engine::Director& director = engine.director();
        if (!levelOneSolved) {
            director.runWithScene(game::LevelScene::createScene(engine));
        } else {
            director.runWithScene(game::createLevelScene(engine, 1));
            bench::solveLevel(director, *game::findLevel(1));
        }
        for (int i = 0; i < 180; ++i) director.mainLoop(director.animationInterval());
    }
};

// One headless --draw frame of the screen, as the game draws it.
void GameFrame(benchmark::State& state) {
    Screen screen(state.range(0) == 1);
    engine::OffscreenCanvas target(kDesign);
    for (int i = 0; i < 3; ++i)
        screen.engine.director().drawScene(target.canvas());  // uploads and scaled copies
    for (auto _ : state) {
        screen.engine.director().drawScene(target.canvas());
        benchmark::DoNotOptimize(target.pixel(0, 0));
    }
}

// The same quads drawn the best way SDL's software renderer allows.
void BestSdlFrame(benchmark::State& state) {
    Screen screen(state.range(0) == 1);
    engine::DrawList frame(kDesign);
    screen.engine.director().drawScene(frame);
    bench::BestSdlQuads best(kDesign);
    frame.replay(best);
    state.counters["quads"] = double(best.quadCount());
    for (auto _ : state) {
        best.draw();
        benchmark::DoNotOptimize(best.firstPixel());
    }
}

// Argument 1: level 1 solved; 0: the level select.
BENCHMARK(GameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BestSdlFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
