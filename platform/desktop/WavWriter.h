#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::desktop {

// Writes 16-bit PCM frames as a WAV file, its sizes filled in by finish(). The headless
// runner's --audio: the mix of a run, one logic step after another.
class WavWriter {
public:
    // Null with a one-line reason when `path` cannot be written.
    static std::unique_ptr<WavWriter> create(const std::filesystem::path& path, int rate, int channels,
                                             std::string& error);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const std::int16_t* samples, std::size_t count);
    // Writes the header's sizes and closes the file; false with a reason when any write failed.
    bool finish(std::string& error);

private:
    WavWriter(std::FILE* file, std::filesystem::path path, int rate, int channels);
    void writeHeader();

    std::FILE* file_;
    std::filesystem::path path_;
    int rate_;
    int channels_;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace platform::desktop
