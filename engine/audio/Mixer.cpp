/*
 * Turns the game's requests into samples: the public calls only queue a Command, and render()
 * applies the queue in order before it mixes. Voices, outgoing music and current music are added
 * into a 32-bit accumulator, which finish() scales by the master gain and limits to 16 bits. Stops
 * and switches only set the goal of a Ramp that moves frame by frame while mixing, so a stopped
 * sound stays in the lists until it has faded or run out.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <variant>

namespace engine {

struct Mixer::Command {
    enum class Kind { Play, StartMusic, StopMusic, EffectsOn, MusicOn, Paused } kind;
    std::shared_ptr<const SoundClip> clip;
    std::unique_ptr<VorbisStream> music;
    bool on = false;
};

struct Mixer::Voice {
    std::shared_ptr<const SoundClip> clip;
    std::size_t frame = 0;
    Ramp gain;
    bool retiring = false;
};

struct Mixer::Music {
    std::unique_ptr<VorbisStream> stream;
    Ramp gain{0};
    bool ended = false;  // the stream failed to rewind: it plays no more
};

Mixer::Mixer() : master_(Ramp::kUnity) {}

// Defined here because the header only declares Command, Voice and Music, whose full types the
// members need to be destroyed.
Mixer::~Mixer() = default;

int Mixer::voiceCount() const { return int(voices_.size()); }

void Mixer::push(Command command) {
    std::lock_guard lock(queueMutex_);
    queued_.push_back(std::move(command));
}

void Mixer::play(std::shared_ptr<const SoundClip> clip) {
    if (clip) push({Command::Kind::Play, std::move(clip), nullptr});
}

void Mixer::startMusic(std::unique_ptr<VorbisStream> music) {
    if (music) push({Command::Kind::StartMusic, nullptr, std::move(music)});
}

void Mixer::stopMusic() { push({Command::Kind::StopMusic, nullptr, nullptr}); }
void Mixer::setEffectsOn(bool on) { push({Command::Kind::EffectsOn, nullptr, nullptr, on}); }
void Mixer::setMusicOn(bool on) { push({Command::Kind::MusicOn, nullptr, nullptr, on}); }
void Mixer::setPaused(bool paused) { push({Command::Kind::Paused, nullptr, nullptr, paused}); }

void Mixer::retire(Voice& voice) {
    // A voice already fading keeps its ramp; a second call must not begin the fade anew.
    if (voice.retiring) return;
    voice.retiring = true;
    voice.gain.fadeTo(0, kCutFadeFrames);
}

void Mixer::startVoice(std::shared_ptr<const SoundClip> clip) {
    if (!effectsOn_ || clip->frames() == 0) return;
    // The cap counts the voices still sounding in full; the oldest gives way, fading.
    int sameClip = 0;
    int sounding = 0;
    for (const Voice& v : voices_) {
        if (v.retiring) continue;
        ++sounding;
        if (v.clip == clip) ++sameClip;
    }
    // New voices go to the back, so this walk meets the oldest first. With three voices of this
    // clip sounding, the first is retired and the count drops to 2, which spares the others and
    // leaves room for the new one. Likewise 8 sounding voices become 7 before the new one is
    // added.
    for (Voice& v : voices_) {
        if (v.retiring) continue;
        if (v.clip == clip && sameClip >= kMaxVoicesPerClip) {
            retire(v);
            --sameClip;
            --sounding;
        } else if (sounding >= kMaxVoices) {
            retire(v);
            --sounding;
        }
    }
    voices_.push_back({std::move(clip), 0, Ramp(Ramp::kUnity), false});
}

void Mixer::apply(Command& c) {
    switch (c.kind) {
        case Command::Kind::Play:
            startVoice(std::move(c.clip));
            break;
        case Command::Kind::StartMusic:
            // The fade is set before the move below, after which music_ is empty.
            if (music_) music_->gain.fadeTo(0, kMusicFadeFrames);
            outgoing_ = std::move(music_);
            // Its gain begins at 0, so with music off the new stream is not read and waits at its
            // start until the switch comes on.
            music_ = std::make_unique<Music>();
            music_->stream = std::move(c.music);
            if (musicOn_) music_->gain.fadeTo(Ramp::kUnity, kMusicFadeFrames);
            break;
        case Command::Kind::StopMusic:
            if (music_) music_->gain.fadeTo(0, kMusicFadeFrames);
            outgoing_ = std::move(music_);
            break;
        case Command::Kind::EffectsOn:
            effectsOn_ = c.on;
            if (!effectsOn_)
                for (Voice& v : voices_) retire(v);
            break;
        case Command::Kind::MusicOn:
            musicOn_ = c.on;
            if (music_) music_->gain.fadeTo(musicOn_ ? Ramp::kUnity : 0, kMusicFadeFrames);
            break;
        case Command::Kind::Paused:
            paused_ = c.on;
            master_.fadeTo(paused_ ? 0 : Ramp::kUnity, kCutFadeFrames);
            break;
    }
}

void Mixer::mixVoices(int frames) {
    for (Voice& v : voices_) {
        const std::int16_t* s = v.clip->samples.data();
        // Stops at the clip's end, so a voice that runs out in mid-buffer adds nothing to the
        // rest.
        const int left = int(std::min<std::size_t>(std::size_t(frames), v.clip->frames() - v.frame));
        for (int i = 0; i < left; ++i) {
            // One gain step per frame, shared by left and right, keeps both channels fading
            // together.
            const std::int32_t g = v.gain.next();
            const std::size_t at = 2 * (v.frame + std::size_t(i));
            accumulator_[2 * std::size_t(i)] += (s[at] * g) >> 16;
            accumulator_[2 * std::size_t(i) + 1] += (s[at + 1] * g) >> 16;
        }
        v.frame += std::size_t(left);
    }
    // Removal waits until the loop is over and keeps the order, which startVoice() relies on to
    // find the oldest voice.
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->frames() || v.gain.isSilent(); });
}

void Mixer::readMusic(Music& music, int frames) {
    // Zeroed first, so if the stream ends for good the unread part of the buffer is silence.
    musicFrames_.assign(2 * std::size_t(frames), 0);
    int at = 0;
    while (at < frames && !music.ended) {
        // A read may return fewer frames than asked, so the loop goes on from where it stopped
        // until the buffer is full.
        const int got = music.stream->read(musicFrames_.data() + 2 * at, frames - at);
        at += got;
        // The file's last frame runs on into its first: the loop has no gap.
        if (got == 0 && !music.stream->rewind()) music.ended = true;
    }
}

void Mixer::mixMusic(Music& music, int frames) {
    // Muted and faded out, the music keeps its place instead of decoding into silence.
    if (music.gain.isSilent() || music.ended) return;
    readMusic(music, frames);
    for (int i = 0; i < frames; ++i) {
        const std::int32_t g = music.gain.next();
        accumulator_[2 * std::size_t(i)] += (musicFrames_[2 * std::size_t(i)] * g) >> 16;
        accumulator_[2 * std::size_t(i) + 1] += (musicFrames_[2 * std::size_t(i) + 1] * g) >> 16;
    }
}

namespace {
// Above the knee the mix is squeezed fourfold and held under the ceiling, so a pile of
// effects over the music thickens instead of clipping.
std::int16_t limit(std::int32_t x) {
    const std::int32_t magnitude = x < 0 ? -x : x;
    if (magnitude <= Mixer::kKnee) return std::int16_t(x);
    // A magnitude of 40000 becomes 24000 + 16000 / 4 = 28000; from 56000 up the result stays at
    // 32000.
    const std::int32_t squeezed = std::min(Mixer::kKnee + (magnitude - Mixer::kKnee) / 4, Mixer::kCeiling);
    return std::int16_t(x < 0 ? -squeezed : squeezed);
}
}  // namespace

void Mixer::finish(std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const std::int32_t g = master_.next();
        for (int c = 0; c < 2; ++c) {
            const std::size_t at = 2 * std::size_t(i) + std::size_t(c);
            // The accumulated sum can exceed 16 bits, so its product with the gain is taken in 64
            // bits before the shift brings it back to sample scale.
            out[at] = limit(std::int32_t((std::int64_t(accumulator_[at]) * g) >> 16));
        }
    }
}

void Mixer::render(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    // The early returns below leave the buffer as it is here, so they give silence.
    std::fill(out, out + 2 * std::size_t(frames), std::int16_t(0));
    // Before the first logic step nothing is taken from the queue either, so what the game
    // asked while starting begins with its first frame.
    if (!started_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(queueMutex_);
        // applying_ was cleared by the previous call, so the game thread gets back an empty queue,
        // and the commands are applied after the lock is released.
        applying_.swap(queued_);
    }
    for (Command& c : applying_) apply(c);
    applying_.clear();
    // In the background, once faded, nothing moves: every sound resumes where it stopped.
    if (paused_ && master_.isSilent()) return;
    accumulator_.assign(2 * std::size_t(frames), 0);
    mixVoices(frames);
    if (outgoing_) {
        mixMusic(*outgoing_, frames);
        // Checked after mixing, so the last faded frames are heard before the stream is freed.
        if (outgoing_->gain.isSilent()) outgoing_.reset();
    }
    if (music_) mixMusic(*music_, frames);
    finish(out, frames);
}

}  // namespace engine
