// The least an SDL program with a window does: open an 800 x 480 window (or one of the WxH
// given as its argument) on SDL's software renderer, then clear and present 60 times a second
// until it is closed. The window measurements compare the game against it.
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr Uint32 kFrameMs = 1000 / 60;

bool isQuit(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

int main(int argc, char** argv) {
    int width = kWidth, height = kHeight;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::fprintf(stderr, "bare-sdl-window: the size is WxH, not %s\n", argv[1]);
        return 2;
    }
    // Without this SDL would present its software drawing through a texture of an OpenGL
    // renderer, which loads Mesa and costs several times the drawing itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    for (bool running = true; running;) {
        const Uint32 start = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && !isQuit(event);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
