#include "platform/AppOptions.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#ifndef BRONTAVO_ASSET_DIR
#define BRONTAVO_ASSET_DIR "assets"
#endif

namespace platform {
namespace {

double ParseNumber(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v) && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " expects a non-negative number, got '" + text + "'");
}

// "WxH" in pixels, each side from 16 to 8192 (SDL's surfaces and textures hold that).
PixelSize ParseSize(const std::string& option, const std::string& text) {
    const auto x = text.find('x');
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

}  // namespace

const char* AppUsage() {
    return "usage: brontavo [--save-dir DIR] [--assets DIR] [--ad-delay S] [--ad-length S] [--ad-fail] [--frames N]\n"
           "                [--size WxH]\n"
           "       brontavo --headless --script FILE [--save-dir DIR] [--now UNIX] [--seed N] [--size WxH]\n"
           "       brontavo --dump-tree\n";
}

std::filesystem::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brontavo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brontavo";
    return std::filesystem::path(".brontavo");
}

std::filesystem::path DefaultAssetDir() { return BRONTAVO_ASSET_DIR; }

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    o.saveDir = DefaultSaveDir();
    o.assetDir = DefaultAssetDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-tree") o.dumpTree = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") o.script = value();
        else if (a == "--save-dir") o.saveDir = value();
        else if (a == "--assets") o.assetDir = value();
        else if (a == "--now") o.now = ParseNumber(a, value());
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(ParseNumber(a, value()));
        else if (a == "--ad-delay") o.adLoadDelay = ParseNumber(a, value());
        else if (a == "--ad-length") o.adVideoSeconds = ParseNumber(a, value());
        else if (a == "--ad-fail") o.adFail = true;
        else if (a == "--size") o.size = ParseSize(a, value());
        else if (a == "--frames") o.windowFrames = static_cast<std::uint64_t>(ParseNumber(a, value()));
        else throw std::invalid_argument("unknown option '" + a + "'");
    }
    if (o.headless && o.script.empty()) throw std::invalid_argument("--headless needs --script FILE");
    if (!o.script.empty() && !o.headless) throw std::invalid_argument("--script needs --headless");
    if (o.headless && o.windowFrames > 0) throw std::invalid_argument("--frames is for the window; a script runs `frames N`");
    return o;
}

}  // namespace platform
