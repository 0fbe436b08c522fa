#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempInfix = ".tmp.";

bool writeAll(int fd, std::string_view bytes, const WritePacing& pacing) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t want =
            pacing.chunkBytes ? std::min(pacing.chunkBytes, bytes.size() - done) : bytes.size() - done;
        const ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
        if (pacing.betweenChunks) pacing.betweenChunks();
    }
    return true;
}

bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A temporary name of this process's own, so two copies of the game never share one.
fs::path temporaryFor(const fs::path& file, pid_t pid) {
    fs::path temp = file;
    temp += std::string(kTempInfix) + std::to_string(pid);
    return temp;
}

// The writer's process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t writerOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return pid_t(std::stol(digits));
}

bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

AtomicWriteResult writeFileAtomically(const fs::path& file, std::string_view bytes,
                                      const WritePacing& pacing) {
    const fs::path temp = temporaryFor(file, ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        return {false, "cannot write " + temp.string() + ": " + reason, reason};
    }
    const bool written = writeAll(fd, bytes, pacing) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string reason = std::strerror(written && closed ? errno : writeError);
        ::unlink(temp.c_str());
        return {false, "cannot write " + file.string() + ": " + reason, reason};
    }
    if (!syncDirectory(file.parent_path())) return {true, "cannot sync " + file.parent_path().string(), {}};
    return {true, {}, {}};
}

void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTempInfix);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const pid_t pid = writerOf(entry.path().filename().string(), prefix);
        // Only plain files: anything else at such a name was not left by a writer.
        if (pid > 0 && pid != ::getpid() && !isRunning(pid) && entry.is_regular_file(ec) &&
            !entry.is_symlink(ec))
            ::unlink(entry.path().c_str());
    }
}

}  // namespace engine
