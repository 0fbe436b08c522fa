#pragma once

#include "engine/image/Image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why the asset at `relPath` under `root` cannot serve the game, decoded the way the game
// decodes it, or an empty string when it can: a picture must decode to a non-zero size, a
// bitmap font must parse, have its page pictures, and draw every letter and digit inside
// them, and a TrueType font must draw a letter. The kind is told by the file's extension.
// A picture that serves leaves its pixels in `picture` when that is given, for a caller that
// shows it next and need not decode it again.
std::string whyAssetIsUnusable(const std::filesystem::path& root, std::string_view relPath,
                               std::optional<RgbaPixels>* picture = nullptr);

}  // namespace engine
