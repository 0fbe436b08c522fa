#include "platform/desktop/OffscreenDrawing.h"

namespace desktop {

std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing(RendererKind, engine::Size, int, std::string& error) {
    error = "this build does not draw";
    return nullptr;
}

}  // namespace desktop
