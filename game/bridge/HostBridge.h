#pragma once

#include <string_view>

namespace engine {
class JavaStaticCalls;
}

namespace game {

// The Java package of the host classes AppActivity and GameInfo, with slashes.
inline constexpr std::string_view kHostPackage = "com/riddlewheels/game";

inline constexpr std::string_view kAppActivity = "AppActivity";
inline constexpr std::string_view kGameInfo = "GameInfo";

// Calls the static void method `method` of the host class `className`: look it up, call
// it, delete the class reference. Returns false, having called nothing, when the lookup
// fails; the caller's handler then ends at once.
bool callHostMethod(engine::JavaStaticCalls& java, std::string_view className, std::string_view method);

}  // namespace game
