#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct NamedClip {
    std::string name;  // the file stem under assets/sounds/, the name the game asks for
    Clip clip;
    int channels;  // 1: both channels of `clip` are the same and the file is mono
};

// Every effect the game plays, each from its own stream of `seed`.
std::vector<NamedClip> makeEffects(std::uint32_t seed);

}  // namespace soundgen
