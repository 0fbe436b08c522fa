/*
 * Builds the services from one config; a null java is replaced by the engine's own noJava_, so
 * java() has an object to return.
 */
#include "engine/host/Engine.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : observer_(config.observer),
      java_(config.java ? config.java : &noJava_),
      resources_(config.assetRoot),
      store_(config.dataDir, config.observer),
      audio_(config.assetRoot),
      director_(*this) {}

Engine::~Engine() = default;

}  // namespace engine
