#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/actions/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/image/ResourceCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <string>

namespace engine {

class EngineObserver;
class JavaStaticCalls;

struct EngineConfig {
    std::filesystem::path assetRoot = {};
    // Where store.json lives; empty keeps the store in memory.
    std::filesystem::path dataDir = {};
    JavaStaticCalls* java = nullptr;     // not owned; null finds no Java method
    EngineObserver* observer = nullptr;  // not owned; may be null
};

// The engine's services in one object. The host makes one per process (a test, one per
// test) and it is current for the nodes made while it lives.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is current; there must be one.
    static Engine& current();
    static Engine* currentOrNull();

    ResourceCache& resources() { return resources_; }
    const ResourceCache& resources() const { return resources_; }
    ActionManager& actions() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& events() { return events_; }
    KeyValueStore& store() { return store_; }
    Audio& audio() { return audio_; }
    JavaStaticCalls& java() { return *java_; }
    EngineObserver* observer() const { return observer_; }
    Director& director() { return director_; }
    const Director& director() const { return director_; }

private:
    Engine* previous_;
    EngineObserver* observer_;
    JavaStaticCalls* java_;
    ResourceCache resources_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_;
    KeyValueStore store_;
    Audio audio_;
    // Last, so that the scenes it owns are freed while the services they use still stand.
    Director director_;
};

// The current engine's director, store and Java calls, for screen code.
inline Director& director() { return Engine::current().director(); }

}  // namespace engine
