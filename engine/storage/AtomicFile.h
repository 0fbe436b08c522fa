#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// How a write is cut up: `chunkBytes` at a time (0: all at once), calling `betweenChunks`
// after each; a test uses it to stretch a write over time and kill the writer midway.
struct WritePacing {
    std::size_t chunkBytes = 0;
    std::function<void()> betweenChunks;
};

// Replaces `file` with `bytes` so that a crash at any moment leaves the old or the new file:
// a temporary beside it under a random name, made afresh (never through a link) with mode
// 0600, locked while open, given the old file's mode, flushed, renamed over it, the directory
// flushed. A link at `file` is replaced by the file; its target is never written.
// `replaced` tells whether the new file stands; `problem` says what went wrong, if anything.
struct AtomicWriteResult {
    bool replaced = false;
    std::string problem;
    std::string reason;                  // the system's words for a failed write, without the file names
    std::filesystem::path replacedLink;  // where `file` led when it was a link that is now replaced
};
AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                      const WritePacing& pacing = {});

// Removes the temporary files beside `file` left by writers that have provably ended: those
// no process holds the lock of, so live writers (in any PID namespace) keep theirs.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
