#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/RectTransform.h"
#include "platform/sdl/SpriteFiles.h"

namespace platform {

// The opaque middle of each sprite: a panel drawn over the map hides the ships sailing under it,
// and the renderer leaves out what it hides (HiddenSteps), so their moving draws nothing.
class OpaqueCores {
public:
    struct Core {
        // Fractions of the sprite's width and height (x right, y down) inside which every pixel
        // of the sprite is opaque, two pixels of its natural size in from any that is not.
        engine::Rect fractions;
        int naturalWidth = 0, naturalHeight = 0;
    };
    explicit OpaqueCores(const SpriteFiles& files) : files_(files) {}
    // Null when the sprite has no opaque middle worth it (under a quarter of it), is too large
    // to be read for it, or cannot be read. Each sprite is read once, at its natural size.
    [[nodiscard]] const Core* Of(const std::string& name);

private:
    const SpriteFiles& files_;
    std::map<std::string, std::optional<Core>, std::less<>> cores_;
};

// The rectangle of fully opaque pixels grown from the middle pixel of an ARGB8888 surface, a row
// or a column on each side in turn while the new one is wholly opaque; empty when the middle
// pixel is not opaque.
[[nodiscard]] SDL_Rect OpaqueMiddle(const SDL_Surface& surface);

}  // namespace platform
