/*
 * Splits log lines by tag: other tags are forwarded unchanged, while the library's own get a
 * prefix chosen by priority.
 */
#include "platform/common/ProgramLog.h"

#include <cstdio>

namespace platform::common {

void ProgramLog::write(engine::LogPriority priority, std::string_view tag, std::string_view text) {
    if (tag != engine::kLibraryTag) {
        others_->write(priority, tag, text);
        return;
    }
    const char* lead = priority == engine::LogPriority::Warn ? "warning" : "riddle";
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s: %.*s\n", lead, int(text.size()), text.data());
}

}  // namespace platform::common
