// Preloaded into a program with a window (LD_PRELOAD), writes the monotonic clock's reading
// at the program's first SDL_RenderPresent, in nanoseconds, to the file named by
// FIRST_PRESENT_FILE: the measurement of exec to first present needs no help from the program.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool written = false;
    if (!written) {
        written = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (const char* path = std::getenv("FIRST_PRESENT_FILE")) {
            if (std::FILE* out = std::fopen(path, "w")) {
                std::fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fclose(out);
            }
        }
    }
    if (real) real(renderer);
}
