#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Bytes of a font or of one of its tables, read big-endian as TrueType stores numbers. Reads
// are not checked: callers ask `holds` first, as the checks of what the rasteriser reads do.
class FontBytes {
public:
    FontBytes() = default;
    explicit FontBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    // Whether `count` bytes from `at` lie inside; wide, so offset arithmetic cannot wrap.
    bool holds(std::uint64_t at, std::uint64_t count) const { return at <= size() && count <= size() - at; }
    std::uint32_t u8(std::size_t at) const { return bytes_[at]; }
    std::uint32_t u16(std::size_t at) const { return std::uint32_t(bytes_[at]) << 8 | bytes_[at + 1]; }
    std::int32_t s16(std::size_t at) const { return std::int16_t(std::uint16_t(u16(at))); }
    std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
    // The bytes from `at` on (`at` within), or `count` of them.
    FontBytes from(std::size_t at) const { return FontBytes(bytes_.subspan(at)); }
    FontBytes slice(std::size_t at, std::size_t count) const { return FontBytes(bytes_.subspan(at, count)); }

private:
    std::span<const unsigned char> bytes_;
};

}  // namespace engine
