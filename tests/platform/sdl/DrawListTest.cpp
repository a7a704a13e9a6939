#include <gtest/gtest.h>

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
    const ColourCase cases[] = {
        {"within one step of eight bits", 0.2000f, 0.2010f, true},
        {"across a step", 0.2000f, 0.2050f, false},
        {"nothing against a trace", 0.0f, 0.0001f, false},
        {"opaque against a hair below", 1.0f, 0.9995f, true},
    };
    for (const ColourCase& c : cases) {
        DrawCommand a = Fill({1, 2, 3, 4}, c.before), b = Fill({1, 2, 3, 4}, c.after);
        EXPECT_EQ(a == b, c.same) << c.name;
        b.color.g += 0.01f;
        EXPECT_FALSE(a == b) << c.name << ", another green";
    }
}

}  // namespace
}  // namespace platform
