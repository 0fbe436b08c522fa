/*
 * Sends log messages to one process-wide sink, which is the standard error writer until another is
 * set.
 */
#include "engine/HostLog.h"

#include <cstdio>

namespace engine {
namespace {
StderrLogSink gStderr;
// Kept non-null, so hostLog() calls it unchecked. It is not owned here: a custom sink must live
// until it is replaced.
LogSink* gSink = &gStderr;

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
    }
    return '?';
}
}  // namespace

std::string_view priorityName(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return "verbose";
        case LogPriority::Debug: return "debug";
        case LogPriority::Info: return "info";
        case LogPriority::Warn: return "warn";
        case LogPriority::Error: return "error";
    }
    return "unknown";
}

void StderrLogSink::write(LogPriority priority, std::string_view tag, std::string_view text) {
    // The views need not end in a null byte, hence the explicit lengths. Info text "up" under tag
    // "net" prints as "I/net: up".
    std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(priority), int(tag.size()), tag.data(), int(text.size()),
                 text.data());
}

LogSink* setHostLogSink(LogSink* sink) {
    // The built-in sink is reported as null, and null restores it, so a caller can hand the result
    // back to undo its change.
    LogSink* old = gSink == &gStderr ? nullptr : gSink;
    gSink = sink ? sink : &gStderr;
    return old;
}

void hostLog(LogPriority priority, std::string_view tag, std::string_view text) { gSink->write(priority, tag, text); }

}  // namespace engine
