#pragma once

#include "Synth.h"

namespace soundgen {

inline constexpr double kMusicLoopSec = 32.0;

// The menu and level music: a gentle loop of kMusicLoopSec seconds whose last sample runs on
// into its first (every note that outlasts the end sounds again from the start).
Clip makeMusic(std::uint32_t seed);

}  // namespace soundgen
