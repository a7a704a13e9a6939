/*
 * Turns the command line into an AppOptions, or throws std::invalid_argument with a message that
 * RunApp prints above the usage text before it returns 1. ParseAppOptions sets the default folders
 * first, then walks the arguments from left to right, handing values to the small parsers in the
 * anonymous namespace. Rules about which options go together are checked only after the last
 * argument, so the order of the options doesn't matter to them. The folder helpers choose where
 * saves and assets live when no option names a place.
 */
#include "platform/AppOptions.h"

#include <SDL_filesystem.h>
#include <fmt/format.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/NumberText.h"

#ifndef BRONTAVO_ASSET_DIR
// Used when the build defines no path of its own; being relative, it depends on the folder the
// game is started from.
#define BRONTAVO_ASSET_DIR "assets"
#endif
#ifndef BRONTAVO_INSTALLED_ASSETS
// Relative to the executable's folder, not to the working directory: FindAssetDir joins the two.
#define BRONTAVO_INSTALLED_ASSETS "../share/brontavo"
#endif

namespace platform {
namespace {

#ifndef BRONTAVO_VERSION
#error "the build names the version (BRONTAVO_VERSION, from the CMake project)"
#endif

// Reads hours and minutes as well as seconds: the unit is only the word passed in what, which goes
// into the message, and max is in that same unit.
double Seconds(const std::string& option, const std::string& text, double max, const char* what) {
    if (auto v = ReadDecimal(text, 0, max)) return *v;
    throw std::invalid_argument(fmt::format("{} expects {} from 0 to {}, got '{}'", option, what, max, text));
}

std::uint64_t Whole(const std::string& option, const std::string& text, std::uint64_t max) {
    if (auto v = ReadWhole(text, max)) return *v;
    throw std::invalid_argument(fmt::format("{} expects a whole number from 0 to {}, got '{}'", option, max, text));
}

// "WxH" in pixels, each side from 16 to 8192 (SDL's surfaces and textures hold that).
PixelSize ParseSize(const std::string& option, const std::string& text) {
    const auto x = text.find('x');
    // Gives -1 for a side that isn't plain digits, which the range test below then refuses. The
    // limit of five characters keeps std::stoi from overflowing. The text is split at the first x,
    // so "1080x1920x2" leaves "1920x2" as the height and fails.
    auto side = [&](const std::string& part) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 5) return -1;
        return std::stoi(part);
    };
    if (x != std::string::npos) {
        PixelSize size{side(text.substr(0, x)), side(text.substr(x + 1))};
        auto fits = [](int v) { return v >= 16 && v <= 8192; };
        if (fits(size.width) && fits(size.height)) return size;
    }
    throw std::invalid_argument(option + " expects WIDTHxHEIGHT in pixels (16 to 8192 each), got '" + text + "'");
}

std::vector<PurchaseOutcome> ParsePurchases(const std::string& text) {
    std::vector<PurchaseOutcome> outcomes;
    std::size_t at = 0;
    // The <= lets an empty last part through to ParsePurchaseOutcome, so a trailing comma isn't
    // silently dropped. With "fail,twice" the first comma is at 4 and the next part starts at 5;
    // no comma follows, so the end is 10, at becomes 11 and the loop stops.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        outcomes.push_back(ParsePurchaseOutcome(text.substr(at, comma - at)));
        at = comma + 1;
    }
    return outcomes;
}

// The result is always true, since any word but "none" throws; it goes straight into adCapNone.
bool ParseAdCap(const std::string& text) {
    if (text == "none") return true;
    throw std::invalid_argument("--ad-cap expects none (the cap itself is set in assets/Ads.json), got '" +
                                text + "'");
}

// "8:00,13:00,20:00": times of day, each H:MM, in the order they come in a day.
std::vector<double> ParseSessionTimes(const std::string& text) {
    std::vector<double> times;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(at, comma - at);
        const auto colon = part.find(':');
        const auto hours = colon == std::string::npos ? std::nullopt : ReadWhole(part.substr(0, colon), 23);
        // The distance from the colon to the end must be 3, which means exactly two minute digits:
        // "8:00" has size 4 and its colon at 1, while "8:5" gives 2 and is refused.
        const auto minutes = colon == std::string::npos || part.size() - colon != 3
                                 ? std::nullopt
                                 : ReadWhole(part.substr(colon + 1), 59);
        // Seconds since midnight, so 8:00 becomes 28800 and 13:00 becomes 46800; -1 marks a part
        // that couldn't be read.
        const double time = hours && minutes ? static_cast<double>(*hours * 3600 + *minutes * 60) : -1;
        // Equal times are refused too, so the list is strictly rising and stays within one day.
        if (time < 0 || (!times.empty() && time <= times.back()))
            throw std::invalid_argument(
                "--sessions expects times of day H:MM in rising order, comma-separated (8:00,13:00), got '" +
                text + "'");
        times.push_back(time);
        at = comma + 1;
    }
    return times;
}

engine::SaveFault ParseSaveFault(const std::string& text) {
    if (text == "read-only") return engine::SaveFault::ReadOnly;
    if (text == "disk-full") return engine::SaveFault::DiskFull;
    throw std::invalid_argument("--save-fault expects read-only or disk-full, got '" + text + "'");
}

// Any one of the three options makes the other two required; with none of them there is nothing to
// check.
void CheckSimulate(const AppOptions& o) {
    const bool any = o.simulateHours || !o.strategy.empty() || !o.reportDir.empty();
    if (!any) return;
    if (!o.simulateHours || o.strategy.empty() || o.reportDir.empty())
        throw std::invalid_argument("--simulate HOURS, --strategy NAME and --report DIR go together");
    // RunApp starts a simulation before it looks at headless or dumpTree, so without this check
    // those options would be ignored without a word. A frame count of 0 passes as if it hadn't
    // been given.
    if (o.headless || o.dumpTree || o.windowFrames > 0)
        throw std::invalid_argument("--simulate runs by itself: not with --headless, --dump-tree or --frames");
}

void CheckSessions(const AppOptions& o) {
    if ((!o.sessionTimes.empty() || o.sessionMinutes) && !o.simulateHours)
        throw std::invalid_argument("--sessions and --session-minutes are for --simulate");
    // Zero has to be caught here because Seconds accepts a range that starts at 0.
    if (o.sessionMinutes && *o.sessionMinutes <= 0)
        throw std::invalid_argument("--session-minutes expects minutes above 0");
}

}  // namespace

const char* AppVersion() { return BRONTAVO_VERSION; }

// Written by hand apart from the parsing chain, so an option added to ParseAppOptions needs its
// place here too. RunApp prints it for --help and after a bad command line.
const char* AppUsage() {
    return "usage: brontavo [--save-dir DIR] [--assets DIR] [--ad-delay S] [--ad-length S] [--ad-fail] "
           "[--ad-cap none]\n"
           "                [--frames N]\n"
           "                [--size WxH] [--save-fault read-only|disk-full]\n"
           "                [--purchase succeed|fail|cancel|twice|finish-lost[,...]]\n"
           "       brontavo --headless --script FILE [--save-dir DIR] [--now UNIX] [--seed N] [--size WxH]\n"
           "       brontavo --export-save FILE | --import-save FILE [--save-dir DIR]   (FILE - : standard "
           "output/input)\n"
           "       brontavo --simulate HOURS --strategy greedy|no-video|casual|engaged|idle --report DIR "
           "[--seed N]\n"
           "                [--now UNIX] [--sessions H:MM,...] [--session-minutes M] [--ad-...]\n"
           "       brontavo --dump-tree | --help | --version\n";
}

// A variable that is set but empty counts as missing. With neither variable the saves go to a
// folder under the working directory.
std::filesystem::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brontavo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brontavo";
    return std::filesystem::path(".brontavo");
}

// The path is copied before SDL's string is freed, which is the caller's job. An empty result
// tells FindAssetDir to skip the installed folder.
std::filesystem::path ExecutableDir() {
    char* base = SDL_GetBasePath();  // the binary's own folder, links resolved; null if unknown
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

std::filesystem::path FindAssetDir(const std::filesystem::path& executableDir,
                                   const std::filesystem::path& installed, const std::filesystem::path& built) {
    if (!executableDir.empty()) {
        // Folds the ".." as text alone: "/usr/bin/" with "../share/brontavo" becomes
        // "/usr/share/brontavo".
        const std::filesystem::path beside = (executableDir / installed).lexically_normal();
        // With an error code, a folder that can't be examined counts as absent instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_directory(beside, ignored)) return beside;
    }
    // Returned without a check that it exists.
    return built;
}

std::filesystem::path DefaultAssetDir() {
    return FindAssetDir(ExecutableDir(), BRONTAVO_INSTALLED_ASSETS, BRONTAVO_ASSET_DIR);
}

// Expects the arguments without the program's name. When an option that takes a value is repeated,
// the last one wins.
AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    o.saveDir = DefaultSaveDir();
    o.assetDir = DefaultAssetDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own step then passes over it. The next argument
        // is taken whatever it looks like: "--script --headless" reads "--headless" as the file
        // name. The reference a still names the option after i has moved, which the messages rely
        // on.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Options are compared whole, so "--seed=5" ends as an unknown option.
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-tree") o.dumpTree = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--script") o.script = value();
        else if (a == "--save-dir") o.saveDir = value();
        else if (a == "--export-save") o.exportSave = value();
        else if (a == "--import-save") o.importSave = value();
        else if (a == "--assets") o.assetDir = value();
        else if (a == "--now") o.now = Seconds(a, value(), kMaxNow, "Unix seconds");
        else if (a == "--seed") o.seed = Whole(a, value(), std::numeric_limits<std::uint64_t>::max());
        else if (a == "--ad-delay") o.adLoadDelay = Seconds(a, value(), kMaxAdSeconds, "seconds");
        else if (a == "--ad-length") o.adVideoSeconds = Seconds(a, value(), kMaxAdSeconds, "seconds");
        else if (a == "--ad-fail") o.adFail = true;
        else if (a == "--ad-cap")
            o.adCapNone = ParseAdCap(value());
        else if (a == "--purchase") o.purchases = ParsePurchases(value());
        else if (a == "--size") o.size = ParseSize(a, value());
        else if (a == "--save-fault") o.saveFault = ParseSaveFault(value());
        else if (a == "--frames") o.windowFrames = Whole(a, value(), kMaxWindowFrames);
        else if (a == "--simulate") o.simulateHours = Seconds(a, value(), kMaxSimulateHours, "hours");
        else if (a == "--strategy") o.strategy = value();
        else if (a == "--report") o.reportDir = value();
        else if (a == "--sessions")
            o.sessionTimes = ParseSessionTimes(value());
        else if (a == "--session-minutes")
            o.sessionMinutes = Seconds(a, value(), kMaxSessionMinutes, "minutes");
        else throw std::invalid_argument("unknown option '" + a + "'");
    }
    // In these checks an empty path stands for an option that wasn't given.
    if (!o.exportSave.empty() && !o.importSave.empty())
        throw std::invalid_argument("--export-save and --import-save: one at a time");
    // RunApp does the transfer before it gets to the headless and dump-tree branches, so a mix
    // would leave those undone.
    if ((!o.exportSave.empty() || !o.importSave.empty()) && (o.headless || o.dumpTree))
        throw std::invalid_argument("--export-save and --import-save run on their own, without --headless or --dump-tree");
    // Together with the next check, this makes --headless and --script require each other, so
    // RunHeadless has a script path to open.
    if (o.headless && o.script.empty()) throw std::invalid_argument("--headless needs --script FILE");
    if (!o.script.empty() && !o.headless) throw std::invalid_argument("--script needs --headless");
    if (o.headless && o.windowFrames > 0) throw std::invalid_argument("--frames is for the window; a script runs `frames N`");
    CheckSimulate(o);
    CheckSessions(o);
    return o;
}

}  // namespace platform
