#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/SaveStore.h"
#include "platform/store/SimulatedStoreConfig.h"

namespace platform {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct AppOptions {
    bool headless = false;
    bool dumpTree = false;
    bool help = false;
    bool version = false;
    std::filesystem::path script;
    // --export-save FILE, --import-save FILE: the save folder's save to or from an export text
    // ("-": standard output or input), without a window.
    std::filesystem::path exportSave;
    std::filesystem::path importSave;
    std::filesystem::path saveDir;
    std::filesystem::path assetDir;
    std::optional<double> now;            // Unix seconds for the headless clock
    std::optional<std::uint64_t> seed;
    double adLoadDelay = 2;               // simulated rewarded video
    std::optional<double> adVideoSeconds;  // unset: the length in assets/Ads.json
    bool adFail = false;
    bool adCapNone = false;  // --ad-cap none: no frequency cap (scripts of many videos)
    // The simulated store: what the next purchases do (--purchase fail,twice ...).
    std::vector<PurchaseOutcome> purchases;
    // Simulates a save folder that refuses saves (read-only, disk-full), to see what the player is told.
    engine::SaveFault saveFault = engine::SaveFault::None;
    // Window only: quit (and save) after this many drawn frames; 0 runs until the window closes.
    // For timing the start-up and for smoke tests on a display.
    std::uint64_t windowFrames = 0;
    // The window's size, or headless the size of every `screenshot` (the canvas is scaled to
    // fit, as on a phone of that resolution). Unset: a 540x960 window, 1080x1920 screenshots.
    std::optional<PixelSize> size;
    // The balance run: plays the game headless for this many simulated hours with a strategy
    // and writes its report (run.csv, milestones.csv) into reportDir.
    std::optional<double> simulateHours;
    std::string strategy;
    std::filesystem::path reportDir;
    // A session strategy's own schedule: the times of day its sessions begin ("8:00,13:00") and
    // how long each lasts; unset, the strategy's profile.
    std::vector<double> sessionTimes;  // seconds after midnight
    std::optional<double> sessionMinutes;
};

// The limits of the numeric options: far past any real use, short of what a typo makes of them.
inline constexpr double kMaxNow = 253402300799;          // the last second of the year 9999
inline constexpr double kMaxAdSeconds = 3600;             // an hour of simulated ad loading or playing
inline constexpr double kMaxSimulateHours = 24 * 365;       // a year of simulated play
inline constexpr double kMaxSessionMinutes = 24 * 60;
inline constexpr std::uint64_t kMaxWindowFrames = 60ULL * 86400 * 365;  // a year at 60 frames a second

// Parses the command line; a bad option throws std::invalid_argument naming it.
AppOptions ParseAppOptions(const std::vector<std::string>& args);
std::filesystem::path DefaultSaveDir();
// Without --assets: the assets installed beside the game (`installed`, relative to the folder
// of the executable) when they are there, else `built`, the source tree a build tree plays with.
std::filesystem::path FindAssetDir(const std::filesystem::path& executableDir,
                                   const std::filesystem::path& installed, const std::filesystem::path& built);
std::filesystem::path ExecutableDir();
std::filesystem::path DefaultAssetDir();
const char* AppUsage();
const char* AppVersion();  // the CMake project's version

}  // namespace platform
