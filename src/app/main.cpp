// brontavo: the game in a window, or headless for scripts and tests.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/App.h"

int main(int argc, char** argv) {
    try {
        return platform::RunApp(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brontavo: %s\n", e.what());
        return 1;
    }
}
