/*
 * Checks the passes that take needless steps out of a DrawList before it is painted, and the
 * comparison that tells whether a step has changed. CoveredSteps drops what lies under an opaque
 * fill of the whole canvas; HiddenSteps drops a step that a later opaque one paints over wholly,
 * even if that one is smaller. The cases build short lists with the helpers below, run Drop on a
 * copy and compare what is left as a string of letters. Clips must stay paired throughout, which
 * the brackets in those strings make visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"

namespace platform {
namespace {

using Kind = DrawCommand::Kind;

DrawCommand Push(engine::Rect r) {
    return {.kind = Kind::PushClip, .px = r};
}
DrawCommand Pop() {
    return {.kind = Kind::PopClip};
}
DrawCommand Fill(engine::Rect r, float alpha = 1) {
    return {.kind = Kind::Fill, .px = r, .color = {0.1f, 0.2f, 0.3f, alpha}};
}
// The default rectangle spans 10 to 30 both ways, well inside the 100 by 100 covers used further
// down.
DrawCommand Picture(const char* sprite, engine::Rect r = {10, 10, 20, 20}) {
    return {.kind = Kind::Image, .px = r, .color = {1, 1, 1, 1}, .sprite = sprite};
}

// The steps left, one letter each: ( ) for clips, F for fills, the sprite's name for pictures.
std::string Steps(const DrawList& list) {
    std::string out;
    for (const DrawCommand& c : list) {
        switch (c.kind) {
            case Kind::PushClip:
                out += '(';
                break;
            case Kind::PopClip:
                out += ')';
                break;
            case Kind::Fill:
                out += 'F';
                break;
            case Kind::Image:
                out += c.sprite.empty() ? std::string("I") : c.sprite;
                break;
            default:
                // Other kinds, texts among them, come out as a question mark.
                out += '?';
        }
    }
    return out;
}

constexpr engine::Rect kCanvas{0, 0, 270, 480};

struct Case {
    const char* name;
    DrawList list;
    const char* left;
};

TEST(CoveredSteps, DropsWhatAnOpaqueFullScreenFillHides) {
    // The outer clip always stays. A fill of {-2, -1, 280, 490} reaches from -2 to 278 and from -1
    // to 489, so it covers the 270 by 480 canvas; one that starts at 0.5 leaves a strip at the
    // left and covers nothing. A clip still open at the cover is kept, because its Pop comes
    // later, while one already closed goes together with its contents.
    const Case cases[] = {
        {"nothing below the cover", {Push(kCanvas), Fill(kCanvas), Picture("a"), Pop()}, "(Fa)"},
        {"nothing covers", {Push(kCanvas), Fill(kCanvas, 0.6f), Picture("a"), Pop()}, "(Fa)"},
        {"an opaque fill over the canvas",
         {Push(kCanvas), Fill(kCanvas), Picture("a"), Fill({-2, -1, 280, 490}), Picture("b"), Pop()},
         "(Fb)"},
        {"the last of two covers",
         {Push(kCanvas), Fill(kCanvas), Picture("a"), Fill(kCanvas), Picture("b"), Pop()},
         "(Fb)"},
        {"an image without a sprite is a fill",
         {Push(kCanvas), Picture("a"), {.kind = Kind::Image, .px = kCanvas, .color = {0, 0, 0, 1}}, Pop()},
         "(I)"},
        {"the clips open around the cover stay",
         {Push(kCanvas), Picture("a"), Push({0, 0, 300, 500}), Picture("b"), Push(kCanvas), Fill(kCanvas),
          Picture("c"), Pop(), Pop(), Pop()},
         "(((Fc)))"},
        {"closed clips go with what they held",
         {Push(kCanvas), Push({5, 5, 50, 50}), Picture("a"), Pop(), Fill(kCanvas), Pop()},
         "(F)"},
        {"under a smaller clip it covers only that",
         {Push(kCanvas), Picture("a"), Push({0, 0, 270, 400}), Fill(kCanvas), Pop(), Pop()},
         "(a(F))"},
        {"a pixel short of the canvas",
         {Push(kCanvas), Picture("a"), Fill({0.5f, 0, 269.5f, 480}), Pop()},
         "(aF)"},
        {"translucent", {Push(kCanvas), Picture("a"), Fill(kCanvas, 0.99f), Pop()}, "(aF)"},
        {"a picture over the canvas may have holes",
         {Push(kCanvas), Picture("a"), Picture("panel", kCanvas), Pop()},
         "(apanel)"},
    };
    // One object serves all the cases, so anything it wrongly carried over from one list to the
    // next would show.
    CoveredSteps covered;
    for (const Case& c : cases) {
        DrawList list = c.list;
        covered.Drop(list);
        EXPECT_EQ(Steps(list), c.left) << c.name;
    }
}

// Two steps are the same picture when the colours the painter hands SDL (eight bits a channel)
// are the same: a brightness pulsing by less than a step redraws nothing.
TEST(DrawCommand, ColoursCompareAsTheyAreDrawn) {
    struct ColourCase {
        const char* name;
        float before, after;
        bool same;
    };
    // In eight bits 0.2000 is 51 and 0.2010 is 51.3, the same step, while 0.2050 is 52.3, the next
    // one. 0.9995 rounds to 255 like 1. The exception is 0.0001: it would round to 0, yet has to
    // differ from nothing at all.
    const ColourCase cases[] = {
        {"within one step of eight bits", 0.2000f, 0.2010f, true},
        {"across a step", 0.2000f, 0.2050f, false},
        {"nothing against a trace", 0.0f, 0.0001f, false},
        {"opaque against a hair below", 1.0f, 0.9995f, true},
    };
    for (const ColourCase& c : cases) {
        DrawCommand a = Fill({1, 2, 3, 4}, c.before), b = Fill({1, 2, 3, 4}, c.after);
        EXPECT_EQ(a == b, c.same) << c.name;
        // 0.2 plus 0.01 moves green from 51 to about 54, so the steps differ even where the alphas
        // compared equal.
        b.color.g += 0.01f;
        EXPECT_FALSE(a == b) << c.name << ", another green";
    }
}

TEST(HiddenSteps, DropsWhatALaterOpaqueStepPaintsOverWholly) {
    // What counts is the part that shows through the clips, of the cover and of the covered alike.
    // A clip 15 wide cuts the cover short of a picture that reaches to 30, so the picture stays. A
    // picture from 90 to 130 goes, because its own clip ends at 95, inside the cover's 100.
    const Case cases[] = {
        {"under an opaque fill", {Push(kCanvas), Picture("a"), Fill({0, 0, 100, 100}), Pop()}, "(F)"},
        {"partly beside it", {Push(kCanvas), Picture("a", {90, 90, 20, 20}), Fill({0, 0, 100, 100}), Pop()}, "(aF)"},
        {"drawn after it", {Push(kCanvas), Fill({0, 0, 100, 100}), Picture("a"), Pop()}, "(Fa)"},
        {"under a translucent fill", {Push(kCanvas), Picture("a"), Fill({0, 0, 100, 100}, 0.5f), Pop()}, "(aF)"},
        {"the cover cut by its own clip",
         {Push(kCanvas), Picture("a"), Push({0, 0, 15, 100}), Fill({0, 0, 100, 100}), Pop(), Pop()},
         "(a(F))"},
        {"a clip left empty goes with it",
         {Push(kCanvas), Push({10, 10, 20, 20}), Picture("a"), Pop(), Fill({0, 0, 100, 100}), Pop()},
         "(F)"},
        {"a clip that keeps something stays",
         {Push(kCanvas), Push({0, 0, 200, 200}), Picture("a"), Picture("b", {150, 150, 20, 20}), Pop(),
          Fill({0, 0, 100, 100}), Pop()},
         "((b)F)"},
        {"what shows of it through its clip lies under the cover",
         {Push(kCanvas), Push({0, 0, 95, 95}), Picture("a", {90, 90, 40, 40}), Pop(), Fill({0, 0, 100, 100}), Pop()},
         "(F)"},
    };
    // Tells the pass which area a step paints over completely. The empty rectangle stands for
    // none, as for pictures and translucent fills.
    const auto opaque = [](const DrawCommand& c) {
        return c.kind == Kind::Fill && c.color.a >= 1 ? ClipStack::Outer(c.px) : SDL_Rect{};
    };
    // Tells the pass where a step lands. Here that is the step's own rectangle; the text test
    // below answers with a different one.
    const auto place = [](DrawCommand& c) {
        c.placed = c.px;
        c.isPlaced = true;
    };
    HiddenSteps hidden;
    for (const Case& c : cases) {
        DrawList list = c.list;
        hidden.Drop(list, opaque, place);
        EXPECT_EQ(Steps(list), c.left) << c.name;
    }
}

// A text may reach past its rectangle: it is laid out before it is found hidden.
TEST(HiddenSteps, LaysATextOutBeforeDroppingIt) {
    struct TextCase {
        const char* name;
        engine::Rect lands;
        const char* left;
    };
    const TextCase cases[] = {
        {"it lands under the cover", {12, 12, 10, 10}, "(F)"},
        {"it reaches past the cover", {12, 12, 120, 10}, "(TF)"},
    };
    for (const TextCase& t : cases) {
        // The text's own rectangle ends at 30 and lies under the cover in both cases, so a pass
        // that judged by it would drop the text both times.
        DrawList list{Push(kCanvas),
                      {.kind = Kind::Text, .px = {10, 10, 20, 20}, .color = {1, 1, 1, 1}, .text = "12"},
                      Fill({0, 0, 100, 100}), Pop()};
        int placed = 0;
        HiddenSteps hidden;
        hidden.Drop(
            list, [](const DrawCommand& c) { return c.kind == Kind::Fill ? ClipStack::Outer(c.px) : SDL_Rect{}; },
            [&](DrawCommand& c) {
                // Landing at 12 with a width of 10 ends at 22, under the cover; a width of 120
                // ends at 132, past its edge at 100.
                c.placed = t.lands;
                c.isPlaced = true;
                ++placed;
            });
        std::string steps = Steps(list);
        std::replace(steps.begin(), steps.end(), '?', 'T');
        EXPECT_EQ(steps, t.left) << t.name;
        // The text is laid out exactly once, whether it is then dropped or kept.
        EXPECT_EQ(placed, 1) << t.name;
    }
}

}  // namespace
}  // namespace platform
