#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// Finds and reads sprite files: <dir>/<name>.svg, else <dir>/<name>.png. A sprite that is
// missing or unreadable is logged once (one line naming the file) and then stays quiet.
class SpriteFiles {
public:
    explicit SpriteFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The sprite at its natural size, or an SVG rasterised at width x height (0: natural).
    // Null when it cannot be read.
    [[nodiscard]] SurfacePtr Load(const std::string& name, int width = 0, int height = 0) const;
    [[nodiscard]] std::optional<std::filesystem::path> Find(const std::string& name) const;
    // The natural size in pixels, null when the sprite cannot be read. An SVG that states its
    // width and height in pixels (ours all do) is not rasterised for it: start-up asks for the
    // size of every sprite on the map, and rasterising them only for that took most of it.
    [[nodiscard]] std::optional<std::pair<int, int>> NaturalSize(const std::string& name) const;
    // The width and height attributes of an SVG's root element, when both are plain pixels.
    [[nodiscard]] static std::optional<std::pair<int, int>> SvgHeaderSize(const std::filesystem::path& file);
    [[nodiscard]] static bool IsSvg(const std::filesystem::path& file) { return file.extension() == ".svg"; }
    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

private:
    void ReportOnce(const std::string& key, const std::string& line) const;
    std::filesystem::path dir_;
};

}  // namespace platform
