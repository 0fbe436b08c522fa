#pragma once

#include <string>
#include <vector>

namespace riddle {

// Every file the game's screens name, relative to the asset root.
std::vector<std::string> requiredAssets();

}  // namespace riddle
