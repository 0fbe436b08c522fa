/*
 * Turns engine, log and host callbacks into lines of JSON on one stream. The callbacks only gather
 * their fields; print adds the event name and the frame count as it stands at that moment, then
 * writes and flushes, so a reader sees each line at once.
 */
#include "platform/common/EventPrinter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::common {

void EventPrinter::print(std::string_view name, nlohmann::json fields) {
    nlohmann::json line = {{"event", name}, {"frame", frame_}};
    // update overwrites keys already present, so a field called "event" or "frame" would replace
    // the value set above.
    line.update(fields);
    // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced where the default
    // handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void EventPrinter::onTransition(std::string_view toScreen, float durationSec) {
    // Durations are 32-bit floats; 1.8 is printed as 1.8, not as its binary neighbour.
    print("transition", {{"to", toScreen}, {"duration", std::round(double(durationSec) * 1e6) / 1e6}});
}

void EventPrinter::onSceneRunning(std::string_view screen) { print("scene", {{"screen", screen}}); }

void EventPrinter::onStoreSet(std::string_view key, int value) {
    print("store", {{"key", key}, {"value", value}});
}

void EventPrinter::onStoreFlush() { print("flush", nlohmann::json::object()); }

void EventPrinter::write(engine::LogPriority priority, std::string_view tag, std::string_view text) {
    print("log", {{"priority", engine::priorityName(priority)}, {"tag", tag}, {"text", text}});
}

void EventPrinter::onHostCall(std::string_view className, std::string_view method) {
    print("host", {{"class", className}, {"method", method}});
}

void EventPrinter::onHostMissing(std::string_view className, std::string_view method) {
    print("host-missing", {{"class", className}, {"method", method}});
}

}  // namespace platform::common
