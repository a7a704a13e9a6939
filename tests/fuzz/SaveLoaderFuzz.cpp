// libFuzzer target for the game's whole load path (LoadPathHarness.h): the save file, the
// store's file of unfinished payments and an export text, into the real game built once. Whatever
// the files hold, this must neither crash, nor hang, nor trip a sanitizer, and a save the game
// loaded and wrote again must load at the next start.
#include <cstdio>
#include <cstdlib>

#include "LoadPathHarness.h"

#ifndef BRONTAVO_ASSET_DIR
#error "BRONTAVO_ASSET_DIR must name the assets folder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static brontavo::fuzz::LoadPathHarness harness(BRONTAVO_ASSET_DIR);
    if (!harness.ready()) {
        std::fprintf(stderr, "the game has no save controller or no simulated store\n");
        std::abort();
    }
    const auto outcome = harness.Run(data, size);
    if (outcome.loaded && !outcome.reloaded) {
        std::fprintf(stderr, "a save that loaded was written back as one the next start refuses\n");
        std::abort();
    }
    return 0;
}
