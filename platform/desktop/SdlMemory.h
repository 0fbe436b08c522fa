#pragma once

namespace platform::desktop {

// Hands SDL's allocations to the pixel memory before SDL makes any: the software renderer's
// textures, a picture's size each, then go back to the system when freed. From the C
// library's heap, the textures of screens gone leave holes the process keeps resident, and a
// freed large block raises the size the heap serves itself, so the next ones land there too.
// Only SDL's own blocks go this way; the process's allocator is left as it is.
void routeSdlMemoryToPixelMemory();

}  // namespace platform::desktop
