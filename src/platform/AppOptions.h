#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct AppOptions {
    bool headless = false;
    bool dumpTree = false;
    bool help = false;
    std::filesystem::path script;
    std::filesystem::path saveDir;
    std::filesystem::path assetDir;
    std::optional<double> now;            // Unix seconds for the headless clock
    std::optional<std::uint64_t> seed;
    double adLoadDelay = 2;               // simulated rewarded video
    double adVideoSeconds = 5;
    bool adFail = false;
    // Window only: quit (and save) after this many drawn frames; 0 runs until the window closes.
    // For timing the start-up and for smoke tests on a display.
    std::uint64_t windowFrames = 0;
    // The window's size, or headless the size of every `screenshot` (the canvas is scaled to
    // fit, as on a phone of that resolution). Unset: a 540x960 window, 1080x1920 screenshots.
    std::optional<PixelSize> size;
};

// Parses the command line; a bad option throws std::invalid_argument naming it.
AppOptions ParseAppOptions(const std::vector<std::string>& args);
std::filesystem::path DefaultSaveDir();
std::filesystem::path DefaultAssetDir();
const char* AppUsage();

}  // namespace platform
