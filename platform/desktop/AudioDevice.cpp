/*
 * Plays the mixer through SDL: open() sets up the device and starts it, and from then on SDL calls
 * fill() for each buffer until the destructor closes the device.
 */
#include "platform/desktop/AudioDevice.h"

#include "engine/audio/Mixer.h"

#include <cstdio>

namespace platform::desktop {

std::unique_ptr<AudioDevice> AudioDevice::open(engine::Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "riddle: no sound (%s); the game plays on silent\n", SDL_GetError());
        return nullptr;
    }
    // Made before the device is opened because the callback is given its address.
    std::unique_ptr<AudioDevice> device(new AudioDevice(mixer));
    SDL_AudioSpec wanted{};
    wanted.freq = engine::Mixer::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts to whatever the hardware takes, so the callback always
    // sees the mixer's own format.
    SDL_AudioSpec got{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device->device_ == 0) {
        std::fprintf(stderr, "riddle: no sound (%s); the game plays on silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so the callback first runs after this call, when device_ is
    // already set.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo frame of 16-bit samples takes 4 bytes: 1920 bytes are 480 frames.
    device->mixer_.render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace platform::desktop
