/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice: create() puts it
 * down with a data size of zero to hold its place, write() appends and counts bytes, and finish()
 * goes back to overwrite it with the real sizes. A failed write is remembered, stops later ones
 * and is reported only by finish(), which must be called once and last.
 */
#include "platform/desktop/WavWriter.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace platform::desktop {
namespace {
void put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}
// A WAV's sizes are 32-bit: past this the header cannot say how long the data is.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36;
}  // namespace

std::unique_ptr<WavWriter> WavWriter::create(const std::filesystem::path& path, int rate, int channels,
                                             std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WavWriter> w(new WavWriter(f, path, rate, channels));
    w->writeHeader();
    return w;
}

WavWriter::WavWriter(std::FILE* file, std::filesystem::path path, int rate, int channels)
    : file_(file),
      path_(std::move(path)),
      rate_(rate),
      channels_(channels) {}

WavWriter::~WavWriter() {
    if (file_) std::fclose(file_);
}

void WavWriter::writeHeader() {
    std::array<unsigned char, 44> h{};
    const auto data = std::uint32_t(std::min(dataBytes_, kMaxDataBytes));
    std::memcpy(&h[0], "RIFF", 4);
    // Counts what follows this field: the 36 header bytes left and the data, hence the 36 taken
    // off in kMaxDataBytes.
    put32(&h[4], 36 + data);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    put32(&h[16], 16);
    put16(&h[20], 1);  // PCM
    put16(&h[22], std::uint16_t(channels_));
    put32(&h[24], std::uint32_t(rate_));
    // Bytes a second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(&h[28], std::uint32_t(rate_ * channels_ * 2));
    put16(&h[32], std::uint16_t(channels_ * 2));
    put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    put32(&h[40], data);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
}

void WavWriter::write(const std::int16_t* samples, std::size_t count) {
    // `count` is samples over all channels, two bytes each; a block that would pass the limit is
    // refused whole.
    if (failed_ || dataBytes_ + 2 * count > kMaxDataBytes) {
        failed_ = true;
        return;
    }
    // Little-endian on every host this runs on (x86, ARM, WebAssembly), as WAV is.
    if (std::fwrite(samples, 2, count, file_) != count) failed_ = true;
    dataBytes_ += 2 * count;
}

bool WavWriter::finish(std::string& error) {
    if (!failed_ && std::fseek(file_, 0, SEEK_SET) == 0) writeHeader();
    else failed_ = true;
    // Closing flushes what is still buffered, so a full disk may show only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "could not write all of " + path_.string();
    return !failed_;
}

}  // namespace platform::desktop
