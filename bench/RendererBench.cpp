#include "bench/BenchStage.h"

#include "engine/OffscreenCanvas.h"
#include "engine/gles2/EglHeadlessContext.h"
#include "engine/gles2/Gles2Canvas.h"
#include "engine/gles2/OffscreenTarget.h"
#include "game/levelselect/LevelScene.h"

#include <GLES2/gl2.h>

#include <functional>

// The GLES2 renderer against SDL's software one, side by side on the same screens in the
// game's own art: CPU time of the calling thread per frame, and the GLES2 renderer's draw
// calls and texture binds per frame against the texture changes in draw order (the fewest
// draw calls a frame could have).
namespace {

enum class Screen { LevelOne, LevelOneSolved, LevelSelect };

// An engine over the shipped art showing `screen`, after the frames that settle it.
std::unique_ptr<engine::Engine> showScreen(Screen screen) {
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{.assetRoot = RIDDLE_SOURCE_ASSETS});
    engine::Director& director = engine->director();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(bench::kFrameSec);
    };
    if (screen == Screen::LevelSelect) {
        director.runWithScene(riddle::LevelScene::createScene());
        frames(2);
        return engine;
    }
    director.runWithScene(riddle::createLevelScene(1));
    frames(2);
    if (screen == Screen::LevelOneSolved) {
        const content::LevelRecord& record = *content::findLevel(1);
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
    const auto engine = showScreen(screen);
    engine::OffscreenCanvas target({800, 480});
    engine->director().drawScene(target.canvas());  // uploads every picture once
    for (auto _ : state) {
        engine->director().drawScene(target.canvas());
        benchmark::DoNotOptimize(target.pixel(0, 0));  // makes the renderer finish the frame
    }
}

void gles2Frames(benchmark::State& state, Screen screen) {
    std::string error;
    const auto context = engine::gles2::EglHeadlessContext::make(error);
    const auto target = context ? engine::gles2::OffscreenTarget::make(800, 480) : nullptr;
    if (!target) {
        state.SkipWithError(("no GLES2 context: " + error).c_str());
        return;
    }
    const auto engine = showScreen(screen);
    engine::gles2::Gles2Canvas canvas({800, 480});
    target->bind();
    engine->director().drawScene(canvas);  // uploads every picture once
    glFinish();
    for (auto _ : state) {
        engine->director().drawScene(canvas);
        glFlush();  // sends the frame off, as a swap would; the GPU's work is not waited for
    }
    glFinish();
    const engine::gles2::FrameStats& stats = canvas.lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["textureBinds"] = stats.textureBinds;
    state.counters["textureChanges"] = stats.textureChanges;
    state.counters["quads"] = stats.quads;
}

void SdlLevelOne(benchmark::State& s) { sdlFrames(s, Screen::LevelOne); }
void Gles2LevelOne(benchmark::State& s) { gles2Frames(s, Screen::LevelOne); }
void SdlLevelOneSolved(benchmark::State& s) { sdlFrames(s, Screen::LevelOneSolved); }
void Gles2LevelOneSolved(benchmark::State& s) { gles2Frames(s, Screen::LevelOneSolved); }
void SdlLevelSelect(benchmark::State& s) { sdlFrames(s, Screen::LevelSelect); }
void Gles2LevelSelect(benchmark::State& s) { gles2Frames(s, Screen::LevelSelect); }

BENCHMARK(SdlLevelOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlLevelOneSolved)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelOneSolved)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlLevelSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gles2LevelSelect)->Unit(benchmark::kMicrosecond);

}  // namespace
