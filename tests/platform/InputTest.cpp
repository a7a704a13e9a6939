/*
 * Pointer, wheel and SDL mouse events are fed to Input, and the tests watch what the scene's
 * widgets make of them. The fixtures build small scenes by hand: a click is counted through a
 * button's listener, a drag is read from the scrolled content's position, a zoom from the target
 * zoom. Positions are canvas units on a 1080x1920 canvas; only the letterbox test starts from
 * window pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/sdl/Input.h"

namespace platform {
namespace {

using engine::Vec2;

class InputTest : public ::testing::Test {
protected:
    // The scene is current for just the life of the fixture; clearing it afterwards leaves no
    // pointer to a destroyed scene.
    InputTest() : input(scene) { engine::Scene::SetCurrent(&scene); }
    ~InputTest() override { engine::Scene::SetCurrent(nullptr); }

    // A 200x100 button centred at `at`, counting its clicks.
    engine::Button& MakeButton(const char* name, Vec2 at, int& clicks, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.CreateObject(name, parent);
        // Both anchors in the canvas corner make anchoredPosition the button's centre, counted
        // from that corner. Under a parent it counts from the parent's corner instead.
        o.rect.anchorMin = o.rect.anchorMax = {0, 0};
        o.rect.anchoredPosition = at;
        o.rect.sizeDelta = {200, 100};
        o.AddComponent<engine::Image>();
        auto& b = o.AddComponent<engine::Button>();
        // The listener holds a reference to the counter, so the counter must outlive every click
        // on the button.
        b.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void Tap(Vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
    }

    // Declared before input, which is constructed from it and must be destroyed first.
    engine::Scene scene;
    Input input;
};

TEST_F(InputTest, ClickAtTheCentreRunsTheClickAction) {
    int clicks = 0;
    MakeButton("Play", {300, 300}, clicks);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    Tap({700, 300});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ButtonsThatCannotTakeThePressDoNotClick) {
    struct Case {
        const char* what;
        void (*setUp)(engine::Button&);
    } cases[] = {
        {"not interactable", [](engine::Button& b) { b.SetInteractable(false); }},
        {"hidden", [](engine::Button& b) { b.gameObject().SetActive(false); }},
        {"button disabled", [](engine::Button& b) { b.SetEnabled(false); }},
        {"group not interactable",
         [](engine::Button& b) { b.gameObject().AddComponent<engine::CanvasGroup>().interactable = false; }},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        engine::Button& b = MakeButton(c.what, {300, 300}, clicks);
        c.setUp(b);
        Tap({300, 300});
        EXPECT_EQ(clicks, 0) << c.what;
        // Removes this button before the next case puts its own in the same place, where a
        // leftover one could take the tap.
        scene.Destroy(b.gameObject());
        scene.Frame(0);
    }
}

// Below spans x 200 to 400 and Above 250 to 450. The tap at 340 hits both, the one at 210 only
// Below.
TEST_F(InputTest, TheTopmostOfTwoOverlappingButtonsWins) {
    int below = 0, above = 0;
    MakeButton("Below", {300, 300}, below);
    MakeButton("Above", {350, 300}, above);  // later sibling: drawn on top
    Tap({340, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({210, 300});  // only the lower one is there
    EXPECT_EQ(below, 1);
}

TEST_F(InputTest, AnOverlayPanelShieldsTheButtonsUnderIt) {
    int clicks = 0;
    MakeButton("MapButton", {300, 300}, clicks);
    engine::GameObject& panel = scene.CreateObject("Overlay");
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas. It
    // has an image but no button, so it takes the tap and does nothing with it.
    panel.rect.anchorMin = {0, 0};
    panel.rect.anchorMax = {1, 1};
    panel.rect.sizeDelta = {0, 0};
    panel.AddComponent<engine::Image>();
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    panel.SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ALabelOnAButtonDoesNotStopItsClick) {
    int clicks = 0;
    engine::Button& b = MakeButton("Buy", {300, 300}, clicks);
    engine::GameObject& label = scene.CreateObject("Label", &b.gameObject());
    label.AddComponent<engine::Text>().text = "Buy";
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

// The press lands on the button, but a click also needs the release there: 600 is outside its 200
// to 400.
TEST_F(InputTest, ReleasingOutsideTheButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("Play", {300, 300}, clicks);
    input.PointerDown({300, 300});
    input.PointerMove({600, 600});
    input.PointerUp({600, 600});
    EXPECT_EQ(clicks, 0);
}

// A masked 600x600 view onto 1800x1800 content, with one button in it. The button's centre, 900
// from the content's corner on both axes, is the middle of the content, so it starts in the middle
// of the view at (540, 960).
class DragTest : public InputTest {
protected:
    DragTest() {
        engine::GameObject& view = scene.CreateObject("View");
        view.rect.sizeDelta = {600, 600};  // centred: 240..840 x 660..1260
        view.AddComponent<engine::Mask>();
        engine::GameObject& content = scene.CreateObject("Content", &view);
        content.rect.sizeDelta = {1800, 1800};
        content.AddComponent<engine::Image>();
        scroll = &view.AddComponent<engine::ScrollRect>();
        scroll->content = &content;
        engine::Button& b = MakeButton("Item", {900, 900}, clicks, &content);
        item = &b.gameObject();
    }
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* item = nullptr;
    int clicks = 0;
};

TEST_F(DragTest, ADragScrollsTheViewAndDoesNotClick) {
    Vec2 at = item->WorldRect().center();
    Vec2 before = scroll->content->rect.anchoredPosition;
    input.PointerDown(at);
    input.PointerMove(at + Vec2{-60, 0});
    input.PointerMove(at + Vec2{-120, 40});
    EXPECT_TRUE(input.dragging());
    input.PointerUp(at + Vec2{-120, 40});
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer by the full way from the press, -120 and 40, with nothing
    // lost to the drag threshold.
    Vec2 moved = scroll->content->rect.anchoredPosition - before;
    EXPECT_NEAR(moved.x, -120, 1e-3f);
    EXPECT_NEAR(moved.y, 40, 1e-3f);
}

TEST_F(DragTest, AJitterBelowTheThresholdStillClicks) {
    Vec2 at = item->WorldRect().center();
    input.PointerDown(at);
    // Half the threshold, so the press never turns into a drag and remains a click.
    input.PointerMove(at + Vec2{Input::kDragThreshold / 2, 0});
    input.PointerUp(at + Vec2{Input::kDragThreshold / 2, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragTest, AButtonScrolledOutOfTheMaskTakesNoClick) {
    // Scrolling to the corner takes the item, in the middle of the content, out of the view. The
    // assertion below makes sure of that, since the tap would prove nothing if the item were still
    // visible.
    scroll->SetNormalizedPosition({1, 1});
    Vec2 at = item->WorldRect().center();
    ASSERT_FALSE(scroll->View().WorldRect().Contains(at));
    Tap(at);
    EXPECT_EQ(clicks, 0);
}

// The map covers x 40 to 1040 and y 460 to 1460, so (540, 960) is its centre and (5, 5) lies
// outside. The checks read the target zoom, which is set without any frame being run.
TEST_F(InputTest, TheWheelZoomsThePinchZoomUnderThePointer) {
    engine::GameObject& view = scene.CreateObject("Map");
    view.rect.sizeDelta = {1000, 1000};
    view.AddComponent<engine::Mask>();
    engine::GameObject& content = scene.CreateObject("Sea", &view);
    content.rect.sizeDelta = {3000, 3000};
    content.AddComponent<engine::Image>();
    auto& zoom = view.AddComponent<engine::PinchZoom>();
    zoom.content = &content;
    zoom.maxZoom = 3;
    input.Wheel({540, 960}, 2);
    // Each wheel notch multiplies the zoom by kWheelStep, so two notches from 1 give its square.
    EXPECT_NEAR(zoom.targetZoom(), Input::kWheelStep * Input::kWheelStep, 1e-4f);
    input.Pinch({540, 960}, 100);
    // A pinch by 100 would go far beyond the limit and is held at maxZoom.
    EXPECT_FLOAT_EQ(zoom.targetZoom(), 3);
    input.Wheel({5, 5}, -1);  // outside the map: nothing there to zoom
    EXPECT_FLOAT_EQ(zoom.targetZoom(), 3);
}

TEST_F(InputTest, MouseEventsAreMappedThroughTheLetterbox) {
    int clicks = 0;
    MakeButton("Play", {540, 960}, clicks);  // the canvas centre
    // A square 1000x1000 window: the canvas is scaled by 1000/1920 and centred.
    CanvasView view = CanvasView::Fit(1080, 1920, 1000, 1000);
    // The scale is 1000/1920, so the canvas is 562.5 pixels wide with a bar of 218.75 on each
    // side. Pixel 500 maps to (500 - 218.75) * 1.92 = 540 across and 500 * 1.92 = 960 down, the
    // button's centre. Pixel 20 lies inside the left bar.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 500;
    e.button.y = 500;
    EXPECT_TRUE(input.HandleEvent(e, view));
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e, view);
    EXPECT_EQ(clicks, 1);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 20;  // in the black bar at the left
    input.HandleEvent(e, view);
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e, view);
    EXPECT_EQ(clicks, 1);
}

// The press is on a button that no longer exists at the release. PointerUp must not reach for it,
// and its listener must not run.
TEST_F(InputTest, ADestroyedButtonIsForgottenBetweenDownAndUp) {
    int clicks = 0;
    engine::Button& b = MakeButton("Gone", {300, 300}, clicks);
    input.PointerDown({300, 300});
    scene.Destroy(b.gameObject());
    // Runs a frame without advancing time, so the destroyed button is gone before the release.
    scene.Frame(0);
    input.PointerUp({300, 300});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace platform
