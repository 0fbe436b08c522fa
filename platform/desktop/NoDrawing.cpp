#include "platform/desktop/OffscreenDrawing.h"

namespace desktop {

std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing() { return nullptr; }

}  // namespace desktop
