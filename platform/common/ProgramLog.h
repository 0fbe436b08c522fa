#pragma once

#include "engine/host/HostLog.h"

namespace platform::common {

// The riddle program's standard error: the library's own lines (kLibraryTag) in the words the
// program has always printed them, "warning: ..." for warnings and "riddle: ..." otherwise. Lines of
// other tags (the start hook's) go on to `others`, or to standard error as "D/tag: text".
class ProgramLog final : public engine::LogSink {
public:
    // `others` is not owned and must outlive this sink.
    explicit ProgramLog(engine::LogSink* others = nullptr) : others_(others ? others : &stderr_) {}

    void write(engine::LogPriority priority, std::string_view tag, std::string_view text) override;

private:
    engine::StderrLogSink stderr_;
    engine::LogSink* others_;
};

}  // namespace platform::common
