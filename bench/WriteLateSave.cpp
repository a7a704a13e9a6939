// Writes the late game of the benchmarks (every dock holding a ship, all of them sailing) into
// the save directory given, for bench/idle_cpu.sh.
#include <cstdio>
#include <filesystem>

#include "LateGame.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brontavo_late_save DIR\n");
        return 1;
    }
    engine::Log::SetEcho(false);
    bench::WriteLateGameTo(argv[1]);
    return 0;
}
