/*
 * Scans a directory for an entry whose name starts with renderD; a directory that cannot be read
 * counts as having none.
 */
#include "platform/desktop/RenderNode.h"

#include <string_view>

namespace platform::desktop {

bool hasRenderNode(const std::filesystem::path& dri) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec))
        if (std::string_view(it->path().filename().native()).starts_with("renderD")) return true;
    return false;
}

}  // namespace platform::desktop
