#pragma once

#include <string_view>

// The names of the sounds the game asks the engine for: files under assets/sounds/.
namespace game::sounds {

inline constexpr std::string_view kWheelForward = "wheel_forward";
inline constexpr std::string_view kWheelBack = "wheel_back";
inline constexpr std::string_view kSolved = "solved";
inline constexpr std::string_view kDoor = "door";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kPageLeft = "page_left";
inline constexpr std::string_view kPageRight = "page_right";
inline constexpr std::string_view kSplashLand = "splash_land";
inline constexpr std::string_view kClosing = "closing";
// Plays from the main menu on, through the level select and every level.
inline constexpr std::string_view kMusic = "music";

}  // namespace game::sounds
