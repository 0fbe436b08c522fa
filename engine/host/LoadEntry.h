#pragma once

// The start hook: defined by the game, called by the engine's load entry once per process,
// on the thread that loads the library. Its argument is the host's JNI environment (or null).
extern "C" void riddle_app_init(void* jniEnv);

namespace engine {

// What every host does when it loads the game: calls the start hook, once per process.
void loadEntry(void* jniEnv);

}  // namespace engine
