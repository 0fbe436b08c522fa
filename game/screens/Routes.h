#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The roads between screens. A screen builds the next one only through these factories, so no
// screen needs another's class; each builds it with the engine it is given.
namespace game::routes {

// The fade between the main menu, the level select and the levels.
inline constexpr float kFadeSec = 1.0f;
// The slower fade into the main menu, from the splash and from the coming-soon screen.
inline constexpr float kMenuFadeSec = 1.8f;

std::unique_ptr<engine::Scene> splash(engine::Engine& engine);
std::unique_ptr<engine::Scene> mainMenu(engine::Engine& engine);
// Every picture the main menu shows, its margins' art among them.
std::vector<std::string> mainMenuPictures();
std::unique_ptr<engine::Scene> levelSelect(engine::Engine& engine);
// Level `number`'s screen, from the level registry; null outside 1..64.
std::unique_ptr<engine::Scene> level(engine::Engine& engine, int number);
std::unique_ptr<engine::Scene> comingSoon(engine::Engine& engine);

using SceneMaker = std::function<std::unique_ptr<engine::Scene>(engine::Engine&)>;
// Replaces the running scene with the one `next` makes, through a fade of `fadeSec`, once the
// files of `pictures` are here (at once, but on a host that fetches its art after the start):
// a screen made before its pictures arrive would show them missing. The wait belongs to
// `from`, the layer that asks, and ends with it; asked again, the later ask holds.
void replaceOnceArrived(engine::Node& from, std::vector<std::string> pictures, SceneMaker next,
                        float fadeSec);
// The same, once every file the host fetches is here: for the screens past the main menu,
// which between them show all the rest.
void replaceOnceAllArrived(engine::Node& from, SceneMaker next, float fadeSec);

}  // namespace game::routes
