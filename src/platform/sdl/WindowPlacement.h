#pragma once
#include <filesystem>
#include <optional>

namespace platform {

// Where the window opens and how large: pure rules, so they are tested without a display.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    // Below this the labels stop being readable (7 px letters at 270x480).
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 640;

    // usable: the display's area without task bars, less the window's own title bar and frame.
    // asked: --size (kept as given, moved onto the screen). remembered: where the player left
    // the window last time, kept while it still fits the display. Otherwise the largest 9:16
    // window that fits, centred.
    [[nodiscard]] static WindowRect Choose(const WindowRect& usable, const std::optional<WindowRect>& asked,
                                           const std::optional<WindowRect>& remembered);
    // The minimum window size on that display: kMinWidth x kMinHeight, less where the display
    // is smaller.
    [[nodiscard]] static WindowRect Minimum(const WindowRect& usable);

    // The remembered window in the save folder (Window.json); nothing when absent or unreadable
    // (a broken file only loses the window's place, and is written anew at the next quit).
    [[nodiscard]] static std::optional<WindowRect> Load(const std::filesystem::path& saveDir);
    static void Save(const std::filesystem::path& saveDir, const WindowRect& rect);
    static constexpr const char* kFileName = "Window.json";
};

}  // namespace platform
