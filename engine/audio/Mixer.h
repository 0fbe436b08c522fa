#pragma once

#include "engine/audio/Ramp.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/VorbisStream.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Mixes the effects over the music into 48 kHz interleaved 16-bit stereo.
//
// Threads: the game thread asks (play, startMusic, the switches); one audio thread at a time
// pulls render(). What the game asks is queued under a lock held only to append or to swap
// the queue, never while mixing, so the game thread never waits on a mix. Everything the mix
// reads besides the queue belongs to the audio thread.
//
// Time: the mixer runs on the samples it is asked for. The headless runner asks for
// kFramesPerStep after each logic step, so what a step asks for begins exactly at that step's
// samples and a run's mix is the same on every run; a device asks at its own pace and what
// the game asked begins with its next buffer. Nothing is heard before startLogic() (the first
// logic step) nor while paused.
//
// Nothing is cut: a sound stopped by the voice cap, a switch or the background fades out over
// kCutFadeFrames; the music fades over kMusicFadeFrames. The mix never reaches full scale.
class Mixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kFramesPerStep = kRate / 60;
    static constexpr int kMaxVoices = 8;
    // Fast taps on one wheel retrigger its click: past this many at once the oldest fades.
    static constexpr int kMaxVoicesPerClip = 3;
    static constexpr int kCutFadeFrames = kRate / 200;
    static constexpr int kMusicFadeFrames = kRate / 4;
    // The limiter's knee and the ceiling no output sample passes.
    static constexpr std::int32_t kKnee = 24000;
    static constexpr std::int32_t kCeiling = 32000;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. An effect, once from its start; dropped while effects are off.
    void play(std::shared_ptr<const SoundClip> clip);
    // Game thread. Loops `music` from its start, fading out whatever music played before.
    void startMusic(std::unique_ptr<VorbisStream> music);
    void stopMusic();
    // Game thread. Off fades out what plays; music off keeps its place for when it comes on.
    void setEffectsOn(bool on);
    void setMusicOn(bool on);
    // Game thread. The background: silent at once (within kCutFadeFrames), resuming where it was.
    void setPaused(bool paused);
    // Game thread, from every logic step: output begins after the first.
    void startLogic() { started_.store(true, std::memory_order_release); }

    // Audio thread. Writes `frames` frames (2 * frames samples) of the mix to `out`.
    void render(std::int16_t* out, int frames);
    // Audio thread, for tests and benchmarks: effect voices sounding now (fading ones too).
    int voiceCount() const;

private:
    struct Command;
    struct Voice;
    struct Music;

    void push(Command command);
    void apply(Command& command);
    void startVoice(std::shared_ptr<const SoundClip> clip);
    void retire(Voice& voice);
    void mixVoices(int frames);
    void mixMusic(Music& music, int frames);
    void readMusic(Music& music, int frames);
    void finish(std::int16_t* out, int frames);

    std::mutex queueMutex_;
    std::vector<Command> queued_;
    std::atomic<bool> started_{false};

    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::unique_ptr<Music> music_;
    std::unique_ptr<Music> outgoing_;
    Ramp master_;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    bool paused_ = false;
    std::vector<std::int32_t> accumulator_;
    std::vector<std::int16_t> musicFrames_;
};

}  // namespace engine
