#pragma once

#include <filesystem>

namespace platform::desktop {

// Where the kernel lists the GPUs a program may draw with.
inline constexpr const char* kDriDirectory = "/dev/dri";

// Whether `dri` holds a render node (renderD*), the device any accelerated renderer on Linux
// draws through. Without one an OpenGL renderer could only be Mesa's software rasterizer.
bool hasRenderNode(const std::filesystem::path& dri = kDriDirectory);

}  // namespace platform::desktop
