#pragma once

#include "engine/scene/Scene.h"

#include <memory>

// The roads between screens. A screen builds the next one only through these factories, so no
// screen needs another's class.
namespace game::routes {

// The fade between the main menu, the level select and the levels.
inline constexpr float kFadeSec = 1.0f;
// The slower fade into the main menu, from the splash and from the coming-soon screen.
inline constexpr float kMenuFadeSec = 1.8f;

std::unique_ptr<engine::Scene> splash();
std::unique_ptr<engine::Scene> mainMenu();
std::unique_ptr<engine::Scene> levelSelect();
// Level `number`'s screen, from the level registry; null outside 1..64.
std::unique_ptr<engine::Scene> level(int number);
std::unique_ptr<engine::Scene> comingSoon();

}  // namespace game::routes
