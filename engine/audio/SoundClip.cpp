/*
 * Turns a compressed sound into one block of stereo samples. The stream's stated length is checked
 * against the cap before it sizes the buffer, and reading then fills that buffer piece by piece.
 */
#include "engine/audio/SoundClip.h"

namespace engine {
namespace {
// Effects are seconds long at most; a longer "effect" is a mistake better refused than held.
constexpr std::int64_t kMaxClipSec = 20;
}  // namespace

std::shared_ptr<const SoundClip> SoundClip::decode(std::string name, SoundBytes bytes, int rate,
                                                   std::string& error) {
    auto stream = VorbisStream::open(std::move(bytes), rate, error);
    if (!stream) return nullptr;
    const std::int64_t length = stream->lengthFrames();
    if (length <= 0 || length > kMaxClipSec * rate) {
        error = "an effect of " + std::to_string(length) + " frames (at most " + std::to_string(kMaxClipSec) +
                " s)";
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(name);
    clip->samples.resize(std::size_t(length) * 2);
    std::size_t at = 0;
    while (at < std::size_t(length)) {
        const int got = stream->read(clip->samples.data() + 2 * at, int(std::size_t(length) - at));
        if (got <= 0) break;
        at += std::size_t(got);
    }
    // A stream may end before its stated length; cutting the buffer to what was read keeps
    // frames() true and leaves no silent tail.
    clip->samples.resize(at * 2);
    return clip;
}

}  // namespace engine
