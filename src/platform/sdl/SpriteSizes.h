#pragma once
#include <filesystem>
#include <string>

#include "engine/Vec2.h"

namespace platform {

// Natural sprite sizes for engine::Image::NaturalSize, read from the sprite files once each.
class SpriteSizes {
public:
    // Points Image::NaturalSize at the files in spriteDir.
    static void Install(std::filesystem::path spriteDir);
    // Size of the sprite in canvas units ({100, 100} when it cannot be read).
    [[nodiscard]] static engine::Vec2 Lookup(const std::string& sprite);
};

}  // namespace platform
