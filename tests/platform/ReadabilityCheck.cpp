/*
 * Renders a scene into memory and judges it by comparing pictures of it that differ in one thing:
 * with and without some labels, or with buttons disabled, enabled and hidden. Both checks start
 * with a walk of the object tree, which numbers the objects in drawing order and collects texts,
 * images and buttons. Boxes computed from the layout then tell where in the pictures to look. The
 * pictures are made by changing the scene itself, so colours and button states are recorded first
 * and written back before the results are judged.
 */
#include "ReadabilityCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
namespace {

using engine::GameObject;
using engine::Rect;

// Both ends belong to the box, so its width is x1 - x0 + 1, and a box of one pixel has x0 == x1.
// The default ends at -1, which makes a new box empty.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive pixel bounds, top-left origin
    [[nodiscard]] bool empty() const { return x1 < x0 || y1 < y0; }
    void Add(int x, int y) {
        // The first point has to replace the default box. Merging it by min and max would keep the
        // corner (0,0) in every box.
        if (empty()) {
            *this = {x, y, x, y};
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Sharing a single row or column is enough, as the bounds are inclusive. An empty box meets
    // nothing.
    [[nodiscard]] bool Intersects(const Box& o) const {
        return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    // Each side may stand out by `slack` pixels: with a slack of 1, x0 = 9 still passes against
    // o.x0 = 10.
    [[nodiscard]] bool Inside(const Box& o, int slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

// Four bytes per pixel in the order red, green, blue, alpha, rows packed without padding. At a
// width of 10 the pixel (2,1) starts at byte (1 * 10 + 2) * 4 = 48. At() does not check its range,
// so callers clip their boxes to the picture first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    [[nodiscard]] const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// One drawn label and what the check learns about it.
struct Label {
    // Not owned. Check() changes the colour of the scene's text through this pointer to hide and
    // show the label.
    engine::Text* text = nullptr;
    std::size_t order = 0;  // place in the drawing order
    Box rect;               // the text's own rectangle in pixels
    float pixelSize = 0;    // its font size in pixels
    Box search;             // where its glyphs may land (wrapped or too long lines spill over)
    // The pixels that change when the label is shown, in picture coordinates, each listed once;
    // `drawn` is the box around them.
    std::vector<std::pair<int, int>> glyphs;
    Box drawn;
};

// Undoes the sRGB curve, giving 0 to 1 in linear light. Very dark levels take the straight part:
// 10 / 255 = 0.039 is divided, 11 / 255 = 0.043 goes through the power.
double Linear(unsigned char c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. The alpha byte is not read.
double Luminance(const unsigned char* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

std::string Path(const GameObject& o) { return o.path(); }

// The climb starts at `of` itself, so an object counts as its own ancestor. The checks rely on it:
// a label on the button's own object is not over a foreign button, and an image on the same object
// is not a shade.
bool IsAncestor(const GameObject& maybe, const GameObject& of) {
    for (const GameObject* p = &of; p; p = p->parent())
        if (p == &maybe) return true;
    return false;
}

// Multiplies the enabled groups from the object up to the root: a group at 0.5 inside another at
// 0.5 gives 0.25.
float GroupAlpha(const GameObject& o) {
    float alpha = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->GetComponent<engine::CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    return alpha;
}

// The colour a label is drawn in, as the renderer computes it.
engine::Color DrawnColor(const engine::Text& text) {
    engine::Color c = text.color;
    // Either material alone turns the label grey. The weighted sum is darkened too, so white comes
    // out as 0.8 in each channel.
    if (text.material == engine::Material::Gray || text.fontMaterial == engine::Material::Gray) {
        float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.8f;
        c = {grey, grey, grey, c.a};
    }
    // The fade of the groups goes into the alpha, so the contrast test blends a faded label with
    // its background.
    c.a *= GroupAlpha(text.gameObject());
    return c;
}

// Keeps a reference to the view, which must outlive it, and plain pointers into the scene, which
// hold only while no object or component is removed.
class Walker {
public:
    explicit Walker(const CanvasView& view) : view_(view) {}

    void Walk(GameObject& o) {
        // An inactive or destroyed object takes its whole subtree with it: none of its children is
        // numbered or collected.
        if (!o.activeSelf() || o.destroyed()) return;
        // The number is taken before the children are visited, so a parent comes before its
        // children and a child before its later siblings with all they contain.
        order_[&o] = next_++;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            // Only the text's own alpha counts here. A label faded out by a group is still
            // collected and drops out later, when no glyph pixels are found for it.
            if (auto* t = dynamic_cast<engine::Text*>(c.get()); t && !t->text.empty() && t->color.a > 0)
                texts.push_back(t);
            if (auto* i = dynamic_cast<engine::Image*>(c.get()); i && i->color.a > 0) images.push_back(i);
            if (auto* b = dynamic_cast<engine::Button*>(c.get())) buttons.push_back(b);
        }
        for (const auto& child : o.children()) Walk(*child);
    }
    // Throws std::out_of_range for an object the walk did not reach.
    [[nodiscard]] std::size_t Order(const GameObject& o) const { return order_.at(&o); }
    [[nodiscard]] Box Pixels(const GameObject& o) const {
        // Rounds outwards so that partly covered pixels belong to the box, then makes the far edge
        // inclusive: x = 10.2 with a width of 5.5 ends at 15.7, giving 10 to 15, while x = 10 with
        // a width of 5 gives 10 to 14.
        Rect px = view_.ToPixels(o.WorldRect());
        return {static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)),
                static_cast<int>(std::ceil(px.x + px.width)) - 1, static_cast<int>(std::ceil(px.y + px.height)) - 1};
    }

    std::vector<engine::Text*> texts;
    std::vector<engine::Image*> images;
    std::vector<engine::Button*> buttons;

private:
    const CanvasView& view_;
    std::map<const GameObject*, std::size_t> order_;
    std::size_t next_ = 0;
};

// A half-transparent shade (an open screen's backdrop, a lock) drawn after `o` over all of `box`.
bool Shaded(const Walker& walker, const GameObject& o, const Box& box) {
    // A shade has no sprite, is not fully opaque and is no relative of `o`, so neither a label's
    // own panel nor a button's own children count. An opaque cover needs no case for labels: it
    // leaves them no changed pixels.
    for (const engine::Image* i : walker.images)
        if (walker.Order(i->gameObject()) > walker.Order(o) && !IsAncestor(i->gameObject(), o) &&
            !IsAncestor(o, i->gameObject()) && box.Inside(walker.Pixels(i->gameObject()), 0) && i->sprite.empty() &&
            i->color.a < 1)
            return true;
    return false;
}

// Draws the scene once with SDL's software renderer and returns a copy of the pixels. Throws
// std::runtime_error if SDL cannot make the surface or the renderer.
Picture Render(engine::Scene& scene, const std::filesystem::path& spriteDir, int width, int height) {
    // This format stores the bytes as red, green, blue, alpha on every platform, which is what the
    // colour functions index by.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    {
        Renderer renderer(*sdl, spriteDir);
        renderer.Draw(scene);
        // SDL may queue drawing commands; the flush carries them out before the surface's pixels
        // are read below.
        SDL_RenderFlush(sdl.get());
    }
    Picture p{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    // Copied row by row, because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    width * 4, &p.rgba[static_cast<std::size_t>(y) * width * 4]);
    return p;
}

// The three channel differences are added: 8 + 8 + 8 = 24 still counts as the same, 25 does not.
// This leaves out the faintest rims of the glyphs.
bool Differs(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
}

std::string Describe(const Box& b) {
    char s[64];
    std::snprintf(s, sizeof s, "(%d,%d)-(%d,%d)", b.x0, b.y0, b.x1, b.y1);
    return s;
}

// Splits the labels into groups whose search areas do not overlap, so one rendering per group
// tells which pixels belong to which label.
std::vector<std::vector<Label*>> Groups(std::vector<Label>& labels) {
    // Each label goes into the first group where it meets nobody. If A and B overlap and C meets
    // neither, the result is {A, C} and {B}: two renderings instead of three. The groups point
    // into `labels`, so that vector must not grow while they are in use.
    std::vector<std::vector<Label*>> groups;
    for (Label& l : labels) {
        auto fits = [&](const std::vector<Label*>& g) {
            return std::none_of(g.begin(), g.end(), [&](const Label* o) { return o->search.Intersects(l.search); });
        };
        auto it = std::find_if(groups.begin(), groups.end(), fits);
        if (it != groups.end()) it->push_back(&l);
        else groups.push_back({&l});
    }
    return groups;
}

}  // namespace

ReadabilityCheck::ReadabilityCheck(std::filesystem::path spriteDir, int width, int height)
    : spriteDir_(std::move(spriteDir)), width_(width), height_(height) {}

// The order of the two colours does not matter. White and black give 1.05 / 0.05 = 21, equal
// colours give 1.
double ReadabilityCheck::Contrast(const unsigned char* a, const unsigned char* b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Takes one picture without any label and one per group of labels; the pixels that differ are a
// label's glyphs. The tests below then run on those pixels and on boxes from the layout, and one
// label can be reported by several of them.
std::vector<ReadabilityProblem> ReadabilityCheck::Check(engine::Scene& scene) const {
    const Rect canvas = scene.canvas();
    const CanvasView view = CanvasView::Fit(canvas.width, canvas.height, width_, height_);
    Walker walker(view);
    walker.Walk(scene.root());
    const Box screen{0, 0, width_ - 1, height_ - 1};

    std::vector<Label> labels;
    for (engine::Text* t : walker.texts) {
        Label l;
        l.text = t;
        l.order = walker.Order(t->gameObject());
        l.rect = walker.Pixels(t->gameObject());
        // The absolute value keeps the size positive for a mirrored object. A font size of 20 at a
        // view scale of 0.5 and a world scale of 1 is 10 pixels.
        l.pixelSize = t->fontSize * view.scale * std::abs(t->gameObject().WorldScale().y);
        const int w = l.rect.x1 - l.rect.x0 + 1, h = l.rect.y1 - l.rect.y0 + 1;
        // The rectangle grown by its own width and height on every side: 100 to 149 across becomes
        // 50 to 199. Clipping it to the picture keeps the pixel lookups below in range, and leaves
        // an empty box for a label far off screen.
        l.search = {std::max(0, l.rect.x0 - w), std::max(0, l.rect.y0 - h), std::min(width_ - 1, l.rect.x1 + w),
                    std::min(height_ - 1, l.rect.y1 + h)};
        if (!l.search.Intersects(screen) || l.search.empty()) continue;
        labels.push_back(l);
    }
    std::map<engine::Text*, float> alphas;
    // Recorded for every text, also those without a Label, since showOnly hides them all.
    for (engine::Text* t : walker.texts) alphas[t] = t->color.a;
    auto showOnly = [&](const std::vector<Label*>& shown) {
        for (engine::Text* t : walker.texts) t->color.a = 0;
        for (Label* l : shown) l->text->color.a = alphas[l->text];
    };
    // This picture serves twice: as the reference for finding glyphs and as the background for
    // contrast, so no label may be visible in it.
    showOnly({});
    const Picture behind = Render(scene, spriteDir_, width_, height_);
    for (const auto& group : Groups(labels)) {
        showOnly(group);
        const Picture with = Render(scene, spriteDir_, width_, height_);
        // Within a group the search areas are apart, so a changed pixel inside one is credited to
        // its label alone.
        for (Label* l : group)
            for (int y = l->search.y0; y <= l->search.y1; ++y)
                for (int x = l->search.x0; x <= l->search.x1; ++x)
                    if (Differs(with.At(x, y), behind.At(x, y))) {
                        l->glyphs.emplace_back(x, y);
                        l->drawn.Add(x, y);
                    }
    }
    // Must come before the tests: DrawnColor reads the text's alpha, which is still 0 for the
    // labels outside the last group.
    for (engine::Text* t : walker.texts) t->color.a = alphas[t];

    // A shade drawn later over the whole label: the label is not meant to be read now.
    std::vector<const Label*> read;
    for (const Label& l : labels)
        if (!l.glyphs.empty() && !Shaded(walker, l.text->gameObject(), l.drawn)) read.push_back(&l);  // empty: transparent or clipped away

    std::vector<ReadabilityProblem> problems;
    // Glyphs of two labels on the same pixels: one is drawn over the other.
    std::map<std::pair<int, int>, std::vector<const Label*>> byPixel;
    // `read` keeps the order of the walk, so in each pixel's list the label drawn earlier stands
    // first. A pair therefore has the same key at every pixel, and its second label is the one on
    // top.
    for (const Label* l : read)
        for (const auto& xy : l->glyphs) byPixel[xy].push_back(l);
    std::map<std::pair<const Label*, const Label*>, std::size_t> shared;
    for (const auto& [xy, at] : byPixel)
        for (std::size_t i = 0; i < at.size(); ++i)
            for (std::size_t j = i + 1; j < at.size(); ++j) ++shared[{at[i], at[j]}];
    for (const auto& [pair, count] : shared)
        if (count > kOverlapPixels)
            problems.push_back({Path(pair.second->text->gameObject()),
                                "drawn over the label " + Path(pair.first->text->gameObject()) + " (" +
                                    std::to_string(count) + " glyph pixels on the same place)"});

    for (const Label* each : read) {
        const Label& l = *each;
        const GameObject& o = l.text->gameObject();
        auto report = [&](std::string what) { problems.push_back({Path(o), std::move(what)}); };
        const int drawnHeight = l.drawn.y1 - l.drawn.y0 + 1;
        // A text with its own line break may be taller. Otherwise a 20 px font allows 30 px, which
        // two full lines exceed.
        if (!l.text->wrap && l.text->text.find('\n') == std::string::npos &&
            drawnHeight > kOneLineHeight * l.pixelSize)
            report("\"" + l.text->text + "\" wraps: drawn " + std::to_string(drawnHeight) + " px tall at a font of " +
                   std::to_string(static_cast<int>(std::lround(l.pixelSize))) + " px, " + Describe(l.drawn));
        // Digits and capitals stand about 0.73 of the font size tall in the game's font (a pixel
        // either way in rounding).
        const bool tall = std::any_of(l.text->text.begin(), l.text->text.end(),
                                      [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'); });
        // With a least size of 6 px the limit is 0.73 * 6 = 4.38. A height of 3 plus the pixel for
        // rounding is 4 and is reported; a height of 4 passes. Texts whose font size is already
        // below the least size are left out, as it is shrinking that is looked for.
        if (!l.text->wrap && tall && drawnHeight + 1 < 0.73 * kMinShrunkPixels && l.pixelSize >= kMinShrunkPixels)
            report("\"" + l.text->text + "\" drawn " + std::to_string(drawnHeight) + " px tall: too small to read " +
                   Describe(l.drawn));

        // Past the opaque image it sits on (its panel, button or bar), or cut at a clipping edge.
        const GameObject* base = nullptr;
        // The nearest ancestor with a practically opaque image wins. The search starts at the
        // parent, so an image on the label's own object is not its base.
        for (const GameObject* p = o.parent(); p && !base; p = p->parent())
            if (auto* image = p->GetComponent<engine::Image>(); image && image->enabled() && image->color.a >= 0.99f)
                base = p;
        const Box baseBox = base ? walker.Pixels(*base) : screen;
        // One pixel of slack allows for rounding at the edges.
        if (base && !l.drawn.Inside(baseBox, 1))
            report("drawn at " + Describe(l.drawn) + ", past " + Path(*base) + " " + Describe(baseBox));
        // Nested masks clip together, so the view is what all enabled ones have in common with the
        // screen.
        Box clip = screen;
        for (const GameObject* p = o.parent(); p; p = p->parent())
            if (auto* m = p->GetComponent<engine::Mask>(); m && m->enabled()) {
                Box b = walker.Pixels(*p);
                clip = {std::max(clip.x0, b.x0), std::max(clip.y0, b.y0), std::min(clip.x1, b.x1),
                        std::min(clip.y1, b.y1)};
            }
        // Touching the edge is enough. Pixels beyond the clip are not drawn, so a label that was
        // cut shows only as glyphs that reach the border.
        if (l.drawn.x0 <= clip.x0 || l.drawn.y0 <= clip.y0 || l.drawn.x1 >= clip.x1 || l.drawn.y1 >= clip.y1)
            report("cut at the edge of its view " + Describe(clip) + ": drawn at " + Describe(l.drawn));

        // Over a button that is not its own (backdrops that close a screen on a tap excepted).
        for (const engine::Button* b : walker.buttons) {
            const GameObject& bo = b->gameObject();
            const Box bb = walker.Pixels(bo);
            const bool backdrop = bb.x0 <= 0 && bb.y0 <= 0 && bb.x1 >= width_ - 1 && bb.y1 >= height_ - 1;
            // A button drawn before the label's panel is hidden under it.
            const bool underBase = base && walker.Order(bo) < walker.Order(*base) && l.drawn.Inside(baseBox, 0);
            if (!backdrop && !underBase && !IsAncestor(bo, o) && bb.Intersects(l.drawn))
                report("drawn at " + Describe(l.drawn) + ", over the button " + Path(bo) + " " + Describe(bb));
        }

        // Contrast of the label's colour, blended as drawn, with what is behind each glyph pixel.
        const engine::Color c = DrawnColor(*l.text);
        std::size_t low = 0;
        // The highest ratio possible, so the first pixel lowers it or equals it.
        double worst = 21;
        for (auto [x, y] : l.glyphs) {
            const unsigned char* bg = behind.At(x, y);
            unsigned char fg[3];
            const float rgb[3] = {c.r, c.g, c.b};
            // Ordinary alpha blending: white at an alpha of 0.5 over a level of 100 gives 127.5 +
            // 50, rounded to 178. Every glyph pixel is judged with the label's full colour, also
            // those on a soft rim.
            for (int k = 0; k < 3; ++k)
                fg[k] = static_cast<unsigned char>(std::lround(255 * rgb[k] * c.a + bg[k] * (1 - c.a)));
            const double ratio = Contrast(fg, bg);
            worst = std::min(worst, ratio);
            if (ratio < kMinContrast) ++low;
        }
        // With 200 glyph pixels, 10 may be low and the 11th causes a report. The list is not
        // empty, as `read` leaves out labels without glyphs.
        if (static_cast<double>(low) > kLowContrastShare * static_cast<double>(l.glyphs.size())) {
            char s[160];
            std::snprintf(s, sizeof s, "contrast under %.1f:1 behind %zu of %zu glyph pixels (lowest %.2f:1)",
                          kMinContrast, low, l.glyphs.size(), worst);
            report(s);
        }
    }
    return problems;
}

// Compares three pictures of the same scene: the buttons as they are, all of them enabled, and all
// of them hidden. The third only tells whether a button can be seen at all.
std::vector<ReadabilityProblem> ReadabilityCheck::CheckDisabledButtons(engine::Scene& scene) const {
    const Rect canvas = scene.canvas();
    const CanvasView view = CanvasView::Fit(canvas.width, canvas.height, width_, height_);
    Walker walker(view);
    walker.Walk(scene.root());
    const Box screen{0, 0, width_ - 1, height_ - 1};
    // A lock drawn on the button says it is locked, whatever its tint.
    auto locked = [](const engine::Button& b) {
        for (auto* i : b.gameObject().GetComponentsInChildren<engine::Image>())
            if (i->gameObject().activeInHierarchy() && i->sprite.find("lock") != std::string::npos) return true;
        return false;
    };
    // A hit area over a picture (a building's), with no look of its own to change.
    auto invisible = [](const engine::Button& b) {
        // Without a target of its own the button falls back to the image on its object. The tint
        // multiplies the image's alpha, so either one at 0 makes it invisible.
        const engine::Image* target = b.targetGraphic ? b.targetGraphic : b.GetComponent<engine::Image>();
        return !target || (target->sprite.empty() && target->color.a * b.colors.normal.a <= 0);
    };
    std::vector<engine::Button*> disabled;
    // Leaves the buttons whose look can be judged: on screen, not faded out, not under a shade,
    // not the size of the whole picture, without a lock and with something to see.
    for (engine::Button* b : walker.buttons) {
        const Box box = walker.Pixels(b->gameObject());
        const bool backdrop = box.x0 <= 0 && box.y0 <= 0 && box.x1 >= width_ - 1 && box.y1 >= height_ - 1;
        if (!b->interactable() && b->enabled() && !backdrop && box.Intersects(screen) &&
            GroupAlpha(b->gameObject()) > 0.01f && !Shaded(walker, b->gameObject(), box) && !locked(*b) && !invisible(*b))
            disabled.push_back(b);
    }
    if (disabled.empty()) return {};
    // Taken before anything is changed, so it shows the scene as the caller handed it over.
    const Picture off = Render(scene, spriteDir_, width_, height_);
    for (engine::Button* b : disabled) b->SetInteractable(true);
    const Picture on = Render(scene, spriteDir_, width_, height_);
    // Every button in the list was not interactable when it was picked, so false is the state to
    // return to. It comes before the third picture, which then differs from `off` only in the
    // hidden graphics.
    for (engine::Button* b : disabled) b->SetInteractable(false);
    // Drawn without the buttons: a button whose pixels stay the same is covered by another screen.
    std::vector<std::pair<engine::Graphic*, float>> hidden;
    for (engine::Button* b : disabled) {
        for (auto* g : b->gameObject().GetComponentsInChildren<engine::Graphic>()) {
            hidden.emplace_back(g, g->color.a);
            g->color.a = 0;
        }
    }
    const Picture without = Render(scene, spriteDir_, width_, height_);
    for (auto [g, a] : hidden) g->color.a = a;

    std::vector<ReadabilityProblem> problems;
    for (engine::Button* b : disabled) {
        Box box = walker.Pixels(b->gameObject());
        // A button partly off screen is judged by its visible part; the clipping also keeps the
        // pixel lookups in range.
        box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_ - 1), std::min(box.y1, height_ - 1)};
        bool shown = false;
        // One differing pixel is enough to count as seen, and both loops stop there.
        for (int y = box.y0; y <= box.y1 && !shown; ++y)
            for (int x = box.x0; x <= box.x1 && !shown; ++x) shown = Differs(off.At(x, y), without.At(x, y));
        if (!shown) continue;
        double shift = 0, chromaOn = 0, chromaOff = 0;
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) {
                const unsigned char* a = on.At(x, y);
                const unsigned char* d = off.At(x, y);
                // `shift` sums the mean change of the three channels. The chroma of a pixel is its
                // largest channel minus its smallest, so grey adds 0 and pure red 255.
                shift += (std::abs(a[0] - d[0]) + std::abs(a[1] - d[1]) + std::abs(a[2] - d[2])) / 3.0;
                chromaOn += std::max({a[0], a[1], a[2]}) - std::min({a[0], a[1], a[2]});
                chromaOff += std::max({d[0], d[1], d[2]}) - std::min({d[0], d[1], d[2]});
            }
        const double n = static_cast<double>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
        if (n <= 0) continue;
        // Averages over the whole box, so pixels that do not change, such as those around a
        // rounded corner, pull the values down.
        shift /= n, chromaOn /= n, chromaOff /= n;
        // An enabled mean of 60 and a disabled one of 30 just count as greyed. A button without
        // colour when enabled cannot lose any, so it has to pass by `shift` alone.
        const bool greyed = chromaOn > 0 && chromaOff <= kMaxDisabledChroma * chromaOn;
        // Either sign is enough: a report needs both a small change and the colour kept.
        if (shift < kMinDisabledShift && !greyed) {
            char s[240];
            std::snprintf(s, sizeof s,
                          "disabled, it looks nearly enabled: its pixels change by %.0f levels on average (want %.0f) "
                          "and keep %.0f%% of their colour (want at most %.0f%%)",
                          shift, kMinDisabledShift, chromaOn > 0 ? 100 * chromaOff / chromaOn : 100.0,
                          100 * kMaxDisabledChroma);
            problems.push_back({Path(b->gameObject()), s});
        }
    }
    return problems;
}

}  // namespace platform
