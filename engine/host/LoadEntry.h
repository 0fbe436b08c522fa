#pragma once

#include "engine/host/Application.h"

#include <memory>

namespace engine {

// The game's start hook: makes the game's application object. `jniEnv` is the host's JNI
// environment, or null on a host without one.
using StartHook = std::unique_ptr<Application> (*)(void* jniEnv);

// What a host does when it loads the game: runs the game's start hook, which the host names,
// and returns the application it made (null when it made none) for the host to hand to its
// session. A host runs it once per process (the phone library from its load) or once per
// session.
std::unique_ptr<Application> loadEntry(StartHook hook, void* jniEnv);

}  // namespace engine
