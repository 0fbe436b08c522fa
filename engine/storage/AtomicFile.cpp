#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

// 64 random bits in hex: no other process, in this PID namespace or another, can guess the
// name before it exists, nor hold the same one.
std::string randomSuffix() {
    static thread_local std::random_device source;
    const std::uint64_t bits = std::uint64_t(source()) << 32 | source();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// A new temporary beside `file`, created by us alone (never through a link, never one that
// was there) and locked for as long as it is open; -1 with errno set when none can be made.
// A cleaner may take the lock between the creation and ours and remove the file as a dead
// writer's: the lock is then ours only once it is gone, and we start again.
int createTemporary(const fs::path& file, fs::path& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = file;
        temp += std::string(kTempInfix) + randomSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        struct stat own {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &own) == 0 && own.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The permission bits the new file takes: those of the file it replaces, or private.
mode_t modeFor(const fs::path& file) {
    struct stat old {};
    if (::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    return 0600;
}

// The link `file` is, to say where it led once it is replaced; empty when it is no link.
fs::path linkTarget(const fs::path& file) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(file, ec)) ? fs::read_symlink(file, ec) : fs::path();
}

// Removes the temporary at `path` when it was left by a writer that has ended: a plain file
// whose lock nobody holds (the system lets a lock go with its process). Holding the lock, we
// remove it only while the name still is that file.
void removeIfDead(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {
    }, named{};
    const bool dead =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (dead && ::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        ::unlink(path.c_str());
    ::close(fd);
}
}  // namespace

AtomicWriteResult writeFileAtomically(const fs::path& file, std::string_view bytes,
                                      const WritePacing& pacing) {
    fs::path temp;
    const int fd = createTemporary(file, temp);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        return {false, "cannot write " + temp.string() + ": " + reason, reason, {}};
    }
    const bool written = writeAll(fd, bytes, pacing) && ::fchmod(fd, modeFor(file)) == 0 && ::fsync(fd) == 0;
    const int writeError = errno;
    const fs::path link = linkTarget(file);
    // The lock goes with the descriptor, after the rename: a cleaner never sees it unlocked.
    const bool renamed = written && ::rename(temp.c_str(), file.c_str()) == 0;
    const int renameError = errno;
    if (!renamed) ::unlink(temp.c_str());
    const bool closed = ::close(fd) == 0;
    if (!renamed || !closed) {
        const std::string reason = std::strerror(!written ? writeError : !renamed ? renameError : errno);
        return {false, "cannot write " + file.string() + ": " + reason, reason, {}};
    }
    AtomicWriteResult result{true, {}, {}, link};
    if (!syncDirectory(file.parent_path())) result.problem = "cannot sync " + file.parent_path().string();
    return result;
}

void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTempInfix);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            removeIfDead(entry.path());
    }
}

}  // namespace engine
