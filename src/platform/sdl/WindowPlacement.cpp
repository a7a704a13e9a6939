#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {
namespace {

// Moves a rectangle by as little as needed to lie inside `area` (the title bar on screen first).
WindowRect Inside(WindowRect r, const WindowRect& area) {
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
    r.x = std::clamp(r.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(r.y, area.y, area.y + area.height - r.height);
    return r;
}

bool Fits(const WindowRect& r, const WindowRect& area) {
    return r.width >= WindowPlacement::kMinWidth && r.height >= WindowPlacement::kMinHeight &&
           r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
           r.y + r.height <= area.y + area.height;
}

}  // namespace

WindowRect WindowPlacement::Minimum(const WindowRect& usable) {
    return {0, 0, std::max(1, std::min(kMinWidth, usable.width)), std::max(1, std::min(kMinHeight, usable.height))};
}

WindowRect WindowPlacement::Choose(const WindowRect& usable, const std::optional<WindowRect>& asked,
                                   const std::optional<WindowRect>& remembered) {
    if (asked) {
        WindowRect r{usable.x + (usable.width - asked->width) / 2, usable.y + (usable.height - asked->height) / 2,
                     asked->width, asked->height};
        // Larger than the screen, it still opens at its size (screenshots of a phone's size),
        // its top left on the screen.
        r.x = std::max(usable.x, r.x);
        r.y = std::max(usable.y, r.y);
        return r;
    }
    if (remembered && Fits(*remembered, usable)) return *remembered;
    // The portrait canvas at the largest size that fits, in whole pixels of 9:16.
    int height = usable.height;
    int width = height * 9 / 16;
    if (width > usable.width) {
        width = usable.width;
        height = width * 16 / 9;
    }
    const WindowRect min = Minimum(usable);
    width = std::max(width, min.width);
    height = std::max(height, min.height);
    return Inside({usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height},
                  usable);
}

std::optional<WindowRect> WindowPlacement::Load(const std::filesystem::path& saveDir) {
    std::ifstream in(saveDir / kFileName);
    if (!in) return std::nullopt;
    try {
        const auto j = nlohmann::json::parse(in);
        WindowRect r{j.at("x").get<int>(), j.at("y").get<int>(), j.at("width").get<int>(), j.at("height").get<int>()};
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WindowPlacement::Save(const std::filesystem::path& saveDir, const WindowRect& rect) {
    // Written beside and renamed over, as the save is: a cut write never leaves half a file.
    const auto file = saveDir / kFileName;
    const auto temp = saveDir / (std::string(kFileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return;
        out << nlohmann::json{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}.dump()
            << "\n";
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
}

}  // namespace platform
