#include "engine/host/LoadEntry.h"

#include <mutex>

namespace engine {

void loadEntry(void* jniEnv) {
    static std::once_flag once;
    std::call_once(once, [jniEnv] { riddle_app_init(jniEnv); });
}

}  // namespace engine
