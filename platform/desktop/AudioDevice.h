#pragma once

#include <SDL.h>

#include <memory>

namespace engine {
class Mixer;
}

namespace platform::desktop {

// The window's sound: SDL's default output device at the mixer's rate, in 16-bit stereo, its
// callback pulling the mix on SDL's audio thread. Owns the device and the audio subsystem;
// must go before the mixer does (the window session declares it after the host session).
class AudioDevice {
public:
    // The device buffer, in frames: 10 ms, so a click is heard within a frame of its tap.
    static constexpr int kBufferFrames = 480;

    // Opens and starts the device. A missing or busy device is one warning line on standard
    // error and null: the game plays on, silent.
    static std::unique_ptr<AudioDevice> open(engine::Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice(engine::Mixer& mixer) : mixer_(mixer) {}
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    engine::Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform::desktop
