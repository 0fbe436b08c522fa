#pragma once

#include "engine/audio/VorbisStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A short sound decoded whole: interleaved 16-bit stereo frames at the mixer's rate.
// Immutable once made, so the game thread and the audio thread share it freely.
struct SoundClip {
    std::string name;
    std::vector<std::int16_t> samples;  // 2 per frame
    std::size_t frames() const { return samples.size() / 2; }

    // Decodes a whole Ogg Vorbis file; null with a one-line reason in `error`.
    static std::shared_ptr<const SoundClip> decode(std::string name, SoundBytes bytes, int rate,
                                                   std::string& error);
};

}  // namespace engine
