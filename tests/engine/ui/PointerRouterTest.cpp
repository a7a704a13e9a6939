/*
 * Checks which object a press, drag, wheel turn, pinch or key reaches, and what it then does.
 * Tests build a small scene, feed the router screen points and read counters that the buttons
 * raise. Beside real presses, ReachButton and ReachObject tell in advance where a tap would get
 * through or why it would not, and the tests hold both answers against each other. Objects created
 * later lie on top, so the order of creation decides what covers what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWidgets.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The members are public because the lambdas in the reach table call MakeOverlay through a
// PointerRouterTest&, which protected access would refuse inside a derived test. The scene is
// declared before the router, which is constructed from it.
class PointerRouterTest : public ::testing::Test {
public:
    PointerRouterTest() : input(scene) { engine::Scene::SetCurrent(&scene); }
    ~PointerRouterTest() override { engine::Scene::SetCurrent(nullptr); }

    // Clicks are counted into the caller's int by reference, so it has to outlive the presses on
    // the button.
    engine::Button& MakeButton(const char* name, Vec2 at, int& clicks, engine::GameObject* parent = nullptr) {
        return testing::MakeCountingButton(scene, name, at, clicks, parent);
    }
    void Tap(Vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
    }

    // A full-screen object drawn over everything before it.
    engine::GameObject& MakeOverlay(const char* name) {
        engine::GameObject& panel = scene.CreateObject(name);
        // Anchors at opposite corners with no extra size make the panel as large as its parent
        // area. The Image is what catches presses; without it the panel would shield nothing.
        panel.rect.anchorMin = {0, 0};
        panel.rect.anchorMax = {1, 1};
        panel.rect.sizeDelta = {0, 0};
        panel.AddComponent<engine::Image>();
        return panel;
    }

    engine::Scene scene;
    PointerRouter input;
};

TEST_F(PointerRouterTest, ClickAtTheCentreRunsTheClickAction) {
    int clicks = 0;
    MakeButton("Play", {300, 300}, clicks);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    Tap({700, 300});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, ButtonsThatCannotTakeThePressDoNotClick) {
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
        // The next case puts its button on the same spot, so this one is removed first and a frame
        // of zero length is run to let the removal take effect.
        scene.Destroy(b.gameObject());
        scene.Frame(0);
    }
}

TEST_F(PointerRouterTest, TheTopmostOfTwoOverlappingButtonsWins) {
    int below = 0, above = 0;
    MakeButton("Below", {300, 300}, below);
    MakeButton("Above", {350, 300}, above);  // later sibling: drawn on top
    Tap({340, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // 210 is 90 left of the lower button's centre but 140 left of the upper one's, so it falls
    // inside the first and outside the second.
    Tap({210, 300});  // only the lower one is there
    EXPECT_EQ(below, 1);
}

TEST_F(PointerRouterTest, AnOverlayPanelShieldsTheButtonsUnderIt) {
    int clicks = 0;
    MakeButton("MapButton", {300, 300}, clicks);
    engine::GameObject& panel = MakeOverlay("Overlay");
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    panel.SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, ALabelOnAButtonDoesNotStopItsClick) {
    int clicks = 0;
    engine::Button& b = MakeButton("Buy", {300, 300}, clicks);
    // The label is a child of the button and lies over its centre, so the tap meets the text first
    // and must still count for the button above it in the tree.
    engine::GameObject& label = scene.CreateObject("Label", &b.gameObject());
    label.AddComponent<engine::Text>().text = "Buy";
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, ReleasingOutsideTheButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("Play", {300, 300}, clicks);
    input.PointerDown({300, 300});
    input.PointerMove({600, 600});
    input.PointerUp({600, 600});
    EXPECT_EQ(clicks, 0);
}

// A window of 600 by 600 onto a content of 1800 by 1800, with one button in the content. The
// button sits at 900, 900, the content's middle, so it starts out visible and can be both tapped
// and used as the handle of a drag. The content exceeds the view by 1200 on both axes, which
// leaves room for the drags below.
class DragTest : public PointerRouterTest {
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
    // The drag passes the threshold in its first step, yet the content must end up moved by the
    // whole way from the press, -120 and 40. Nothing may be lost to the threshold.
    input.PointerMove(at + Vec2{-60, 0});
    input.PointerMove(at + Vec2{-120, 40});
    EXPECT_TRUE(input.dragging());
    input.PointerUp(at + Vec2{-120, 40});
    EXPECT_EQ(clicks, 0);
    Vec2 moved = scroll->content->rect.anchoredPosition - before;
    EXPECT_NEAR(moved.x, -120, 1e-3f);
    EXPECT_NEAR(moved.y, 40, 1e-3f);
}

TEST_F(DragTest, AJitterBelowTheThresholdStillClicks) {
    Vec2 at = item->WorldRect().center();
    input.PointerDown(at);
    // Half the threshold keeps the test valid if the constant changes.
    input.PointerMove(at + Vec2{PointerRouter::kDragThreshold / 2, 0});
    input.PointerUp(at + Vec2{PointerRouter::kDragThreshold / 2, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragTest, AButtonScrolledOutOfTheMaskTakesNoClick) {
    scroll->SetNormalizedPosition({1, 1});
    Vec2 at = item->WorldRect().center();
    // Makes sure the scrolling really carried the button out of the view; otherwise the refusals
    // below would prove nothing.
    ASSERT_FALSE(scroll->View().WorldRect().Contains(at));
    Tap(at);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(input.ReachButton(*item).refusal, "is clipped by the mask of View");
    EXPECT_EQ(input.ReachObject(*item).refusal, "is clipped by the mask of View");
}

TEST_F(PointerRouterTest, ReachSaysWhyATapAtTheCentreWouldNotClick) {
    struct Case {
        // Also the name given to the button, which is why the refusal for the group case speaks of
        // "group off".
        const char* what;
        void (*setUp)(PointerRouterTest&, engine::Button&);
        const char* refusal;  // empty: the tap reaches the button
    } cases[] = {
        {"free", [](PointerRouterTest&, engine::Button&) {}, ""},
        {"hidden", [](PointerRouterTest&, engine::Button& b) { b.gameObject().SetActive(false); },
         "is hidden"},
        {"disabled", [](PointerRouterTest&, engine::Button& b) { b.SetInteractable(false); }, "is disabled"},
        {"button off", [](PointerRouterTest&, engine::Button& b) { b.SetEnabled(false); }, "is not a button"},
        {"covered", [](PointerRouterTest& t, engine::Button&) { t.MakeOverlay("Cover"); },
         "is covered by Cover"},
        {"covered by a see-through panel",
         [](PointerRouterTest& t, engine::Button&) {
             // The panel still covers the button, but with raycastTarget off presses pass through
             // it.
             t.MakeOverlay("Glass").GetComponent<engine::Image>()->raycastTarget = false;
         },
         ""},
        {"group off",
         [](PointerRouterTest&, engine::Button& b) {
             b.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
         },
         "takes no input (the CanvasGroup of group off)"},
        {"off screen",
         [](PointerRouterTest&, engine::Button& b) {
             b.gameObject().rect.anchoredPosition = {-400, 300};
         },
         "is off screen (its centre is at -400, 300)"},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        engine::Button& b = MakeButton(c.what, {300, 300}, clicks);
        c.setUp(*this, b);
        auto reach = input.ReachButton(b.gameObject());
        EXPECT_EQ(reach.refusal, c.refusal) << c.what;
        // The router's own presses agree (a finger cannot go off screen: nothing to compare).
        if (reach.refusal.rfind("is off screen", 0) != 0) {
            // The point is used for refused cases too: a tap there must not click, just as a tap
            // at an accepted point must click once.
            Tap(reach.point);
            EXPECT_EQ(clicks, reach.ok() ? 1 : 0) << c.what;
        }
        // Besides the button, a case may have left a Cover or Glass, which would lie in the scene
        // during the next case. Find gives null for those that this case did not make.
        for (const auto& child :
             std::vector<engine::GameObject*>{scene.Find(c.what), scene.Find("Cover"), scene.Find("Glass")})
            if (child) scene.Destroy(*child);
        scene.Frame(0);
    }
}

TEST_F(PointerRouterTest, ACoveredButtonIsReachedWhereItShows) {
    // A screen's backdrop: a full-screen button with the screen's panel over its middle.
    int closes = 0, panelClicks = 0;
    engine::Button& backdrop = MakeButton("Backdrop", {540, 960}, closes);
    backdrop.gameObject().rect.sizeDelta = {1080, 1920};
    engine::Button& panel = MakeButton("Panel", {540, 960}, panelClicks);
    // The panel spans 90 to 990 across and 460 to 1460 up, so it hides the backdrop's centre and
    // leaves a border free. ReachButton has to find a point in that border instead of giving up at
    // the centre.
    panel.gameObject().rect.sizeDelta = {900, 1000};
    auto reach = input.ReachButton(backdrop.gameObject());
    ASSERT_TRUE(reach.ok()) << reach.refusal;
    Tap(reach.point);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panelClicks, 0);
    // Covered all over, it stays out of reach, named by what covers its middle.
    panel.gameObject().rect.sizeDelta = {1080, 1920};
    EXPECT_EQ(input.ReachButton(backdrop.gameObject()).refusal, "is covered by Panel");
}

TEST_F(PointerRouterTest, ObjectsThatAreNotButtonsAreRefusedAsSuch) {
    engine::GameObject& label = scene.CreateObject("Label");
    label.AddComponent<engine::Text>();
    EXPECT_EQ(input.ReachButton(label).refusal, "is not a button");
    // ReachObject asks only whether a tap would get to the object, so a plain text passes where
    // ReachButton wants a button.
    EXPECT_TRUE(input.ReachObject(label).ok());
    MakeOverlay("Cover");
    EXPECT_EQ(input.ReachObject(label).refusal, "is covered by Cover");
}

// Adds screens stacked over one another, to check which close button the Back key presses.
class BackKeyTest : public PointerRouterTest {
protected:
    // A full-screen screen whose close button (a cancel button) counts its presses.
    engine::GameObject& MakeScreen(const char* name, int& closes, bool withClose = true) {
        engine::GameObject& screen = MakeOverlay(name);
        // The cancel flag marks the button that Back presses. A screen made without one still
        // covers what lies below it.
        if (withClose) MakeButton("BtnClose", {900, 1700}, closes, &screen).cancel = true;
        return screen;
    }
};

TEST_F(BackKeyTest, BackPressesTheCloseButtonOfTheTopmostScreenOnly) {
    int mapClicks = 0, lowerCloses = 0, upperCloses = 0;
    // Stands where the close buttons will be but is not a cancel button, so its count staying at 0
    // shows that Back does not simply click whatever is there.
    MakeButton("MapButton", {900, 1700}, mapClicks);
    EXPECT_FALSE(input.PressKey(PointerRouter::Key::Back)) << "the bare map has nothing to close";
    engine::GameObject& lower = MakeScreen("Lower", lowerCloses);
    engine::GameObject& upper = MakeScreen("Upper", upperCloses);
    EXPECT_TRUE(input.PressKey(PointerRouter::Key::Back));
    EXPECT_EQ(upperCloses, 1);
    EXPECT_EQ(lowerCloses, 0);
    // With the upper screen hidden the lower one is topmost, and the same key now closes that.
    // PressKey returns whether the key found something to do.
    upper.SetActive(false);
    EXPECT_TRUE(input.PressKey(PointerRouter::Key::Back));
    EXPECT_EQ(lowerCloses, 1);
    lower.SetActive(false);
    EXPECT_FALSE(input.PressKey(PointerRouter::Key::Back));
    EXPECT_EQ(mapClicks, 0);
}

TEST_F(BackKeyTest, BackDoesNothingWhereATapCouldNotReachTheCloseButton) {
    int closes = 0, none = 0;
    engine::GameObject& screen = MakeScreen("Screen", closes);
    // Back must not fall through to the covered screen's close button. The cover is destroyed
    // afterwards, so that the second half fails for another reason alone: the button is not
    // interactable.
    MakeScreen("AdPlaying", none, false);  // on top, without a close button
    EXPECT_FALSE(input.PressKey(PointerRouter::Key::Back));
    EXPECT_EQ(closes, 0);
    scene.Destroy(*scene.Find("AdPlaying"));
    scene.Frame(0);
    screen.Find("BtnClose")->GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_FALSE(input.PressKey(PointerRouter::Key::Back));
    EXPECT_EQ(closes, 0);
}

TEST_F(PointerRouterTest, FullScreenIsAskedOfTheFrontEnd) {
    // Without a handler the key is reported as not taken.
    EXPECT_FALSE(input.PressKey(PointerRouter::Key::FullScreen));
    int toggles = 0;
    input.onFullScreen = [&toggles] { ++toggles; };
    EXPECT_TRUE(input.PressKey(PointerRouter::Key::FullScreen));
    EXPECT_EQ(toggles, 1);
}

TEST_F(PointerRouterTest, TheWheelZoomsThePinchZoomUnderThePointer) {
    auto& zoom = testing::MakeZoomView(scene, {1000, 1000});
    zoom.maxZoom = 3;
    input.Wheel({540, 960}, 2);
    // Steps multiply: two notches give the step squared, not twice the step.
    EXPECT_NEAR(zoom.targetZoom(), PointerRouter::kWheelStep * PointerRouter::kWheelStep, 1e-4f);
    input.Pinch({540, 960}, 100);
    // The pinch asks for far more than is allowed, so the target stops at maxZoom.
    EXPECT_FLOAT_EQ(zoom.targetZoom(), 3);
    // A turn of -1 would zoom out, so a target still at 3 shows that it reached nothing.
    input.Wheel({5, 5}, -1);  // outside the map: nothing there to zoom
    EXPECT_FLOAT_EQ(zoom.targetZoom(), 3);
}

TEST_F(PointerRouterTest, ADestroyedButtonIsForgottenBetweenDownAndUp) {
    int clicks = 0;
    engine::Button& b = MakeButton("Gone", {300, 300}, clicks);
    input.PointerDown({300, 300});
    // The router has taken the press, and the button vanishes before the release. The release must
    // neither click it nor touch the object that is gone, even though it comes at the same point.
    scene.Destroy(b.gameObject());
    scene.Frame(0);
    input.PointerUp({300, 300});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
