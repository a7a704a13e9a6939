// Start-up as the player sees it: building the saved late game and drawing its first frame with
// a fresh renderer (every sprite rasterised, every text laid out for the first time), then a
// frame after that, when everything is cached. Drawn in software onto a 1080x1920 surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "Allocations.h"
#include "LateGame.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SpriteSizes.h"
#include "scene/Game.h"

namespace {

struct Surface {
    Surface() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        // The format of an X window's image (24-bit depth), which the window draws into.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

void BM_LaunchAndFirstDrawnFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ManualWallClock clock(1'767'225'600);
    engine::ScopedWallClock useClock(clock);
    Surface target;
    std::filesystem::path assets = BRONTAVO_ASSET_DIR;
    platform::SpriteSizes::Install(assets / "sprites");
    const auto dir = bench::WriteLateGame("brontavo-first-frame-bench");
    for (auto _ : state) {
        scene::Game game({assets, dir});
        game.Frame(1.0f / 60);
        platform::Renderer renderer(*target.renderer, assets / "sprites");
        renderer.Draw(game.scene());
        SDL_RenderPresent(target.renderer);
    }
}
BENCHMARK(BM_LaunchAndFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A game launched from `saveDir` with its first frame run and drawn once, so what a benchmark
// times afterwards is a later frame with everything cached.
struct DrawnGame {
    explicit DrawnGame(const std::filesystem::path& saveDir) : game({assets, saveDir}) {
        game.Frame(1.0f / 60);
        renderer.Draw(game.scene());
    }
    // Before the game is built: its start-up lines would run into the benchmark's table.
    struct Quiet {
        Quiet() { engine::Log::SetEcho(false); }
    } quiet;
    Surface target;
    std::filesystem::path assets = BRONTAVO_ASSET_DIR;
    scene::Game game;
    platform::Renderer renderer{*target.renderer, assets / "sprites"};
};

void BM_DrawCachedFrame(benchmark::State& state) {
    DrawnGame drawn(bench::WriteLateGame("brontavo-cached-frame-bench"));
    for (auto _ : state) {
        drawn.game.Frame(1.0f / 60);
        drawn.renderer.Draw(drawn.game.scene());
    }
}
BENCHMARK(BM_DrawCachedFrame)->Unit(benchmark::kMillisecond);

// The same late-game frame as the window draws it: only the rectangles that changed. The counter
// `allocations` is the heap allocations of a frame, the game's and the drawing's.
void BM_DrawLateFrameChangesOnly(benchmark::State& state) {
    DrawnGame drawn(bench::WriteLateGame("brontavo-changed-frame-bench"));
    for (int i = 0; i < 120; ++i) {  // every cache warm, every buffer at its size
        drawn.game.Frame(1.0f / 60);
        (void)drawn.renderer.DrawIfChanged(drawn.game.scene());
    }
    double pixels = 0;
    const std::uint64_t allocations = bench::Allocations();
    for (auto _ : state) {
        drawn.game.Frame(1.0f / 60);
        benchmark::DoNotOptimize(drawn.renderer.DrawIfChanged(drawn.game.scene()));
        pixels += static_cast<double>(drawn.renderer.redrawnPixels());
    }
    state.counters["redrawn"] = benchmark::Counter(pixels / (1080.0 * 1920), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocations),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawLateFrameChangesOnly)->Unit(benchmark::kMillisecond);

// A new game standing idle: each frame runs and finds its picture unchanged, so nothing is
// drawn. What is left is the check that nothing changed.
void BM_UnchangedFrame(benchmark::State& state) {
    DrawnGame drawn(bench::FreshSaveDir("brontavo-unchanged-frame-bench"));
    double frames = 0;
    for (auto _ : state) frames += drawn.renderer.DrawIfChanged(drawn.game.scene()) ? 1 : 0;
    state.counters["drawn"] = frames;
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
