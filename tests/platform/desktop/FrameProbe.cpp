// Preloaded into the window program (LD_PRELOAD), writes a line to the file named by
// FRAME_PROBE_FILE at each frame the program runs (its event queue polled empty) and each
// present, with the monotonic clock in nanoseconds: how often the window wakes and draws, seen
// from outside it.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace {

void note(const char* what) {
    static std::FILE* out = [] {
        const char* path = std::getenv("FRAME_PROBE_FILE");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!out) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(out, "%s %lld\n", what, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(out);
}

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
    static const auto poll = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    const int got = poll ? poll(event) : 0;
    if (!got) note("frame");
    return got;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    note("present");
    if (present) present(renderer);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto swap = real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    note("present");
    if (swap) swap(window);
}
