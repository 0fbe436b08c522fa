#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// What reading the store file found.
struct StoreFileContents {
    enum class Kind {
        Missing,     // no entry at that name: a first start
        Read,        // `bytes` holds the whole file
        Unreadable,  // it exists but cannot be read; `reason` says why
        TooLarge,    // a regular file over the cap; `bytes` is empty
    };
    Kind kind = Kind::Missing;
    std::string bytes;
    std::string reason;
};

// Reads `file` if it is a regular file of at most `maxBytes`, never blocking on a FIFO or a
// device and never reading more than `maxBytes` + 1 bytes of anything.
StoreFileContents readStoreFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
