#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/actions/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/host/JavaStaticCalls.h"
#include "engine/image/ResourceCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <string>

namespace engine {

class EngineObserver;

struct EngineConfig {
    std::filesystem::path assetRoot = {};
    // Where store.json lives; empty keeps the store in memory.
    std::filesystem::path dataDir = {};
    JavaStaticCalls* java = nullptr;     // not owned; null finds no Java method
    EngineObserver* observer = nullptr;  // not owned; may be null
};

// The engine's services in one object: the context every node is made with and reaches them
// through. A host session owns one; a test makes its own. Several may live side by side,
// each with its own scenes, store and pictures.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ResourceCache& resources() { return resources_; }
    const ResourceCache& resources() const { return resources_; }
    ActionManager& actions() { return actions_; }
    const ActionManager& actions() const { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    EventDispatcher& events() { return events_; }
    KeyValueStore& store() { return store_; }
    Audio& audio() { return audio_; }
    JavaStaticCalls& java() { return *java_; }
    EngineObserver* observer() const { return observer_; }
    Director& director() { return director_; }
    const Director& director() const { return director_; }

private:
    NoJavaStaticCalls noJava_;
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

}  // namespace engine
