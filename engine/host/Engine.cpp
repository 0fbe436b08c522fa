#include "engine/host/Engine.h"

#include "engine/host/JavaStaticCalls.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Engine* gCurrent = nullptr;
NoJavaStaticCalls gNoJava;
}  // namespace

Engine::Engine(EngineConfig config)
    : previous_(gCurrent),
      observer_(config.observer),
      java_(config.java ? config.java : &gNoJava),
      resources_(config.assetRoot),
      store_(config.dataDir, config.observer),
      audio_(config.assetRoot),
      director_((gCurrent = this, *this)) {}

Engine::~Engine() {
    // The members go after this; the nodes they free reach the engine through their own pointer.
    gCurrent = previous_;
}

Engine& Engine::current() {
    if (!gCurrent) {
        std::fputs("fatal: no engine is current\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

}  // namespace engine
