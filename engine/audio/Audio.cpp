#include "engine/audio/Audio.h"

#include "engine/host/HostLog.h"
#include "engine/storage/FileBytes.h"

namespace engine {
namespace {
// The music loop is the largest sound by far; this leaves it room and refuses a stray file.
constexpr std::size_t kMaxSoundBytes = 8u << 20;

void warn(std::string_view name, const std::string& why) {
    hostLog(LogPriority::Warn, "riddle", "sound " + std::string(name) + ": " + why + "; it stays silent");
}
}  // namespace

Audio::Audio(std::filesystem::path assetRoot) : folder_(std::move(assetRoot) / "sounds") {}

SoundBytes Audio::bytes(std::string_view name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string error;
    auto read = readFileBytes(folder_ / (std::string(name) + ".ogg"), kMaxSoundBytes, &error);
    SoundBytes loaded;
    if (read) loaded = std::make_shared<const std::vector<unsigned char>>(std::move(*read));
    else warn(name, error);
    // A failure is remembered too, so it is said once.
    files_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const SoundClip> Audio::clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const SoundClip> decoded;
    if (SoundBytes file = bytes(name)) {
        std::string error;
        decoded = SoundClip::decode(std::string(name), std::move(file), Mixer::kRate, error);
        if (!decoded) warn(name, error);
        // Decoded whole, the file's bytes are no longer needed.
        files_.erase(files_.find(name));
    }
    clips_.emplace(std::string(name), decoded);
    return decoded;
}

void Audio::play(std::string_view name) {
    if (!soundOn_ || awaiting_) return;
    if (auto c = clip(name)) mixer_.play(std::move(c));
}

void Audio::playMusic(std::string_view name) {
    if (music_ == name) return;
    music_ = std::string(name);
    if (awaiting_) return;
    SoundBytes file = bytes(name);
    if (!file) return;
    std::string error;
    auto stream = VorbisStream::open(std::move(file), Mixer::kRate, error);
    if (stream) mixer_.startMusic(std::move(stream));
    else warn(name, error);
}

void Audio::soundsArrived() {
    if (!awaiting_) return;
    awaiting_ = false;
    // The music the game asked for while the sounds were on their way.
    std::string wanted;
    wanted.swap(music_);
    if (!wanted.empty()) playMusic(wanted);
}

void Audio::stopMusic() {
    if (music_.empty()) return;
    music_.clear();
    mixer_.stopMusic();
}

void Audio::setSoundOn(bool on) {
    soundOn_ = on;
    mixer_.setEffectsOn(on);
}

void Audio::setMusicOn(bool on) {
    musicOn_ = on;
    mixer_.setMusicOn(on);
}

}  // namespace engine
