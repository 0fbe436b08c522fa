/*
 * Refuses each request for a drawing with null and a reason in `error`.
 */
#include "platform/desktop/OffscreenDrawing.h"

namespace platform::desktop {

std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing(RendererKind, engine::Size, int, std::string& error) {
    error = "this build does not draw";
    return nullptr;
}

}  // namespace platform::desktop
