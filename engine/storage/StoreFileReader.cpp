#include "engine/storage/StoreFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

using Kind = StoreFileContents::Kind;

StoreFileContents unreadable(std::string reason) { return {Kind::Unreadable, {}, std::move(reason)}; }

// Owns one descriptor for the length of a read.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

StoreFileContents readBounded(int fd, std::size_t maxBytes) {
    StoreFileContents out{Kind::Read, {}, {}};
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(std::strerror(errno));
        if (n == 0) return out;
        // Files that grow while read, or that report no size (/proc), stop at the cap too.
        if (out.bytes.size() + std::size_t(n) > maxBytes) return {Kind::TooLarge, {}, "over the size cap"};
        out.bytes.append(chunk, std::size_t(n));
    }
}

}  // namespace

StoreFileContents readStoreFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so a FIFO at the name cannot stall the open; a regular file ignores it.
    // Another copy of the game may create the file between a failed open and the look at the
    // name: then the open is tried again, and only a name that stays a dangling link is one.
    int opened = -1;
    for (int attempt = 0; opened < 0; ++attempt) {
        opened = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (opened >= 0) break;
        const int error = errno;
        if (error != ENOENT) return unreadable(std::strerror(error));
        struct stat name {};
        if (::lstat(file.c_str(), &name) != 0) return {};
        if (S_ISLNK(name.st_mode) || attempt == 3) return unreadable("a link to nothing");
    }
    Descriptor fd(opened);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    if (std::uintmax_t(info.st_size) > maxBytes) return {Kind::TooLarge, {}, "over the size cap"};
    return readBounded(fd.get(), maxBytes);
}

}  // namespace engine
