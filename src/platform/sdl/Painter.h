#pragma once
#include <functional>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/ui/Color.h"
#include "platform/sdl/ClipStack.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

// The drawing verbs of the renderer on one SDL renderer, in pixel rectangles ({left, top,
// width, height}, y down), with a stack of nested clip rectangles.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer) : renderer_(renderer) {}

    void FillRect(const engine::Rect& px, engine::Color color);
    // The texture stretched over px; flipX/flipY mirror it (negative scales); a horizontal
    // fill below 1 draws only the left part of the texture. Only the part inside the clip is
    // copied: a zoomed map is far larger than the output, and copying it whole costs more than
    // everything else in the frame.
    void Texture(SDL_Texture& texture, const engine::Rect& px, engine::Color tint, bool flipX, bool flipY,
                 float horizontalFill = 1);
    // A clockwise pie from 12 o'clock covering `amount` of the turn; a null texture fills
    // with the tint alone.
    void Radial(SDL_Texture* texture, const engine::Rect& px, engine::Color tint, float amount);
    // A convex polygon in one colour (sparkles, shine bands).
    void Polygon(const std::vector<SDL_FPoint>& points, engine::Color color);

    void PushClip(const engine::Rect& px);
    void PopClip();
    // True when px lies wholly outside the current clip (nothing to draw).
    [[nodiscard]] bool Culled(const engine::Rect& px) const { return clips_.Culled(px); }

    // Asked for a texture already stretched (and mirrored) to the whole-pixel size a copy lands
    // at (null: none). Where set, every copy of a size up to kMaxWholeCopyPixels draws the whole
    // stretched sprite pixel for pixel under the clip (CopiesWhole), so its cut is clip-free.
    using Stretcher = std::function<SDL_Texture*(SDL_Texture&, const SDL_Rect& from, int width, int height,
                                                 bool flipX, bool flipY)>;
    void SetStretcher(Stretcher stretcher) { stretcher_ = std::move(stretcher); }
    // Past this size a copy (a zoomed map far larger than the output) is cut to the clip before it
    // is stretched: a whole stretch of it would cost tens of megabytes.
    static constexpr float kMaxWholeCopyPixels = 1080.0f * 1920.0f;
    // True when, with a stretcher, a copy over width x height pixels is drawn whole, cut only by
    // the clip: the same pixels whatever the clip.
    [[nodiscard]] static bool CopiesWhole(float width, float height);

    static SDL_Color ToSdl(engine::Color c);
    // Notes that a texture has no transparent pixel: drawn without transparency of its own it
    // is copied instead of blended, several times faster on the software renderer.
    static void MarkOpaque(SDL_Texture& texture);

private:
    void ApplyClip();
    bool CopyWhole(SDL_Texture& texture, const SDL_Rect& from, const engine::Rect& px, float fill,
                   SDL_Color c, bool copy, bool flipX, bool flipY);
    static void Apply(SDL_Texture& texture, SDL_Color c, bool copy);
    SDL_Renderer& renderer_;
    ClipStack clips_;
    Stretcher stretcher_;
};

}  // namespace platform
