/*
 * Copies the sound and music settings between the store and the engine's audio.
 */
#include "game/screens/SoundSwitch.h"

#include "engine/host/Engine.h"

namespace game {

void SoundSwitch::applyStored(engine::Engine& engine) {
    // Any value but 0 is on: a hand-edited 2 does not silence the game.
    engine.audio().setSoundOn(engine.store().getInteger(kSoundOnKey, 1) != 0);
    engine.audio().setMusicOn(engine.store().getInteger(kMusicOnKey, 1) != 0);
}

bool SoundSwitch::isOn(engine::Engine& engine) {
    return engine.audio().isSoundOn() || engine.audio().isMusicOn();
}

void SoundSwitch::toggle(engine::Engine& engine) {
    // Both settings get the same new value instead of being flipped one by one: with sound on and
    // music off, isOn is true, so both end up off.
    const bool on = !isOn(engine);
    engine.audio().setSoundOn(on);
    engine.audio().setMusicOn(on);
    engine.store().setInteger(kSoundOnKey, on ? 1 : 0);
    engine.store().setInteger(kMusicOnKey, on ? 1 : 0);
    engine.store().flush();
}

}  // namespace game
