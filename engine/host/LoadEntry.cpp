/*
 * Runs the host's start hook, or yields null without one.
 */
#include "engine/host/LoadEntry.h"

namespace engine {

std::unique_ptr<Application> loadEntry(StartHook hook, void* jniEnv) { return hook ? hook(jniEnv) : nullptr; }

}  // namespace engine
