#pragma once

#include <string_view>

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

std::string_view priorityName(LogPriority priority);

// Where the host's log lines go.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogPriority priority, std::string_view tag, std::string_view text) = 0;
};

// Writes "D/tag: text" lines to standard error.
class StderrLogSink final : public LogSink {
public:
    void write(LogPriority priority, std::string_view tag, std::string_view text) override;
};

// Writes each line to Android's log (logcat) with its priority and tag.
class LogcatLogSink final : public LogSink {
public:
    void write(LogPriority priority, std::string_view tag, std::string_view text) override;
};

// The log is the host's, process-wide: it exists before any engine does. Installs `sink`
// (not owned; null restores the default: logcat on Android, standard error elsewhere) and
// returns the one it replaces.
LogSink* setHostLogSink(LogSink* sink);
// Installs `sink` for its own lifetime, then puts back the one it replaced.
class ScopedHostLogSink {
public:
    explicit ScopedHostLogSink(LogSink* sink) : previous_(setHostLogSink(sink)) {}
    ~ScopedHostLogSink() { setHostLogSink(previous_); }
    ScopedHostLogSink(const ScopedHostLogSink&) = delete;
    ScopedHostLogSink& operator=(const ScopedHostLogSink&) = delete;

private:
    LogSink* previous_;
};

// Writes one line with priority and tag to the host's log.
void hostLog(LogPriority priority, std::string_view tag, std::string_view text);

// The tag of everything the library itself says: warnings, GL errors, store problems, misuse.
inline constexpr std::string_view kLibraryTag = "riddle";
// Writes one line of the library's own to the host's log, under kLibraryTag.
inline void libraryLog(LogPriority priority, std::string_view text) { hostLog(priority, kLibraryTag, text); }

}  // namespace engine
