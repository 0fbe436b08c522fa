/*
 * Wraps stb_vorbis, whose implementation is compiled into this file, behind a stream that gives
 * out stereo frames. open() checks the bytes and the format and only then builds the object, so
 * read(), rewind() and lengthFrames() can use the decoder without further checks. They share its
 * position: a read carries on where the last one stopped, until rewind() goes back to the start.
 */
#include "engine/audio/VorbisStream.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct VorbisStream::Decoder {
    stb_vorbis* vorbis;
};

std::unique_ptr<VorbisStream> VorbisStream::open(SoundBytes bytes, int rate, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (!bytes || bytes->empty() || bytes->size() > std::size_t(INT32_MAX)) {
        error = "not an Ogg Vorbis file (empty or too large)";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes->data(), int(bytes->size()), &code, nullptr);
    if (!v) {
        error = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (int(info.sample_rate) != rate || info.channels < 1 || info.channels > 2) {
        error = "Vorbis at " + std::to_string(info.sample_rate) + " Hz with " +
                std::to_string(info.channels) + " channels; the mixer takes mono or stereo at " +
                std::to_string(rate) + " Hz";
        // No VorbisStream owns the decoder yet, so a refusal has to close it here.
        stb_vorbis_close(v);
        return nullptr;
    }
    return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(bytes), new Decoder{v}, info.channels));
}

VorbisStream::VorbisStream(SoundBytes bytes, Decoder* decoder, int channels)
    : bytes_(std::move(bytes)),
      decoder_(decoder),
      channels_(channels) {}

VorbisStream::~VorbisStream() {
    stb_vorbis_close(decoder_->vorbis);
    delete decoder_;
}

int VorbisStream::read(std::int16_t* out, int frames) {
    // The last argument counts samples, not frames, while the result counts frames: asking for 100
    // frames passes 200 and returns at most 100.
    if (channels_ == 2) return stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, 2, out, frames * 2);
    mono_.resize(std::size_t(frames));
    const int got = stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, 1, mono_.data(), frames);
    // Mono is decoded to the side and each sample written twice, so 5, 7 becomes 5, 5, 7, 7.
    for (int i = 0; i < got; ++i) out[2 * i] = out[2 * i + 1] = mono_[std::size_t(i)];
    return got;
}

bool VorbisStream::rewind() { return stb_vorbis_seek_start(decoder_->vorbis) != 0; }

std::int64_t VorbisStream::lengthFrames() const {
    return std::int64_t(stb_vorbis_stream_length_in_samples(decoder_->vorbis));
}

}  // namespace engine
