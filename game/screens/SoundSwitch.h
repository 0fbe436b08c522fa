#pragma once

#include "engine/input/Event.h"

namespace engine {
class Engine;
}

namespace game {

// Sound and music on or off, kept in the store as "SoundOn" and "MusicOn" (1 on, 0 off;
// missing reads as on) so the choice outlives the session.
class SoundSwitch {
public:
    static constexpr const char* kSoundOnKey = "SoundOn";
    static constexpr const char* kMusicOnKey = "MusicOn";

    // Gives the engine's sound what the store holds; at launch.
    static void applyStored(engine::Engine& engine);
    // On when either is on: what the speaker shows.
    static bool isOn(engine::Engine& engine);
    // The speaker and the M key: anything on turns both off, both off turns both on. Stored
    // and flushed at once.
    static void toggle(engine::Engine& engine);
    // The key that toggles (M), wherever a letter does not spell an answer.
    static bool isToggleKey(engine::KeyCode code) { return code == engine::letterKey('M'); }
};

}  // namespace game
