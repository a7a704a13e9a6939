#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TreePlacement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/sdl/ClipStack.h"
#include "platform/sdl/ComponentKinds.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/OpaqueCores.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/ScaledSprites.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteFiles.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The Gray material: desaturated and a little darker, as a disabled button looks.
Color GrayOf(Color c) {
    float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.8f;
    return {grey, grey, grey, c.a};
}

// Draw state handed down the tree.
struct Layer {
    float alpha = 1;
};

constexpr Color kBars{0, 0, 0, 1};
constexpr int kSparks = 8;

}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer& target, std::filesystem::path dir)
        : sdl(target),
          files(std::move(dir)),
          sprites(target, files),
          painter(target),
          stretched(target),
          texts(target, painter, sprites),
          cores(files) {}

    // Fills `list` with the frame of the scene in the view.
    void Record(const engine::Scene& scene, const CanvasView& v);
    // Draws the recorded frame: whole, or only where it differs from the one drawn last.
    void Play(bool whole);
    bool PrepareFrame(int w, int h);
    void PlaceTexts();
    void DrawArea(const SDL_Rect& area);
    // The sprites the area draws, made together before it is drawn (SpriteCache::Prefetch).
    void PrefetchSprites(const SDL_Rect& area);
    [[nodiscard]] SDL_Rect OpaqueUnderlay(const SDL_Rect& area);
    void ClearAround(const SDL_Rect& area, const SDL_Rect& keep);
    void CopyEdgesIntoBars(const std::vector<SDL_Rect>* changed);
    void PlayCommand(DrawCommand& c);
    void CollectTints(const engine::GameObject& root);
    void RecordObject(const engine::GameObject& o, Layer layer);
    void RecordOwn(const engine::GameObject& o, const engine::Mask* mask, const Rect& px, engine::Vec2 scale,
                   const Layer& layer);
    void RecordImage(const engine::Image& image, const Rect& px, engine::Vec2 scale, float alpha);
    void RecordSlider(const engine::Slider& slider, const Rect& px, float alpha);
    void RecordShine(const engine::Shine& shine, const Rect& px, float alpha);
    void RecordSparkle(const engine::ParticleSystem& particles, const Rect& px, float alpha);
    void PushClip(const Rect& px);
    void PopClip();
    void Fill(const Rect& px, Color c);
    void Quad(std::array<SDL_FPoint, 4> corners, Color c);
    void PlayImage(const DrawCommand& c);
    // The whole pixels a step surely paints opaque, for HiddenSteps; empty for steps smaller
    // than minCover (a cover is a panel, and each one is looked for under it).
    [[nodiscard]] SDL_Rect OpaqueArea(const DrawCommand& c);

    SDL_Renderer& sdl;
    SpriteFiles files;
    SpriteCache sprites;
    Painter painter;
    ScaledSprites stretched;  // sprites at their drawn size, for the software renderer
    TextDrawer texts;
    CanvasView view;
    // Button tints by their target image (a few dozen: a list kept between frames allocates
    // nothing, where a map's nodes came and went every frame).
    std::vector<std::pair<const engine::Image*, Color>> tints;
    [[nodiscard]] const Color* TintOf(const engine::Image* image) const;
    void SetTint(const engine::Image* image, Color c);
    ClipStack clips;  // the clips while recording, for culling
    ClipStack underlayClips;  // kept for OpaqueUnderlay: a frame allocates nothing for it
    engine::TreePlacement placement;  // world rectangles while recording
    ComponentKinds kinds;
    DrawList list, drawn;  // this frame's and the last drawn frame's commands
    CoveredSteps covered;  // what an opaque screen over the canvas hides, left out of `list`
    HiddenSteps hidden;    // and what a panel hides
    OpaqueCores cores;
    float minCover = 0;
    bool dropHidden = true;
    std::vector<SpriteCache::Request> requests;  // kept for PrefetchSprites
    Damage damage;
    // The picture kept between frames where the renderer can draw into a texture: a frame
    // draws only what changed into it, then copies it to the output.
    TexturePtr frame;
    bool frameTried = false;
    bool keepsOutput = false;  // the output keeps its pixels from one frame to the next
    int frameW = 0, frameH = 0;
    bool continueEdges = false;  // ContinueEdgesIntoBars
    bool outputKeepsCopies = false;  // OutputKeepsPixels
    long redrawn = 0;
    std::vector<SDL_Rect> areas;  // what the last drawing redrew in the output
    std::vector<SDL_Rect> changed;  // the areas drawn into the frame texture, to copy out
};

Renderer::Renderer(SDL_Renderer& target, std::filesystem::path spriteDir) {
    // Sprites are drawn scaled nearly everywhere; linear filtering keeps their edges smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    impl_ = std::make_unique<Impl>(target, std::move(spriteDir));
    // SDL's software renderer draws into a surface of ours (the window's image, a screenshot's
    // surface) that nobody clears between frames, so the picture stays there and no kept
    // texture is needed, nor its copy of every pixel each frame.
    SDL_RendererInfo info{};
    impl_->keepsOutput = SDL_GetRendererInfo(&target, &info) == 0 && info.name &&
                         std::string_view(info.name) == "software";
    if (impl_->keepsOutput) {
        Impl& impl = *impl_;
        impl.sprites.KeepPixels();
        impl.painter.SetStretcher([&impl](SDL_Texture& texture, const SDL_Rect& from, int width, int height,
                                          bool flipX, bool flipY) {
            const SDL_Surface* pixels = impl.sprites.PixelsOf(&texture);
            return pixels ? impl.stretched.Get(texture, *pixels, from, width, height, flipX, flipY) : nullptr;
        });
        impl.damage.CopiesWholeCopies(true);
    }
}

Renderer::~Renderer() = default;

void Renderer::Record(const engine::Scene& scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&impl_->sdl, &w, &h);
    Rect canvas = scene.canvas();
    view_ = CanvasView::Fit(canvas.width, canvas.height, w, h);
    impl_->Record(scene, view_);
}

void Renderer::Draw(const engine::Scene& scene) {
    Record(scene);
    impl_->Play(true);
    valid_ = true;
}

void Renderer::ContinueEdgesIntoBars() {
    impl_->continueEdges = true;
    valid_ = false;
}

void Renderer::RecordHiddenSteps() {
    impl_->dropHidden = false;
    valid_ = false;
}

void Renderer::OutputKeepsPixels() {
    impl_->outputKeepsCopies = true;
    valid_ = false;
}

void Renderer::KeepFrameInTexture() {
    impl_->keepsOutput = false;
    impl_->painter.SetStretcher(nullptr);  // a GPU stretches as it copies
    impl_->damage.CopiesWholeCopies(false);
    valid_ = false;
}

long Renderer::redrawnPixels() const {
    return impl_->redrawn;
}

const std::vector<SDL_Rect>& Renderer::redrawnAreas() const {
    return impl_->areas;
}

bool Renderer::drawsIntoKeptOutput() const {
    return impl_->keepsOutput;
}

bool Renderer::DrawIfChanged(const engine::Scene& scene) {
    Record(scene);
    const bool changed = !valid_ || impl_->list != impl_->drawn;
    if (changed) {
        impl_->Play(!valid_);
        valid_ = true;
    }
    // Counted in frames shown, drawn or not: a fight draws twice a second.
    impl_->sprites.EndFrame([this](const SDL_Texture* texture) { impl_->stretched.Forget(texture); });
    return changed;
}

void Renderer::Impl::Record(const engine::Scene& scene, const CanvasView& v) {
    view = v;
    list.clear();
    tints.clear();
    CollectTints(scene.root());
    const Rect canvas = view.ToPixels(scene.canvas());
    PushClip(canvas);
    placement.Begin(scene.root(), scene.canvas());
    for (const auto& child : scene.root().children()) RecordObject(*child, {});
    PopClip();
    if (!dropHidden) return;
    covered.Drop(list);
    // A sixteenth of the window: the panels of the screens, not the buttons on them.
    minCover = canvas.width * canvas.height / 16;
    hidden.Drop(
        list, [this](const DrawCommand& c) { return OpaqueArea(c); },
        [this](DrawCommand& c) {
            c.placed = texts.Place(c);
            c.isPlaced = true;
        });
}

SDL_Rect Renderer::Impl::OpaqueArea(const DrawCommand& c) {
    using Kind = DrawCommand::Kind;
    using Fill = engine::Image::FillMethod;
    if (c.kind != Kind::Fill && c.kind != Kind::Image) return {};
    if (Painter::ToSdl(c.color).a != 255 || c.px.width * c.px.height < minCover) return {};
    Rect area = c.px;
    float margin = 1;  // a fill's edges land on whole pixels
    if (c.kind == Kind::Image) {
        if (c.fillMethod == Fill::Radial || (c.fillMethod == Fill::Horizontal && c.fill < 1)) return {};
        if (!c.sprite.empty()) {
            if (c.preserveAspect) return {};
            const OpaqueCores::Core* core = cores.Of(c.sprite);
            if (!core) return {};
            const Rect& f = core->fractions;
            const float left = c.flipX ? 1 - f.x - f.width : f.x, top = c.flipY ? 1 - f.y - f.height : f.y;
            area = {c.px.x + left * c.px.width, c.px.y + top * c.px.height, f.width * c.px.width,
                    f.height * c.px.height};
            // A copy lands on whole pixels (two off at most), and a pixel of the sprite's natural
            // size may be stretched over several.
            margin = 2 + std::max(c.px.width / static_cast<float>(core->naturalWidth),
                                  c.px.height / static_cast<float>(core->naturalHeight));
        }
    }
    const int left = static_cast<int>(std::ceil(area.x + margin)), top = static_cast<int>(std::ceil(area.y + margin));
    const int right = static_cast<int>(std::floor(area.x + area.width - margin));
    const int bottom = static_cast<int>(std::floor(area.y + area.height - margin));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void Renderer::Impl::Play(bool whole) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&sdl, &w, &h);
    SDL_Rect output{0, 0, w, h};
    redrawn = 0;
    areas.assign(1, output);
    if (keepsOutput) {
        // Twice the output's own pixels hold every sprite a frame draws, at any window size,
        // while a screen opened and closed leaves little behind.
        stretched.SetMaxBytes(std::max(ScaledSprites::kMinBytes, std::size_t{2} * 4 * static_cast<std::size_t>(w) *
                                                                     static_cast<std::size_t>(std::max(h, 0))));
        // The output itself holds the last picture: only what changed is drawn, nothing copied.
        if (!whole && damage.Compare(list, drawn)) {
            PlaceTexts();
            damage.Rects(list, drawn, output, areas);
        }
        for (const SDL_Rect& area : areas) DrawArea(area);
        stretched.EndFrame();
    } else if (const bool fresh = !frame || frameW != w || frameH != h; !PrepareFrame(w, h)) {
        DrawArea(output);
    } else {
        whole = whole || fresh;  // a new texture holds nothing yet
        SDL_SetRenderTarget(&sdl, frame.get());
        if (!whole && damage.Compare(list, drawn)) {
            PlaceTexts();
            damage.Rects(list, drawn, output, areas);
        }
        for (const SDL_Rect& area : areas) DrawArea(area);
        SDL_SetRenderTarget(&sdl, nullptr);
        SDL_RenderSetClipRect(&sdl, nullptr);
        SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        if (outputKeepsCopies && !whole) {
            // The output still shows the last frame: only the parts drawn again are copied (a
            // software WebGL spent most of an idle page's time copying the whole texture).
            changed.assign(areas.begin(), areas.end());
            for (const SDL_Rect& area : changed) SDL_RenderCopy(&sdl, frame.get(), &area, &area);
            if (continueEdges) CopyEdgesIntoBars(&changed);
        } else {
            SDL_RenderCopy(&sdl, frame.get(), nullptr, nullptr);
            if (continueEdges) CopyEdgesIntoBars(nullptr);
            areas.assign(1, output);  // the whole frame texture went to the output
        }
    }
    std::swap(list, drawn);
}

// A new frame texture when the output size changed; false where the renderer cannot draw into
// textures (then every frame is drawn whole, straight to the output).
bool Renderer::Impl::PrepareFrame(int w, int h) {
    if (frame && frameW == w && frameH == h) return true;
    if (frameTried && !frame) return false;
    frameTried = true;
    frame.reset();
    if (!SDL_RenderTargetSupported(&sdl) || w <= 0 || h <= 0) return false;
    frame.reset(SDL_CreateTexture(&sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (frame) SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeNearest);  // copied pixel for pixel
    frameW = w;
    frameH = h;
    return frame != nullptr;
}

void Renderer::Impl::PlaceTexts() {
    for (DrawCommand& c : list) {
        if (c.kind != DrawCommand::Kind::Text || c.isPlaced) continue;
        c.placed = texts.Place(c);
        c.isPlaced = true;
    }
}

// Clears the area and draws every step reaching into it, clipped to it.
void Renderer::Impl::PrefetchSprites(const SDL_Rect& area) {
    requests.clear();
    for (const DrawCommand& c : list) {
        if (c.kind != DrawCommand::Kind::Image || c.sprite.empty()) continue;
        SDL_Rect reach = Damage::Reach(c);
        if (SDL_HasIntersection(&reach, &area)) requests.push_back({&c.sprite, c.gray, c.px.width, c.px.height});
    }
    sprites.Prefetch(requests);
}

void Renderer::Impl::DrawArea(const SDL_Rect& area) {
    auto whole = [](const SDL_Rect& r) {
        return Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                    static_cast<float>(r.h)};
    };
    redrawn += static_cast<long>(area.w) * area.h;
    PrefetchSprites(area);
    painter.PushClip(whole(area));
    ClearAround(area, OpaqueUnderlay(area));
    for (DrawCommand& c : list) {
        // Clips always (they nest); a text not yet laid out may reach past its rectangle.
        bool always = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip ||
                      (c.kind == DrawCommand::Kind::Text && !c.isPlaced);
        SDL_Rect reach = Damage::Reach(c);
        if (always || SDL_HasIntersection(&reach, &area)) PlayCommand(c);
    }
    painter.PopClip();
}

// The pixels of the area the frame's first step paints over whatever lies below when that step is
// an opaque fill (the sea): clearing them first would write every pixel twice. One pixel in from
// the fill's edges, so that no rounding of its edges leaves a pixel uncleared (the ring left is
// cleared and filled again, a few pixels).
SDL_Rect Renderer::Impl::OpaqueUnderlay(const SDL_Rect& area) {
    ClipStack& clip = underlayClips;
    clip.Clear();
    clip.Push({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
               static_cast<float>(area.h)});
    for (const DrawCommand& c : list) {
        if (c.kind == DrawCommand::Kind::PushClip) {
            clip.Push(c.px);
            continue;
        }
        if (c.kind != DrawCommand::Kind::Fill || c.color.a < 1) break;
        const int left = static_cast<int>(std::ceil(c.px.x)) + 1, top = static_cast<int>(std::ceil(c.px.y)) + 1;
        const int right = static_cast<int>(std::floor(c.px.x + c.px.width)) - 1;
        const int bottom = static_cast<int>(std::floor(c.px.y + c.px.height)) - 1;
        const SDL_Rect inner{left, top, right - left, bottom - top};
        SDL_Rect covered{};
        if (SDL_IntersectRect(&inner, &clip.top(), &covered)) return covered;
        break;
    }
    return {area.x, area.y, 0, 0};
}

// Fills the area with the bars' colour except the rectangle `keep` (inside it, or empty).
void Renderer::Impl::ClearAround(const SDL_Rect& area, const SDL_Rect& keep) {
    auto fill = [this](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            painter.FillRect({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h)},
                             kBars);
    };
    if (keep.w <= 0 || keep.h <= 0) return fill(area.x, area.y, area.w, area.h);
    fill(area.x, area.y, area.w, keep.y - area.y);                                   // above
    fill(area.x, keep.y + keep.h, area.w, area.y + area.h - keep.y - keep.h);        // below
    fill(area.x, keep.y, keep.x - area.x, keep.h);                                   // left
    fill(keep.x + keep.w, keep.y, area.x + area.w - keep.x - keep.w, keep.h);        // right
}

// Stretches a row of the frame texture next to the canvas' top and bottom edges over the bars
// above and below it (the texture is copied pixel for pixel, so each bar's column takes its
// edge's colour). The row one in from the edge: a row stretched that far is sampled a little off
// its middle by the GPU, and the rows on both sides of this one are still the canvas.
// With `changed` (the areas drawn this frame), a bar is copied only when its row or the bar itself
// was among them, and the bars copied are added to `areas`.
void Renderer::Impl::CopyEdgesIntoBars(const std::vector<SDL_Rect>* changed) {
    const int left = static_cast<int>(std::lround(view.offsetX));
    const int width = static_cast<int>(std::lround(view.canvasWidth * view.scale));
    const int top = static_cast<int>(std::ceil(view.offsetY));
    const int bottom = static_cast<int>(std::floor(view.offsetY + view.canvasHeight * view.scale));
    if (width <= 0 || bottom - top < 4) return;
    auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
        if (changed) {
            bool touched = false;
            // A part drawn again reaching into the bar was copied over it as the texture has it.
            for (const SDL_Rect& area : *changed)
                touched = touched || SDL_HasIntersection(&area, &from) || SDL_HasIntersection(&area, &to);
            if (!touched) return;
            areas.push_back(to);
        }
        SDL_RenderCopy(&sdl, frame.get(), &from, &to);
    };
    if (top > 0) copy({left, top + 1, width, 1}, {left, 0, width, top});
    if (bottom < frameH) copy({left, bottom - 2, width, 1}, {left, bottom, width, frameH - bottom});
}

void Renderer::Impl::PlayCommand(DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::PushClip:
            painter.PushClip(c.px);
            break;
        case DrawCommand::Kind::PopClip:
            painter.PopClip();
            break;
        case DrawCommand::Kind::Fill:
            painter.FillRect(c.px, c.color);
            break;
        case DrawCommand::Kind::Quad:
            painter.Polygon({c.corners.begin(), c.corners.end()}, c.color);
            break;
        case DrawCommand::Kind::Image:
            PlayImage(c);
            break;
        case DrawCommand::Kind::Text:
            c.placed = texts.Draw(c);
            c.isPlaced = true;
            break;
    }
}

void Renderer::Impl::PushClip(const Rect& px) {
    clips.Push(px);
    list.push_back({.kind = DrawCommand::Kind::PushClip, .px = px});
}

void Renderer::Impl::PopClip() {
    clips.Pop();
    list.push_back({.kind = DrawCommand::Kind::PopClip});
}

void Renderer::Impl::Fill(const Rect& px, Color c) {
    if (c.a > 0) list.push_back({.kind = DrawCommand::Kind::Fill, .px = px, .color = c});
}

void Renderer::Impl::Quad(std::array<SDL_FPoint, 4> corners, Color c) {
    if (c.a > 0) list.push_back({.kind = DrawCommand::Kind::Quad, .color = c, .corners = corners});
}

const Color* Renderer::Impl::TintOf(const engine::Image* image) const {
    for (const auto& [target, tint] : tints)
        if (target == image) return &tint;
    return nullptr;
}

// The last button naming an image sets its tint.
void Renderer::Impl::SetTint(const engine::Image* image, Color c) {
    for (auto& [target, tint] : tints)
        if (target == image) {
            tint = c;
            return;
        }
    tints.emplace_back(image, c);
}

// The buttons GetComponentsInChildren<Button> finds (active objects, a destroyed one until it is
// flushed), sorted by kind instead of cast.
void Renderer::Impl::CollectTints(const engine::GameObject& o) {
    if (!o.activeSelf()) return;
    for (const auto& component : o.components()) {
        if (kinds.Of(*component) != ComponentKind::Button) continue;
        const auto& b = static_cast<const engine::Button&>(*component);
        if (b.isActiveAndEnabled() && b.targetGraphic) SetTint(b.targetGraphic, b.CurrentTint());
    }
    for (const auto& child : o.children()) CollectTints(*child);
}

void Renderer::Impl::RecordObject(const engine::GameObject& o, Layer layer) {
    if (!o.activeSelf() || o.destroyed()) return;
    // GetComponent (which passes over destroyed components) only where the kind is there at all.
    bool group = false, masked = false, particles = false;
    for (const auto& component : o.components()) {
        const ComponentKind kind = kinds.Of(*component);
        group |= kind == ComponentKind::CanvasGroup;
        masked |= kind == ComponentKind::Mask;
        particles |= kind == ComponentKind::Particles;
    }
    if (auto* g = group ? o.GetComponent<engine::CanvasGroup>() : nullptr; g && g->enabled())
        layer.alpha *= g->alpha;
    if (layer.alpha <= 0.002f) return;
    placement.Enter(o);
    Rect px = view.ToPixels(placement.WorldRect());
    engine::Vec2 scale = placement.WorldScale();
    auto* mask = masked ? o.GetComponent<engine::Mask>() : nullptr;
    if (!clips.Culled(px)) RecordOwn(o, mask, px, scale, layer);
    bool clipping = mask && mask->enabled();
    if (clipping) PushClip(px);
    for (const auto& child : o.children()) RecordObject(*child, layer);
    if (clipping) PopClip();
    placement.Leave();
    // Particles fly above the object's children (a burst over a chest and its label).
    if (auto* p = particles ? o.GetComponent<engine::ParticleSystem>() : nullptr;
        p && p->enabled() && p->isPlaying())
        RecordSparkle(*p, px, layer.alpha);
}

void Renderer::Impl::RecordOwn(const engine::GameObject& o, const engine::Mask* mask, const Rect& px,
                               engine::Vec2 scale, const Layer& layer) {
    bool hideImage = mask && mask->enabled() && !mask->showMaskGraphic;
    for (const auto& component : o.components()) {
        if (!component->enabled()) continue;
        const ComponentKind kind = kinds.Of(*component);
        if (kind == ComponentKind::Image) {
            if (!hideImage) RecordImage(static_cast<const engine::Image&>(*component), px, scale, layer.alpha);
        } else if (kind == ComponentKind::Text) {
            const auto* text = static_cast<const engine::Text*>(component.get());
            Color c = text->color;
            if (text->material == engine::Material::Gray || text->fontMaterial == engine::Material::Gray)
                c = GrayOf(c);
            c.a *= layer.alpha;
            if (text->text.empty() || c.a <= 0) continue;
            list.push_back({.kind = DrawCommand::Kind::Text,
                            .px = px,
                            .color = c,
                            .label = text,
                            .text = text->text,
                            .fontSize = text->fontSize,
                            .pixelsPerUnit = view.scale * std::abs(scale.y),
                            .bold = text->bold,
                            .wrap = text->wrap,
                            .alignment = text->alignment});
        } else if (kind == ComponentKind::Slider) {
            RecordSlider(static_cast<const engine::Slider&>(*component), px, layer.alpha);
        } else if (kind == ComponentKind::Shine) {
            RecordShine(static_cast<const engine::Shine&>(*component), px, layer.alpha);
        }
    }
}

void Renderer::Impl::RecordImage(const engine::Image& image, const Rect& px, engine::Vec2 scale, float alpha) {
    Color c = image.color;
    if (const Color* tint = TintOf(&image)) c = Multiply(c, *tint);
    bool gray = image.material == engine::Material::Gray;
    if (gray) c = GrayOf(c);
    c.a *= alpha;
    if (c.a <= 0) return;
    list.push_back({.kind = DrawCommand::Kind::Image,
                    .px = px,
                    .color = c,
                    .sprite = image.sprite,
                    .gray = gray,
                    .flipX = scale.x < 0,
                    .flipY = scale.y < 0,
                    .preserveAspect = image.preserveAspect,
                    .fillMethod = image.fillMethod,
                    .fill = image.fillAmount});
}

void Renderer::Impl::PlayImage(const DrawCommand& c) {
    const Rect& px = c.px;
    SDL_Texture* texture = c.sprite.empty() ? nullptr : sprites.Get(c.sprite, c.gray, px.width, px.height);
    Rect at = px;
    if (texture && c.preserveAspect) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        float fit = std::min(px.width / tw, px.height / th);
        at = {px.x + (px.width - tw * fit) / 2, px.y + (px.height - th * fit) / 2, tw * fit, th * fit};
    }
    if (c.fillMethod == engine::Image::FillMethod::Radial) return painter.Radial(texture, at, c.color, c.fill);
    float fill = c.fillMethod == engine::Image::FillMethod::Horizontal ? c.fill : 1;
    if (texture)
        painter.Texture(*texture, at, c.color, c.flipX, c.flipY, fill);
    else if (fill > 0)
        painter.FillRect({at.x, at.y, at.width * std::min(fill, 1.0f), at.height}, c.color);
}

void Renderer::Impl::RecordSlider(const engine::Slider& slider, const Rect& px, float alpha) {
    Fill(px, slider.backgroundColor.WithAlpha(slider.backgroundColor.a * alpha));
    float filled = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    if (filled > 0)
        Fill({px.x, px.y, px.width * filled, px.height}, slider.fillColor.WithAlpha(slider.fillColor.a * alpha));
}

void Renderer::Impl::RecordShine(const engine::Shine& shine, const Rect& px, float alpha) {
    if (!shine.playing) return;
    // A slanted light band crossing the image from left to right once per period.
    float band = px.width * 0.22f;
    float slant = px.height * 0.35f;
    float x = px.x - band - slant + shine.phase() * (px.width + 2 * band + slant);
    float top = px.y, bottom = px.y + px.height;
    // Between two sweeps the band lies wholly beside the image: nothing of it is drawn then, and
    // nothing is recorded, so those frames equal each other.
    constexpr float kEdge = 2;  // anti-aliased edges, and the clip's rounding to whole pixels
    if (x + slant + band + kEdge <= px.x || x - kEdge >= px.x + px.width) return;
    PushClip(px);
    Quad({{{x, bottom}, {x + slant, top}, {x + slant + band, top}, {x + band, bottom}}},
         Color{1, 1, 1, 0.35f * std::clamp(shine.shownFactor(), 0.0f, 1.0f) * alpha});
    PopClip();
}

void Renderer::Impl::RecordSparkle(const engine::ParticleSystem& particles, const Rect& px, float alpha) {
    float t = particles.duration > 0 ? std::clamp(particles.elapsed() / particles.duration, 0.0f, 1.0f) : 1;
    float reach = std::max(std::max(px.width, px.height) * 0.6f, 40 * view.scale);
    float size = (18 * (1 - t) + 4) * view.scale;
    Color c{1, 0.93f, 0.55f, (1 - t) * alpha};
    SDL_FPoint centre{px.x + px.width / 2, px.y + px.height / 2};
    for (int i = 0; i < kSparks; ++i) {
        float angle = (static_cast<float>(i) / kSparks + t * 0.15f) * 2 * static_cast<float>(M_PI);
        float r = reach * (0.25f + 0.75f * t) * (i % 2 ? 0.7f : 1.0f);
        SDL_FPoint p{centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r};
        Quad({{{p.x, p.y - size}, {p.x + size * 0.45f, p.y}, {p.x, p.y + size}, {p.x - size * 0.45f, p.y}}}, c);
    }
}

}  // namespace platform
