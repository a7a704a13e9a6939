// The yardsticks of bench/idle_cpu.sh: a bare SDL2 program with the game's window (540x960,
// resizable), the game's renderer flags and its 60 frames a second pacing, which only clears
// and presents each frame. `--software` draws with SDL's software renderer into X's own image, as
// the game does where OpenGL would run on the processor: the floor the game is held to there.
// `--frames N` quits after N frames (start-up time), `--title T` names the window; with
// BRONTAVO_FRAME_STATS set it logs its frame rate like the game does, with BRONTAVO_STARTUP_TIMES
// the wall clock at its first presented frame, as the game's start-up marks do.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The same line as the game's start-up mark of its first presented frame (only the wall clock).
void MarkFirstFrame() {
    if (!SDL_getenv("BRONTAVO_STARTUP_TIMES")) return;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::fprintf(stderr, "startup: first frame presented @%ld.%09ld\n", static_cast<long>(t.tv_sec), t.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    std::string title = "bare";
    bool software = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        software |= a == "--software";
        if (i + 1 == argc) break;
        if (a == "--frames") frames = std::strtol(argv[i + 1], nullptr, 10);
        if (a == "--title") title = argv[i + 1];
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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
        if (count == 0) MarkFirstFrame();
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
