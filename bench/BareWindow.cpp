// The yardstick of bench/idle_cpu.sh: a bare SDL2 program with the game's window (540x960,
// resizable), the game's renderer flags and its 60 frames a second pacing, which only clears
// and presents each frame. `--frames N` quits after N frames (start-up time), `--title T` names
// the window; with BRONTAVO_FRAME_STATS set it logs its frame rate like the game does.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    std::string title = "bare";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--frames") frames = std::strtol(argv[i + 1], nullptr, 10);
        if (std::string(argv[i]) == "--title") title = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const bool stats = SDL_getenv("BRONTAVO_FRAME_STATS") != nullptr;
    const double period = 1.0 / 60;
    double next = Seconds() + period, since = Seconds();
    long count = 0, window_count = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ++count;
        ++window_count;
        if (frames > 0 && count >= frames) break;
        double now = Seconds();
        if (stats && now - since >= 5) {
            SDL_Log("frames: %.1f updates/s, %.1f drawn/s", window_count / (now - since), window_count / (now - since));
            since = now;
            window_count = 0;
        }
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
        next = std::max(next + period, Seconds() - period);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
