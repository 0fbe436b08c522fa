/*
 * Turns a level number known only at run time into a screen of the class template made for that
 * number. Both lookups reject numbers outside 1 to kLevelCount, then index their own table with
 * number - 1.
 */
#include "game/levels/Levels.h"

// Compiled into every build of the game, so a broken record fails the product build too.
#include "game/content/CatalogueChecks.h"

#include <array>
#include <string>
#include <utility>

namespace game {

namespace {
using Factory = std::unique_ptr<engine::Scene> (*)(engine::Engine&);

template <std::size_t... I>
constexpr std::array<Factory, sizeof...(I)> makeFactories(std::index_sequence<I...>) {
    // The pack counts from 0, so entry 0 builds level 1 and entry 4 builds level 5.
    return {&Level<int(I) + 1>::createScene...};
}

constexpr auto kFactories = makeFactories(std::make_index_sequence<kLevelCount>());

const std::array<std::string, kLevelCount> kScreenNames = [] {
    std::array<std::string, kLevelCount> names;
    for (int i = 0; i < kLevelCount; ++i) names[std::size_t(i)] = "Level" + std::to_string(i + 1);
    return names;
}();
}  // namespace

std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int number) {
    if (number < 1 || number > kLevelCount) return nullptr;
    return kFactories[std::size_t(number - 1)](engine);
}

std::string_view levelScreenName(int number) {
    if (number < 1 || number > kLevelCount) return {};
    return kScreenNames[std::size_t(number - 1)];
}

}  // namespace game
