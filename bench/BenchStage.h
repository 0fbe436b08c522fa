#pragma once

#include "engine/host/Engine.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"
#include "game/levels/Levels.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/FixtureAssets.h"

#include <benchmark/benchmark.h>

namespace bench {

// Turns the wheels of the running level `record` to its answer, one tap a frame.
inline void solveLevel(engine::Director& director, const game::LevelSpec& record) {
    for (std::size_t i = 0; i < record.wheelCount(); ++i) {
        const engine::Vec2 wheel{800 * record.wheelRowStart + 50 * float(record.wheelSlots[i]), 96};
        for (int t = (record.answer[i] - record.initialLetters[i] + 26) % 26; t > 0; --t) {
            director.queueTouch(engine::TouchPhase::Began, 0, wheel);
            director.queueTouch(engine::TouchPhase::Ended, 0, wheel);
            director.mainLoop(director.animationInterval());
        }
    }
}

// An engine over the fixture pictures, with its store in memory and no Java side.
struct Stage {
    testsupport::FixtureAssets assets;
    engine::Engine engine{{.assetRoot = assets.root()}};

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.director().mainLoop(engine.director().animationInterval());
    }
    void tap(engine::Vec2 p) {
        engine.director().queueTouch(engine::TouchPhase::Began, 0, p);
        engine.director().queueTouch(engine::TouchPhase::Ended, 0, p);
        frames(1);
    }
    // Runs level `number` and, when asked, turns its wheels to the answer.
    game::LevelLayer* playLevel(int number, bool solve) {
        const game::LevelSpec& record = *game::findLevel(number);
        engine.director().runWithScene(game::createLevelScene(engine, number));
        if (solve) solveLevel(engine.director(), record);
        return static_cast<game::LevelLayer*>(engine.director().runningScene()->children().front().get());
    }
};

// Reports the allocations made since `before`, per iteration.
inline void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(double(testsupport::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
}

}  // namespace bench
