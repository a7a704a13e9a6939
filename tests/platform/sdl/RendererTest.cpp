#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "fight/FightMap.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteSizes.h"
#include "scene/Game.h"
#include "SoftwareTarget.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 270, kHeight = 480;

// A software renderer drawing into its own surface.
struct Target : testing::SoftwareTarget {
    Target() : SoftwareTarget(kWidth, kHeight, SDL_PIXELFORMAT_RGBA32) {}
};
using testing::DifferentPixels;

// Where the kept renderer keeps its picture: in the output itself (a software renderer), in a
// texture copied whole to the output each frame (a GPU), or in a texture of which only the parts
// drawn again are copied to an output that keeps its pixels (a browser's preserved canvas).
enum class Kept { InTheOutput, InATexture, InATextureCopiedByParts };

// The real game, drawn each frame by a renderer that skips unchanged frames, against a fresh
// renderer drawing everything.
class RendererTest : public ::testing::TestWithParam<Kept> {
protected:
    RendererTest()
        : dir(fs::temp_directory_path() / ("brontavo-renderer-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::Log::SetEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SpriteSizes::Install(fs::path(BRONTAVO_ASSET_DIR) / "sprites");
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir});
        game->Frame(1.0f / 60);
        kept = std::make_unique<Renderer>(*cached.sdl, fs::path(BRONTAVO_ASSET_DIR) / "sprites");
        Configure(*kept);
    }
    void Configure(Renderer& r) const {
        if (GetParam() != Kept::InTheOutput) r.KeepFrameInTexture();
        if (GetParam() == Kept::InATextureCopiedByParts) r.OutputKeepsPixels();
    }
    ~RendererTest() override {
        kept.reset();
        game.reset();
        fs::remove_all(dir);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Draws the current frame both ways; returns whether the kept renderer drew.
    bool DrawBoth() {
        bool drew = kept->DrawIfChanged(game->scene());
        SDL_RenderFlush(cached.sdl.get());
        Target fresh;
        {
            Renderer full(*fresh.sdl, fs::path(BRONTAVO_ASSET_DIR) / "sprites");
            // Blending into the texture rounds its own way.
            if (GetParam() != Kept::InTheOutput) full.KeepFrameInTexture();
            full.Draw(game->scene());
            SDL_RenderFlush(fresh.sdl.get());
        }
        EXPECT_EQ(DifferentPixels(*cached.surface, *fresh.surface), 0) << "frame " << frame;
        return drew;
    }
    void Step() {
        clock.Advance(1.0 / 60);
        game->Frame(1.0f / 60);
        ++frame;
    }

    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    fs::path dir;
    std::unique_ptr<scene::Game> game;
    Target cached;
    std::unique_ptr<Renderer> kept;
    int frame = 0;
};

TEST_P(RendererTest, FrameKeptWhenNothingChangedMatchesAFreshFullDraw) {
    EXPECT_TRUE(DrawBoth());   // the first frame is always drawn
    EXPECT_FALSE(DrawBoth());  // the same scene again: nothing to draw
    // The new game as it starts: the map settles, the boost's shine pulses; every frame is
    // compared with a fresh full draw.
    for (int i = 0; i < 30; ++i) {
        Step();
        DrawBoth();
    }
    // With its one endless animation stopped, the idle game keeps its picture.
    for (auto* shine : game->scene().root().GetComponentsInChildren<engine::Shine>()) shine->playing = false;
    int drawn = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        drawn += DrawBoth() ? 1 : 0;
    }
    EXPECT_LT(drawn, 15) << "an idle new game redrew every frame";
}

// The current fight's point pulses without end: the campaign map redraws every frame while it is
// open, and once it closes the idle game keeps its picture again.
TEST_P(RendererTest, ThePulsingMapPointRedrawsOnlyWhileTheCampaignMapIsOpen) {
    for (auto* shine : game->scene().root().GetComponentsInChildren<engine::Shine>()) shine->playing = false;
    auto maps = game->scene().root().GetComponentsInChildren<Scripts::Fight::FightMap>(true);
    ASSERT_EQ(maps.size(), 1u);
    maps.front()->Show();
    for (int i = 0; i < 60; ++i) Step();  // the scroll to the current point settles
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        drawn += kept->DrawIfChanged(game->scene()) ? 1 : 0;
    }
    EXPECT_GE(drawn, 28) << "the current point stood still";
    maps.front()->Hide();
    Step();
    DrawBoth();
    drawn = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        drawn += DrawBoth() ? 1 : 0;
    }
    EXPECT_LT(drawn, 15) << "the closed campaign map still redrew every frame";
}

TEST_P(RendererTest, EveryVisibleChangeIsDrawn) {
    ASSERT_TRUE(DrawBoth());
    auto texts = game->scene().root().GetComponentsInChildren<engine::Text>();
    auto images = game->scene().root().GetComponentsInChildren<engine::Image>();
    ASSERT_FALSE(texts.empty());
    ASSERT_FALSE(images.empty());
    engine::Text* label = nullptr;
    for (auto* t : texts)
        if (!t->text.empty()) label = t;
    ASSERT_NE(label, nullptr);
    // One that is drawn: a disabled image (the start map's sea behind its content) shows no change.
    engine::Image* image = nullptr;
    for (auto* i : images)
        if (!image && i->enabled() && i->gameObject().activeInHierarchy()) image = i;
    ASSERT_NE(image, nullptr);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"text", [&] { label->SetText(label->text + "7"); }},
        {"text colour", [&] { label->color = {1, 0, 0, 1}; }},
        {"image colour", [&] { image->color = {0.2f, 0.9f, 0.2f, 1}; }},
        {"image alpha", [&] { image->color.a = 0.5f; }},
        {"position", [&] { image->gameObject().rect.anchoredPosition.x += 40; }},
        {"scale", [&] { image->gameObject().rect.localScale = {0.5f, 0.5f}; }},
        {"hidden", [&] { image->gameObject().SetActive(false); }},
        {"shown", [&] { image->gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(DrawBoth());
        EXPECT_FALSE(DrawBoth());
    }
}

TEST_P(RendererTest, SmallChangeRedrawsOnlyItsPart) {
    ASSERT_TRUE(DrawBoth());
    EXPECT_EQ(kept->redrawnPixels(), kWidth * kHeight);
    engine::Text* label = nullptr;
    for (auto* t : game->scene().root().GetComponentsInChildren<engine::Text>())
        if (!t->text.empty()) label = t;
    ASSERT_NE(label, nullptr);
    label->SetText(label->text + "7");
    EXPECT_TRUE(DrawBoth());
    EXPECT_GT(kept->redrawnPixels(), 0);
    EXPECT_LT(kept->redrawnPixels(), kWidth * kHeight / 4);
}

TEST_P(RendererTest, InvalidatedOutputIsDrawnAgain) {
    ASSERT_TRUE(DrawBoth());
    SDL_FillRect(cached.surface.get(), nullptr, 0);  // the window system lost the picture
    kept->Invalidate();
    EXPECT_TRUE(DrawBoth());
}

// A screen taller than the canvas: the bars above and below carry on its edge rows, and where only
// the changed parts are copied out, a bar is copied again only when its row changed and otherwise
// still shows what it showed: every frame equals a whole draw with its bars.
TEST_P(RendererTest, BarsCarryOnTheEdgeRowsFrameAfterFrame) {
    if (GetParam() == Kept::InTheOutput) GTEST_SKIP() << "the bars carry on only from a kept texture";
    constexpr int kTallHeight = 600;  // 60 rows of bar above and below a 270 x 480 canvas
    testing::SoftwareTarget tall(kWidth, kTallHeight, SDL_PIXELFORMAT_RGBA32);
    Renderer edges(*tall.sdl, fs::path(BRONTAVO_ASSET_DIR) / "sprites");
    Configure(edges);
    edges.ContinueEdgesIntoBars();
    int drawn = 0;
    for (int i = 0; i < 40; ++i) {
        drawn += edges.DrawIfChanged(game->scene()) ? 1 : 0;
        SDL_RenderFlush(tall.sdl.get());
        testing::SoftwareTarget fresh(kWidth, kTallHeight, SDL_PIXELFORMAT_RGBA32);
        {
            Renderer full(*fresh.sdl, fs::path(BRONTAVO_ASSET_DIR) / "sprites");
            full.KeepFrameInTexture();
            full.ContinueEdgesIntoBars();
            full.Draw(game->scene());
            SDL_RenderFlush(fresh.sdl.get());
        }
        ASSERT_EQ(DifferentPixels(*tall.surface, *fresh.surface), 0) << "frame " << i;
        Step();
    }
    EXPECT_GT(drawn, 20) << "the shine stood still: nothing changed to follow";
}

INSTANTIATE_TEST_SUITE_P(Kept, RendererTest,
                         ::testing::Values(Kept::InTheOutput, Kept::InATexture, Kept::InATextureCopiedByParts),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Kept::InTheOutput: return "InTheOutput";
                                 case Kept::InATexture: return "InATexture";
                                 case Kept::InATextureCopiedByParts: return "InATextureCopiedByParts";
                             }
                             return "";
                         });

}  // namespace
}  // namespace platform
