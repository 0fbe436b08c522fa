#pragma once

#include <string>
#include <string_view>

namespace game {

// The margins' picture of a screen whose full-screen background is `background`: the wider
// and taller companion tools/artgen draws for it, the same path under `wide/` as a JPEG
// ("Image/mainpage.png" -> "wide/Image/mainpage.jpg").
std::string marginArtFor(std::string_view background);

}  // namespace game
