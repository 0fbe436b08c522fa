#pragma once

#include "engine/audio/Mixer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The engine's sound service: the game asks for effects and music by name (the file
// `sounds/NAME.ogg` under the asset root) when things happen; the host pulls the mix from
// mixer() on its audio thread. Game thread only, apart from mixer().render().
//
// A sound that is missing or not a Vorbis file the mixer takes is one warning on the host
// log, then silence whenever it is asked for: the game plays on.
//
// A host that fetches the sounds after the game starts (the browser) calls awaitSounds()
// first: until soundsArrived() every sound is silent and nothing is read or warned, and the
// music asked for meanwhile starts once they are there. Sounds that never come leave the game
// silent, as it plays on.
class Audio {
public:
    explicit Audio(std::filesystem::path assetRoot);

    // Plays the effect `name` once.
    void play(std::string_view name);
    // Loops the music `name`; asked again while it plays, it plays on undisturbed.
    void playMusic(std::string_view name);
    void stopMusic();

    // The sounds are not under the asset root yet: silence, and no word, until soundsArrived().
    void awaitSounds() { awaiting_ = true; }
    // The sounds are there now: the music the game last asked for (and did not stop) starts.
    void soundsArrived();
    bool isAwaitingSounds() const { return awaiting_; }

    void setSoundOn(bool on);
    void setMusicOn(bool on);
    bool isSoundOn() const { return soundOn_; }
    bool isMusicOn() const { return musicOn_; }
    // The host's background: silent at once; resumes where it was.
    void setPaused(bool paused) { mixer_.setPaused(paused); }
    // Called by the director after each logic step.
    void logicStep() { mixer_.startLogic(); }

    Mixer& mixer() { return mixer_; }

private:
    SoundBytes bytes(std::string_view name);
    std::shared_ptr<const SoundClip> clip(std::string_view name);

    std::filesystem::path folder_;
    std::map<std::string, SoundBytes, std::less<>> files_;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
    std::string music_;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool awaiting_ = false;
    Mixer mixer_;
};

}  // namespace engine
