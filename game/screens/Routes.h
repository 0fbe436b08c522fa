#pragma once

#include "engine/scene/Scene.h"

#include <memory>

// The roads between screens. A screen builds the next one only through these factories, so no
// screen needs another's class; each builds it with the engine it is given.
namespace game::routes {

// The fade between the main menu, the level select and the levels.
inline constexpr float kFadeSec = 1.0f;
// The slower fade into the main menu, from the splash and from the coming-soon screen.
inline constexpr float kMenuFadeSec = 1.8f;

std::unique_ptr<engine::Scene> splash(engine::Engine& engine);
std::unique_ptr<engine::Scene> mainMenu(engine::Engine& engine);
std::unique_ptr<engine::Scene> levelSelect(engine::Engine& engine);
// Level `number`'s screen, from the level registry; null outside 1..64.
std::unique_ptr<engine::Scene> level(engine::Engine& engine, int number);
std::unique_ptr<engine::Scene> comingSoon(engine::Engine& engine);

}  // namespace game::routes
