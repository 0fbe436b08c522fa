#pragma once

#include "engine/host/EngineObserver.h"
#include "engine/host/HostLog.h"
#include "platform/common/HostStandIn.h"

#include <cstdio>
#include <nlohmann/json_fwd.hpp>

namespace platform::common {

// Prints what happens as one JSON object a line, each with `event` and `frame`.
class EventPrinter final : public engine::EngineObserver,
                           public engine::LogSink,
                           public HostStandIn::Reactions {
public:
    // `frame` is the runner's count of frames run so far; it must outlive the printer.
    EventPrinter(std::FILE* out, const long& frame) : out_(out), frame_(frame) {}
    EventPrinter(std::FILE*, const long&&) = delete;

    void onTransition(std::string_view toScreen, float durationSec) override;
    void onSceneRunning(std::string_view screen) override;
    void onStoreSet(std::string_view key, int value) override;
    void onStoreFlush() override;
    void write(engine::LogPriority priority, std::string_view tag, std::string_view text) override;
    void onHostCall(std::string_view className, std::string_view method) override;
    void onHostMissing(std::string_view className, std::string_view method) override;

    // Prints `fields` (an object) as event `name`.
    void print(std::string_view name, nlohmann::json fields);

private:
    std::FILE* out_;
    const long& frame_;
};

}  // namespace platform::common
