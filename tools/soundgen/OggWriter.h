#pragma once

#include "Synth.h"

#include <cstdint>
#include <filesystem>

namespace soundgen {

// Encodes `clip` (its left channel only when `channels` is 1) as Ogg Vorbis at `quality`
// (libvorbis's VBR scale, -0.1 to 1) into `path`. The stream's serial number is `serial`, so
// the same clip and serial give the same bytes. Throws std::runtime_error on failure.
void writeOggVorbis(const std::filesystem::path& path, const Clip& clip, int channels, float quality,
                    std::uint32_t serial);

}  // namespace soundgen
