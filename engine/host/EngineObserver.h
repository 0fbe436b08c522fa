#pragma once

#include <string_view>

namespace engine {

// Hears what the engine does, for hosts that report it (the headless runner).
class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    virtual void onTransition(std::string_view toScreen, float durationSec) {
        (void)toScreen;
        (void)durationSec;
    }
    virtual void onSceneRunning(std::string_view screen) { (void)screen; }
    virtual void onStoreSet(std::string_view key, int value) {
        (void)key;
        (void)value;
    }
    virtual void onStoreFlush() {}
};

}  // namespace engine
