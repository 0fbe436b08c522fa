#pragma once

// A fixture for tests of the game's screens: a fresh engine over the fixture assets, a
// store in a throw-away data directory, a Java side that records what the game asks of
// it (and can lack methods), and one log of everything the game did, frame by frame.

#include "engine/host/Engine.h"
#include "engine/host/EngineObserver.h"
#include "engine/host/JavaStaticCalls.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/content/LevelCatalogue.h"
#include "game/screens/GameScene.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline constexpr float kFrameSec = 1.0f / 60;
inline constexpr float kDesignW = 800;
inline constexpr float kDesignH = 480;

// What the game did, in order; `frame` is the number of frames run when it happened.
struct GameEvent {
    enum class Kind { Lookup, Call, DeleteRef, Transition, SceneRunning, StoreSet, Flush };
    Kind kind;
    long frame;
    std::string name;  // "Class.method", the screen, or the store key
    float duration = 0;
    int value = 0;
};

// The host's Java side as the game sees it: static methods of classes in the host package,
// each lookup, call and reference deletion written to the shared log.
class FakeJava final : public engine::JavaStaticCalls {
public:
    FakeJava(std::vector<GameEvent>& log, const long& frame) : log_(log), frame_(frame) {}

    // "Class.method" names (simple class names) the lookup does not find.
    std::set<std::string> missing;
    // Every lookup as it was asked: class path, method and signature.
    struct Lookup {
        std::string classPath, method, signature;
    };
    std::vector<Lookup> lookups;
    int liveClassRefs = 0;

    bool getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                             std::string_view method, std::string_view signature) override {
        lookups.push_back({std::string(classPath), std::string(method), std::string(signature)});
        const std::string name = simpleName(classPath) + "." + std::string(method);
        log_.push_back({GameEvent::Kind::Lookup, frame_, name});
        if (missing.count(name)) return false;
        names_.push_back(name);
        out.env = this;
        out.classRef = &names_.back();
        out.methodId = &names_.back();
        ++liveClassRefs;
        return true;
    }
    void callStaticVoidMethod(const engine::StaticMethodInfo& info) override {
        log_.push_back({GameEvent::Kind::Call, frame_, *static_cast<const std::string*>(info.methodId)});
    }
    void deleteLocalRef(const engine::StaticMethodInfo& info) override {
        --liveClassRefs;
        log_.push_back({GameEvent::Kind::DeleteRef, frame_, *static_cast<const std::string*>(info.classRef)});
    }

    static std::string simpleName(std::string_view classPath) {
        const auto slash = classPath.rfind('/');
        return std::string(slash == std::string_view::npos ? classPath : classPath.substr(slash + 1));
    }

private:
    std::vector<GameEvent>& log_;
    const long& frame_;
    // What each handed-out reference names; a deque, so earlier entries never move.
    std::deque<std::string> names_;
};

class RecordingObserver final : public engine::EngineObserver {
public:
    RecordingObserver(std::vector<GameEvent>& log, const long& frame) : log_(log), frame_(frame) {}
    void onTransition(std::string_view to, float durationSec) override {
        log_.push_back({GameEvent::Kind::Transition, frame_, std::string(to), durationSec});
    }
    void onSceneRunning(std::string_view screen) override {
        log_.push_back({GameEvent::Kind::SceneRunning, frame_, std::string(screen)});
    }
    void onStoreSet(std::string_view key, int value) override {
        log_.push_back({GameEvent::Kind::StoreSet, frame_, std::string(key), 0, value});
    }
    void onStoreFlush() override { log_.push_back({GameEvent::Kind::Flush, frame_, {}}); }

private:
    std::vector<GameEvent>& log_;
    const long& frame_;
};

class GameTest : public ::testing::Test {
protected:
    FixtureAssets assets;
    TempDir data;
    std::vector<GameEvent> log;
    long frame = 0;
    FakeJava java{log, frame};
    RecordingObserver observer{log, frame};
    std::unique_ptr<engine::Engine> engine_;

    void SetUp() override {
        game::GameScene::bestlevel = 1;
        restartEngine();
    }
    void TearDown() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    engine::Director& director() { return engine_->director(); }

    // A new engine, as when the game starts again: the store is read afresh from the data
    // directory, and the log and frame count start over.
    void restartEngine() {
        engine_.reset();
        log.clear();
        frame = 0;
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{
            .assetRoot = assets.root(), .dataDir = data.path(), .java = &java, .observer = &observer});
    }

    // As if the game had never run: no stored progress, the best level back at 1.
    void startOver() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data.path(), ec))
            std::filesystem::remove_all(entry.path(), ec);
        game::GameScene::bestlevel = 1;
        restartEngine();
    }

    // Writes store.json as a previous run would have left it, then starts again.
    void startWithStoredBest(int best) {
        {
            std::ofstream out(data.path() / "store.json");
            out << "{\"BestLevel\": " << best << "}\n";
        }
        restartEngine();
    }

    // What store.json holds under "BestLevel" now, read as a next run would read it.
    std::optional<int> storedBest() const {
        engine::KeyValueStore store(data.path());
        const int missingMark = -999999;
        const int v = store.getInteger("BestLevel", missingMark);
        return v == missingMark ? std::nullopt : std::optional<int>(v);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            director().mainLoop(kFrameSec);
        }
    }
    // A finger's touch queued for the next frame; `id` tells fingers apart.
    void down(engine::Vec2 p, int id = 0) { director().queueTouch(engine::TouchPhase::Began, id, p); }
    void move(engine::Vec2 p, int id = 0) { director().queueTouch(engine::TouchPhase::Moved, id, p); }
    void up(engine::Vec2 p, int id = 0) { director().queueTouch(engine::TouchPhase::Ended, id, p); }
    // A finger down and up at one point, delivered in one frame.
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
        frames(1);
    }
    void key(engine::KeyCode code) {
        director().queueKeyReleased(code);
        frames(1);
    }
    void back() { key(engine::KeyCode::Back); }
    // Runs frames until no fade runs; fails after `limit`.
    void finishFade(int limit = 200) {
        for (int i = 0; i < limit && director().isInTransition(); ++i) frames(1);
        ASSERT_FALSE(director().isInTransition());
    }

    void show(std::unique_ptr<engine::Scene> scene) { director().runWithScene(std::move(scene)); }

    // The screen class of the running scene.
    template <class L>
    L* screen() const {
        engine::Scene* scene = engine_->director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<L*>(scene->children().front().get());
    }

    std::vector<GameEvent> eventsOf(GameEvent::Kind kind) const {
        std::vector<GameEvent> out;
        for (const GameEvent& e : log)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    std::vector<std::string> namesOf(GameEvent::Kind kind) const {
        std::vector<std::string> out;
        for (const GameEvent& e : log)
            if (e.kind == kind) out.push_back(e.name);
        return out;
    }
    void clearLog() { log.clear(); }
};

// Where the wheels of `record` stand: x = W * row start + 50 * slot, y = H / 5.
inline engine::Vec2 wheelCentre(const game::LevelSpec& record, std::size_t i) {
    return {kDesignW * record.wheelRowStart + 50 * float(record.wheelSlots[i]), 0.2f * kDesignH};
}

// Taps that turn a wheel from `from` to `to`, one letter a tap, Z followed by A.
inline int tapsBetween(char from, char to) { return (to - from + 26) % 26; }

// A point in the middle of the door, where a tap moves on once the level is solved.
inline constexpr engine::Vec2 kDoorPoint{160, 240};

}  // namespace testsupport
