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

// The once-a-frame check of release builds. In a browser WebGL's getError waits for the GPU
// process to finish every command sent so far, which made a frame's CPU time sixty times its
// own work (18 ms against 0.3 ms on the level select), so there only debug builds check.
#if defined(__EMSCRIPTEN__) && defined(NDEBUG)
inline bool frameCheckGl(const char*) { return true; }
#else
inline bool frameCheckGl(const char* where) { return checkGlErrors(where); }
#endif

}  // namespace engine::gles2
