#pragma once

namespace engine::gles2 {

// Reads and reports every pending GL error, naming `where`; true when there was none.
// Debug builds check after each GL step; release builds only once a frame, since the
// query can stall a driver's pipeline.
bool checkGlErrors(const char* where);

#ifdef NDEBUG
inline bool debugCheckGl(const char*) { return true; }
#else
inline bool debugCheckGl(const char* where) { return checkGlErrors(where); }
#endif

}  // namespace engine::gles2
