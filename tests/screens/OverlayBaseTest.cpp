/*
 * Checks how OverlayBase opens and closes a screen under each of its styles. A table gives the
 * expected pop, sounds and visibility for each style, and one test walks a probe screen through
 * show, close button and the end of the closing. Sounds are observed by counting how often the
 * open and close events are raised. The scene and the asset registry have to be made current
 * before a screen is created.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"
#include "screens/OverlayBase.h"

namespace {

using brontavo::test::CaseName;
using brontavo::test::operator<<;
using Scripts::Screens::Overlay::OverlayBase;
using Scripts::Screens::Overlay::OverlayStyle;
namespace Styles = Scripts::Screens::Overlay::OverlayStyles;

// The smallest overlay screen: nothing to fill, Show only opens.
class ProbeScreen : public OverlayBase {
public:
    // Taking the style as an argument lets one class stand for every row of the table.
    explicit ProbeScreen(OverlayStyle style) : OverlayBase(style) {}
    void Show() { Open(); }
};

struct StyleCase {
    const char* name;
    OverlayStyle style;
    bool visibleBefore;
    bool pops;  // the panel starts the opening from scale 0
    int openSounds;
    bool visibleWhileClosing;
    int closeSounds;
};

class OverlayStyleTable : public ::testing::TestWithParam<StyleCase> {
protected:
    engine::AssetRegistry assets;  // outlives the scene
    engine::Scene scene;
    // Members are initialised in the order they are declared, so assets already exists when the
    // two events are added to it.
    Scripts::Objects::GameEvent& windowOpen =
        assets.Add<Scripts::Objects::GameEvent>(Scripts::Screens::Overlay::kWindowOpenEvent);
    Scripts::Objects::GameEvent& windowClose =
        assets.Add<Scripts::Objects::GameEvent>(Scripts::Screens::Overlay::kWindowCloseEvent);

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
    }
    // Both globals point to members of the fixture and are cleared before those members are
    // destroyed.
    void TearDown() override {
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
    }
};

TEST_P(OverlayStyleTable, OpensAndClosesAsItsStyleSays) {
    const StyleCase& c = GetParam();
    // Staged, so the close button is bound before the screen wakes, as the layouts do it.
    auto staged = scene.Stage("Screen");
    auto& screen = staged->AddComponent<ProbeScreen>(c.style);
    screen.rectTransform = &engine::Scene::AdoptStaged(*staged, scene.Stage("Panel"));
    auto button = scene.Stage("BtnClose");
    screen.btnClose = &button->AddComponent<engine::Button>();
    engine::Scene::AdoptStaged(*screen.rectTransform, std::move(button));
    staged->SetActive(c.visibleBefore);
    // The reference is taken before the move, because staged no longer owns the object once it has
    // been committed.
    engine::GameObject& object = *staged;
    scene.Commit(std::move(staged));
    scene.Frame(0.0f);

    screen.Show();
    EXPECT_TRUE(object.activeSelf());
    // Read before the next frame runs, while a popping panel is still exactly at its starting
    // scale of 0.
    EXPECT_EQ(screen.rectTransform->rect.localScale.x == 0, c.pops);
    EXPECT_EQ(windowOpen.raiseCount(), c.openSounds);
    // Half a second lets the opening finish, so the close button acts on a screen at rest.
    scene.Frame(0.5f);

    screen.btnClose->Click();
    EXPECT_EQ(object.activeSelf(), c.visibleWhileClosing);
    EXPECT_EQ(windowClose.raiseCount(), c.closeSounds);
    scene.Frame(0.3f);
    EXPECT_FALSE(object.activeSelf()) << "every screen is hidden once its closing is over";
}

// An already visible Standard screen neither pops nor sounds when shown again, while AlwaysPops
// does both. NoAnimation is silent at both ends, and HidesAtOnce keeps the opening but drops the
// closing animation and its sound.
INSTANTIATE_TEST_SUITE_P(
    OverlayBase, OverlayStyleTable,
    ::testing::Values(StyleCase{"standard from hidden", Styles::Standard, false, true, 1, true, 1},
                      StyleCase{"standard already visible", Styles::Standard, true, false, 0, true, 1},
                      StyleCase{"always pops even when visible", Styles::AlwaysPops, true, true, 1, true, 1},
                      StyleCase{"quiet opening", Styles::QuietOpening, false, true, 0, true, 1},
                      StyleCase{"no animation", Styles::NoAnimation, false, false, 0, false, 0},
                      StyleCase{"hides at once", Styles::HidesAtOnce, false, true, 1, false, 1}),
    CaseName{});

// Borrows the table's fixture for its scene and events only. A TEST_F has no parameter, so
// GetParam must not be called here.
TEST_F(OverlayStyleTable, HideNowHidesWithoutAnimationOrSound) {
    auto& object = scene.CreateObject("Screen");
    auto& screen = object.AddComponent<ProbeScreen>(Styles::Standard);
    screen.Show();
    screen.HideNow();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(windowClose.raiseCount(), 0);
}

}  // namespace
