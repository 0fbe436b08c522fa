#include "engine/host/HostLog.h"

#include <cstdio>
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {
// The process's one log, global as logcat and standard error are: the start hook writes to it
// before any session exists. A host that reports log lines as events sets its sink. Null is the
// default, a plain function rather than an object, so that a line logged while the process
// exits (after static objects are gone) still has somewhere to go.
LogSink* gSink = nullptr;

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return '?';
}
}  // namespace

std::string_view priorityName(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return "verbose";
        case LogPriority::Debug:
            return "debug";
        case LogPriority::Info:
            return "info";
        case LogPriority::Warn:
            return "warn";
        case LogPriority::Error:
            return "error";
    }
    return "unknown";
}

namespace {
// The default log as plain functions: no object to outlive, and no virtual call when the
// process has nothing left to check one with (no free file descriptor, say).
void writeToStderr(LogPriority priority, std::string_view tag, std::string_view text) {
    std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(priority), int(tag.size()), tag.data(),
                 int(text.size()), text.data());
}

#ifdef __ANDROID__
void writeToLogcat(LogPriority priority, std::string_view tag, std::string_view text) {
    int level = ANDROID_LOG_DEBUG;
    switch (priority) {
        case LogPriority::Verbose:
            level = ANDROID_LOG_VERBOSE;
            break;
        case LogPriority::Debug:
            level = ANDROID_LOG_DEBUG;
            break;
        case LogPriority::Info:
            level = ANDROID_LOG_INFO;
            break;
        case LogPriority::Warn:
            level = ANDROID_LOG_WARN;
            break;
        case LogPriority::Error:
            level = ANDROID_LOG_ERROR;
            break;
    }
    __android_log_write(level, std::string(tag).c_str(), std::string(text).c_str());
}
#else
// Off Android there is no logcat; the line goes to standard error as the default does.
void writeToLogcat(LogPriority priority, std::string_view tag, std::string_view text) {
    writeToStderr(priority, tag, text);
}
#endif
}  // namespace

void StderrLogSink::write(LogPriority priority, std::string_view tag, std::string_view text) {
    writeToStderr(priority, tag, text);
}

void LogcatLogSink::write(LogPriority priority, std::string_view tag, std::string_view text) {
    writeToLogcat(priority, tag, text);
}

LogSink* setHostLogSink(LogSink* sink) { return std::exchange(gSink, sink); }

void hostLog(LogPriority priority, std::string_view tag, std::string_view text) {
    if (gSink) {
        gSink->write(priority, tag, text);
        return;
    }
#ifdef __ANDROID__
    writeToLogcat(priority, tag, text);
#else
    writeToStderr(priority, tag, text);
#endif
}

}  // namespace engine
