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
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(file.c_str(), &link) != 0) return {};
        if (error == ENOENT) return unreadable("a link to nothing");
        return unreadable(std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    if (std::uintmax_t(info.st_size) > maxBytes) return {Kind::TooLarge, {}, "over the size cap"};
    return readBounded(fd.get(), maxBytes);
}

}  // namespace engine
