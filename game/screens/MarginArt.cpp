/*
 * Builds the companion path by swapping the extension.
 */
#include "game/screens/MarginArt.h"

namespace game {

std::string marginArtFor(std::string_view background) {
    const std::size_t dot = background.rfind('.');
    const std::size_t slash = background.rfind('/');
    // A dot before the last slash belongs to a folder, so "a.b/c" becomes "wide/a.b/c.jpg".
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    std::string path = "wide/";
    path += background.substr(0, hasExtension ? dot : background.size());
    path += ".jpg";
    return path;
}

}  // namespace game
