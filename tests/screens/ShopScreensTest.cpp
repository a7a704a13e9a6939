/*
 * Drives the shop screen and its reward popup through open and close, one scene frame at a time,
 * and judges them by their active flags and by how often the two window events were raised. The
 * fixture resets the menu singleton and installs the scene and the assets; Make then brings in a
 * hidden screen, and Run passes the time its animations need.
 */
#include <gtest/gtest.h>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"
#include "screens/Menu.h"
#include "screens/RewardPopupScreen.h"
#include "screens/ShopScreen.h"

namespace {

using Scripts::Screens::Overlay::RewardPopupScreen;
using Scripts::Screens::Overlay::ShopScreen;

class ShopScreensTest : public ::testing::Test {
protected:
    engine::AssetRegistry assets;  // outlives the scene
    engine::Scene scene;
    Scripts::Objects::GameEvent& windowOpen =
        assets.Add<Scripts::Objects::GameEvent>(Scripts::Screens::Overlay::kWindowOpenEvent);
    Scripts::Objects::GameEvent& windowClose =
        assets.Add<Scripts::Objects::GameEvent>(Scripts::Screens::Overlay::kWindowCloseEvent);

    void SetUp() override {
        testing_support::ResetSingletons<Scripts::Ui::Menu>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
    }
    void TearDown() override {
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
    }
    // A hidden screen of type T with its panel, woken as the layouts wake it.
    template <class T>
    T& Make() {
        // The panel is adopted and the object switched off before Commit, so the screen enters the
        // scene hidden with rectTransform already set. Moving staged hands over the owner and not
        // the object, so the reference can still be returned.
        auto staged = scene.Stage("Screen");
        auto& screen = staged->AddComponent<T>();
        screen.rectTransform = &engine::Scene::AdoptStaged(*staged, scene.Stage("Panel"));
        staged->SetActive(false);
        scene.Commit(std::move(staged));
        scene.Frame(0.0f);
        return screen;
    }
    void Run(float seconds) {
        // Time passes in steps of 0.025 s, so 0.3 s takes about twelve frames.
        for (float t = 0; t < seconds; t += 0.025f) scene.Frame(0.025f);
    }
};

TEST_F(ShopScreensTest, ClosingTheRewardPopupRunsItsActionOnce) {
    auto& popup = Make<RewardPopupScreen>();
    int ran = 0;
    popup.Show(LargeNumber(9500), "premium", [&] { ++ran; });
    popup.Close();
    Run(0.3f);
    // The first Close has run out by now, so this one would show an action that was not cleared
    // after use.
    popup.Close();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(ShopScreensTest, TheErrorPanelPopsStaysASecondAndShrinksAwayBothSoundsAtOnce) {
    auto& shop = Make<ShopScreen>();
    auto staged = scene.Stage("Error");
    shop.rectTransformError = staged.get();
    scene.Commit(std::move(staged));
    shop.rectTransformError->SetActive(false);
    shop.Show();
    // Counted after Show, so that only the raise made by the error panel is measured below.
    const int opens = windowOpen.raiseCount();
    shop.ShowError();
    EXPECT_TRUE(shop.rectTransformError->activeSelf());
    EXPECT_EQ(windowOpen.raiseCount(), opens + 1);
    EXPECT_EQ(windowClose.raiseCount(), 1) << "the shrink's sound starts with the pop";
    Run(0.3f);
    EXPECT_FLOAT_EQ(shop.rectTransformError->rect.localScale.x, 1.0f);
    // About 1.3 s after the pop the panel is still active; the next 0.2 s take it past the end of
    // its shrinking.
    Run(1.0f);
    EXPECT_TRUE(shop.rectTransformError->activeSelf()) << "still shrinking";
    Run(0.2f);
    EXPECT_FALSE(shop.rectTransformError->activeSelf());
    EXPECT_TRUE(shop.gameObject().activeSelf());
}

TEST_F(ShopScreensTest, TheShopIsGoneAtOnceWhileItsClosingSoundPlays) {
    auto& shop = Make<ShopScreen>();
    shop.Show();
    shop.Close();
    // No frame has run since Close, so the screen cannot have waited for an animation.
    EXPECT_FALSE(shop.gameObject().activeSelf());
    EXPECT_EQ(windowClose.raiseCount(), 1);
}

}  // namespace
