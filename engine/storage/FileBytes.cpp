/*
 * Loads one regular file into memory with a single read, checking its type and size before the
 * buffer is allocated. Failures go through one helper that fills the optional error text and
 * returns nothing.
 */
#include "engine/storage/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace fs = std::filesystem;

std::optional<std::vector<unsigned char>> readFileBytes(const fs::path& file, std::size_t maxBytes,
                                                        std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<unsigned char>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fail(fs::exists(file, ec) ? "not a regular file" : "no such file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return fail("cannot read the file");
    if (size > maxBytes)
        return fail("file of " + std::to_string(size) + " bytes is over the " + std::to_string(maxBytes) +
                    " byte cap");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the file");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and gives an empty vector, not nothing. If the file shrank
    // after its size was taken, the read falls short and counts as a failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return fail("cannot read the file");
    return bytes;
}

}  // namespace engine
