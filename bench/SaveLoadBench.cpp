#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "../tests/persistence/Harbour.h"

namespace {

using brontavo::test::Harbour;

// A late game: twelve docks, each with a level-200 ship, sixteen ship kinds. The save folder sits
// in memory (/dev/shm) so the figure is the serialisation and the write, not the disk's fsync.
struct LateGame : Harbour {
    LateGame() : Harbour(Folder(), 12, 16) {
        // The game saves only once it has loaded: start from a finished tutorial, then build on it.
        WriteFile("SaveFile.json", R"({"tutorial": {"type": "int", "value": 12}})");
        save->Load();
        for (int dock = 1; dock <= 12; ++dock) Own(1 + dock % 16, 200, dock);
        credits->update(LargeNumber::FromParts(4.2, 123));
        Frames(2);
        save->OnApplicationPause(true);
    }
    static std::filesystem::path Folder() {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
        return base / "brontavo-save-bench";
    }
    [[nodiscard]] double FileSize() const {
        return static_cast<double>(std::filesystem::file_size(dir / "SaveFile.json"));
    }
};

void BM_SaveLateGame(benchmark::State& state) {
    LateGame game;
    for (auto _ : state) game.save->OnApplicationPause(true);
    state.counters["file_bytes"] = game.FileSize();
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

void BM_LoadLateGame(benchmark::State& state) {
    LateGame game;
    for (auto _ : state) {
        game.save->Load();
        state.PauseTiming();
        game.Frames(1, 0);  // the released sailing ships leave the scene at the end of a frame
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = game.FileSize();
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace
