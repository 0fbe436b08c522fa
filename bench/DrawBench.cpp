#include "bench/BenchStage.h"

#include "engine/render/sdl/OffscreenCanvas.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/MainMenuScene.h"

#include <functional>

namespace {

// Drawing one frame of a screen in the game's own art with SDL's software renderer, the
// path of a window on a machine without a GPU and of headless screenshots.
void drawFrames(benchmark::State& state,
                const std::function<std::unique_ptr<engine::Scene>(engine::Engine&)>& make) {
    engine::Engine engine{{.assetRoot = RIDDLE_SOURCE_ASSETS}};
    engine.director().runWithScene(make(engine));
    engine.director().mainLoop(engine.director().animationInterval());
    engine::OffscreenCanvas target({800, 480});
    engine.director().drawScene(target.canvas());  // uploads every picture once
    for (auto _ : state) {
        engine.director().drawScene(target.canvas());
        benchmark::DoNotOptimize(target.pixel(0, 0));  // makes the renderer finish the frame
    }
}

void DrawLevelFrame(benchmark::State& state) {
    drawFrames(state,
               [&](engine::Engine& engine) { return game::createLevelScene(engine, int(state.range(0))); });
}
// One level of each art set, and the ten wheels of level 49.
BENCHMARK(DrawLevelFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(49)->Unit(benchmark::kMicrosecond);

void DrawLevelSelectFrame(benchmark::State& state) { drawFrames(state, game::LevelScene::createScene); }
BENCHMARK(DrawLevelSelectFrame)->Unit(benchmark::kMicrosecond);

void DrawMainMenuFrame(benchmark::State& state) { drawFrames(state, game::MainMenuScene::createScene); }
BENCHMARK(DrawMainMenuFrame)->Unit(benchmark::kMicrosecond);

// A frame a quarter into the fade from the main menu to the level select: the menu, darkened.
void DrawFadeFrame(benchmark::State& state) {
    engine::Engine engine{{.assetRoot = RIDDLE_SOURCE_ASSETS}};
    engine.director().runWithScene(game::MainMenuScene::createScene(engine));
    engine.director().replaceScene(game::LevelScene::createScene(engine), 1.0f);
    for (int i = 0; i < 15; ++i) engine.director().mainLoop(engine.director().animationInterval());
    engine::OffscreenCanvas target({800, 480});
    engine.director().drawScene(target.canvas());
    for (auto _ : state) {
        engine.director().drawScene(target.canvas());
        benchmark::DoNotOptimize(target.pixel(0, 0));
    }
}
BENCHMARK(DrawFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
