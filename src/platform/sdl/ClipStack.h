#pragma once
#include <SDL.h>

#include <vector>

#include "engine/RectTransform.h"

namespace platform {

// Nested clip rectangles in whole pixels, each the intersection with the one below it.
class ClipStack {
public:
    void Push(const engine::Rect& px);
    void Pop();
    void Clear() { clips_.clear(); }
    [[nodiscard]] bool empty() const { return clips_.empty(); }
    [[nodiscard]] const SDL_Rect& top() const { return clips_.back(); }
    // True when px lies wholly outside the current clip (nothing to draw).
    [[nodiscard]] bool Culled(const engine::Rect& px) const;
    // The smallest whole-pixel rectangle holding px.
    [[nodiscard]] static SDL_Rect Outer(const engine::Rect& px);

private:
    std::vector<SDL_Rect> clips_;
};

}  // namespace platform
