#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SoundBytes = std::shared_ptr<const std::vector<unsigned char>>;

// An Ogg Vorbis file decoded as it is read (stb_vorbis over the file's bytes in memory), as
// interleaved 16-bit stereo: a mono file comes out on both channels. Not thread-safe: one
// thread reads it at a time (it may be made on one thread and handed to another).
class VorbisStream {
public:
    // Null with a one-line reason in `error` when the bytes are not Vorbis, not at `rate`, or
    // not mono or stereo.
    static std::unique_ptr<VorbisStream> open(SoundBytes bytes, int rate, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Reads up to `frames` frames into `out` (2 * frames samples); fewer only at the end.
    int read(std::int16_t* out, int frames);
    // Goes back to the first frame; false when the stream cannot.
    bool rewind();
    // The stream's length in frames, as its last page states it.
    std::int64_t lengthFrames() const;

private:
    struct Decoder;
    VorbisStream(SoundBytes bytes, Decoder* decoder, int channels);
    SoundBytes bytes_;  // the decoder reads from these while it lives
    Decoder* decoder_;
    int channels_;
    std::vector<std::int16_t> mono_;
};

}  // namespace engine
