#include "bench/BenchStage.h"

#include "engine/render/gles2/EglHeadlessContext.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/render/gles2/OffscreenTarget.h"
#include "engine/render/sdl/OffscreenCanvas.h"
#include "game/levelselect/LevelScene.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>
#include <functional>

// The GLES2 renderer against SDL's software one, side by side on the same screens in the
// game's own art, each drawn from the design art at 800 x 480 (argument 1) and from the
// twice-resolution art at 1600 x 960 (argument 2): CPU time of the calling thread per frame,
// and the GLES2 renderer's draw calls and texture binds per frame against the texture changes
// in draw order (the fewest draw calls a frame could have). The finished GLES2 frames wait for
// each frame's pixels, so their wall time holds the rasterising a driver does on other threads.
namespace {

enum class Screen { LevelOne, LevelOneSolved, LevelSelect };

constexpr engine::Size kDesign{800, 480};

// An engine over the shipped art set of `scale` showing `screen`, after the frames that settle it.
std::unique_ptr<engine::Engine> showScreen(Screen screen, int scale) {
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{.assetRoot = RIDDLE_SOURCE_ASSETS});
    engine->resources().setContentScale(scale);
    engine::Director& director = engine->director();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(director.animationInterval());
    };
    if (screen == Screen::LevelSelect) {
        director.runWithScene(game::LevelScene::createScene(*engine));
        frames(2);
        return engine;
    }
    director.runWithScene(game::createLevelScene(*engine, 1));
    frames(2);
    if (screen == Screen::LevelOneSolved) {
        const game::LevelSpec& record = *game::findLevel(1);
        for (std::size_t i = 0; i < record.wheelCount(); ++i)
            for (int t = (record.answer[i] - record.initialLetters[i] + 26) % 26; t > 0; --t) {
                const engine::Vec2 at{800 * record.wheelRowStart + 50 * float(record.wheelSlots[i]), 96};
                director.queueTouch(engine::TouchPhase::Began, 0, at);
                director.queueTouch(engine::TouchPhase::Ended, 0, at);
                frames(1);
            }
        frames(120);  // the door panels have opened
    }
    return engine;
}

void sdlFrames(benchmark::State& state, Screen screen) {
    const int scale = int(state.range(0));
    const auto engine = showScreen(screen, scale);
    engine::OffscreenCanvas target(kDesign, scale);
    engine->director().drawScene(target.canvas());  // uploads every picture once
    for (auto _ : state) {
        engine->director().drawScene(target.canvas());
        benchmark::DoNotOptimize(target.pixel(0, 0));  // makes the renderer finish the frame
    }
}

// `finish` waits for every frame's pixels; otherwise a frame is only sent off, as a swap would.
void gles2Frames(benchmark::State& state, Screen screen, bool finish = false) {
    const int scale = int(state.range(0));
    std::string error;
    const auto context = engine::gles2::EglHeadlessContext::make(error);
    const auto target = context ? engine::gles2::OffscreenTarget::make(int(kDesign.width) * scale,
                                                                       int(kDesign.height) * scale)
                                : nullptr;
    if (!target) {
        state.SkipWithError(("no GLES2 context: " + error).c_str());
        return;
    }
    const auto engine = showScreen(screen, scale);
    engine::gles2::Gles2Canvas canvas(kDesign);
    canvas.setViewport(target->width(), target->height());
    target->bind();
    engine->director().drawScene(canvas);  // uploads every picture once
    glFinish();
    for (auto _ : state) {
        engine->director().drawScene(canvas);
        if (finish) glFinish();
        else glFlush();
    }
    glFinish();
    const engine::gles2::FrameStats& stats = canvas.lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["textureBinds"] = stats.textureBinds;
    state.counters["textureChanges"] = stats.textureChanges;
    state.counters["quads"] = stats.quads;
}

// The 2x frame against the 1x frame of one screen, taken in turns within every iteration so
// that a busy machine slows both alike: counters "1x" and "2x" (microseconds a frame) and
// "ratio", their quotient, which is what 4x the pixels should cost at most about 4x of. Each
// timed frame follows an untimed one of its scale, so it finds the caches as a window drawing
// only that scale would, not emptied by the other scale's frame.
struct ScaleCost {
    double seconds[2] = {0, 0};
    void report(benchmark::State& state) const {
        const double frames = double(state.iterations());
        state.counters["1x"] = 1e6 * seconds[0] / frames;
        state.counters["2x"] = 1e6 * seconds[1] / frames;
        state.counters["ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
    }
};

// The calling thread's CPU time: SDL's software renderer draws on it alone.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sdlScaleCost(benchmark::State& state, Screen screen) {
    std::unique_ptr<engine::Engine> engines[2] = {showScreen(screen, 1), showScreen(screen, 2)};
    engine::OffscreenCanvas targets[2] = {engine::OffscreenCanvas(kDesign, 1),
                                          engine::OffscreenCanvas(kDesign, 2)};
    for (int i = 0; i < 2; ++i) engines[i]->director().drawScene(targets[i].canvas());
    ScaleCost cost;
    const auto frame = [&](int i) {
        engines[i]->director().drawScene(targets[i].canvas());
        benchmark::DoNotOptimize(targets[i].pixel(0, 0));
    };
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            frame(i);
            const double start = threadSeconds();
            frame(i);
            cost.seconds[i] += threadSeconds() - start;
        }
    cost.report(state);
}

// Each frame waits for its pixels: the rasterising llvmpipe does on its own threads is the
// cost, so this is wall time.
void gles2ScaleCost(benchmark::State& state, Screen screen) {
    std::string error;
    const auto context = engine::gles2::EglHeadlessContext::make(error);
    std::unique_ptr<engine::gles2::OffscreenTarget> targets[2];
    for (int i = 0; context && i < 2; ++i)
        targets[i] =
            engine::gles2::OffscreenTarget::make(int(kDesign.width) * (i + 1), int(kDesign.height) * (i + 1));
    if (!targets[0] || !targets[1]) {
        state.SkipWithError(("no GLES2 context: " + error).c_str());
        return;
    }
    std::unique_ptr<engine::Engine> engines[2] = {showScreen(screen, 1), showScreen(screen, 2)};
    engine::gles2::Gles2Canvas canvases[2] = {engine::gles2::Gles2Canvas(kDesign),
                                              engine::gles2::Gles2Canvas(kDesign)};
    const auto frame = [&](int i) {
        targets[i]->bind();
        canvases[i].setViewport(targets[i]->width(), targets[i]->height());
        engines[i]->director().drawScene(canvases[i]);
        glFinish();
    };
    frame(0);  // uploads every picture once
    frame(1);
    ScaleCost cost;
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            frame(i);
            const double start = wallSeconds();
            frame(i);
            cost.seconds[i] += wallSeconds() - start;
        }
    cost.report(state);
}

void SdlLevelOneScaleCost(benchmark::State& s) { sdlScaleCost(s, Screen::LevelOne); }
void Gles2LevelOneScaleCost(benchmark::State& s) { gles2ScaleCost(s, Screen::LevelOne); }
BENCHMARK(SdlLevelOneScaleCost)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOneScaleCost)->UseRealTime()->Unit(benchmark::kMicrosecond);

void SdlLevelOne(benchmark::State& s) { sdlFrames(s, Screen::LevelOne); }
void Gles2LevelOne(benchmark::State& s) { gles2Frames(s, Screen::LevelOne); }
void SdlLevelOneSolved(benchmark::State& s) { sdlFrames(s, Screen::LevelOneSolved); }
void Gles2LevelOneSolved(benchmark::State& s) { gles2Frames(s, Screen::LevelOneSolved); }
void SdlLevelSelect(benchmark::State& s) { sdlFrames(s, Screen::LevelSelect); }
void Gles2LevelSelect(benchmark::State& s) { gles2Frames(s, Screen::LevelSelect); }

void Gles2LevelOneFinished(benchmark::State& s) { gles2Frames(s, Screen::LevelOne, true); }
void Gles2LevelSelectFinished(benchmark::State& s) { gles2Frames(s, Screen::LevelSelect, true); }

BENCHMARK(SdlLevelOne)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOne)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlLevelOneSolved)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOneSolved)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlLevelSelect)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelSelect)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOneFinished)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelSelectFinished)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
