#include "bench/BenchStage.h"

#include "engine/render/sdl/OffscreenCanvas.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/MainMenuScene.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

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

// The fade from the level select into level 1, as the window runs it: the tap's frame builds
// the level, and every frame after is a logic step and a drawing, at the art set of the
// argument (scale 2 on a target of twice the size). The slowest frame is what a player sees
// stutter; the screen's pictures are decoded and uploaded on the first frame that shows the
// level, halfway through, when the fade is at its darkest (the tap's frame only builds it).
void FadeIntoLevelFrames(benchmark::State& state) {
    const int scale = int(state.range(0));
    std::vector<double> slowest, medians;
    for (auto _ : state) {
        engine::Engine engine{{.assetRoot = RIDDLE_SOURCE_ASSETS}};
        engine.resources().setContentScale(scale);
        engine::OffscreenCanvas target({800, 480}, scale);
        engine::Director& director = engine.director();
        director.runWithScene(game::LevelScene::createScene(engine));
        director.mainLoop(director.animationInterval());
        director.drawScene(target.canvas());
        std::vector<double> frameMs;
        for (int frame = 0; frame < 70; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (frame == 0) director.replaceScene(game::createLevelScene(engine, 1), 1.0f);
            director.mainLoop(director.animationInterval());
            director.drawScene(target.canvas());
            benchmark::DoNotOptimize(target.pixel(0, 0));
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frameMs.begin(), frameMs.end());
        slowest.push_back(frameMs.back());
        medians.push_back(frameMs[frameMs.size() / 2]);
    }
    std::sort(slowest.begin(), slowest.end());
    std::sort(medians.begin(), medians.end());
    state.counters["slowest_ms"] = slowest[slowest.size() / 2];
    state.counters["median_ms"] = medians[medians.size() / 2];
}
BENCHMARK(FadeIntoLevelFrames)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);
