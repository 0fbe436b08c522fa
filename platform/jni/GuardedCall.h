#pragma once

#include "engine/host/HostLog.h"

#include <exception>
#include <string>
#include <string_view>

namespace platform::jni {

// Runs the body of a native entry point. A C++ exception must not unwind into the VM's
// frames, so it ends here, logged; the game goes on with the next call.
template <class Body>
void guardedCall(std::string_view entryPoint, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        engine::libraryLog(engine::LogPriority::Error, std::string(entryPoint) + " failed: " + e.what());
    } catch (...) {
        engine::libraryLog(engine::LogPriority::Error, std::string(entryPoint) + " failed");
    }
}

}  // namespace platform::jni
