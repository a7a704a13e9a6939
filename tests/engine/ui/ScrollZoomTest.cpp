/*
 * Checks scrolling and pinch zooming on a real scene, without input events: the tests call the
 * components' own methods and read back normalized positions, zoom values and world rectangles.
 * One fixture makes the scene current and builds a view with a larger content object under it, and
 * both groups of tests share it. Scroll calls show their result at once, whereas a requested zoom
 * is only stored as a target and reaches the content when the scene runs a frame. Most scroll and
 * zoom cases come back to one rule, that the content may leave no gap inside the view.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/PinchZoom.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A 400x400 view in the middle of the canvas over a 1000x800 content.
class ScrollFixture : public ::testing::Test {
protected:
    // The scene is already constructed when this body runs. The destructor body clears the pointer
    // before the member is destroyed, so no current scene is left dangling between tests.
    ScrollFixture() { Scene::SetCurrent(&scene); }
    ~ScrollFixture() override { Scene::SetCurrent(nullptr); }

    // T is the component under test, placed on the view object itself, so the tests can leave the
    // viewport field unset. With the default size, 600 units are hidden horizontally and 400
    // vertically.
    template <class T>
    T& MakeView(Vec2 contentSize = {1000, 800}) {
        GameObject& view = scene.CreateObject("View");
        view.rect.sizeDelta = {400, 400};
        GameObject& content = scene.CreateObject("Content", &view);
        content.rect.sizeDelta = contentSize;
        T& s = view.AddComponent<T>();
        s.content = &content;
        return s;
    }
    // Accepts a PinchZoom too, since that is a ScrollRect. The content must reach or pass each of
    // the view's four edges in world space, with 0.01 of slack for float rounding.
    static void ExpectCovers(const ScrollRect& s) {
        Rect v = s.View().WorldRect(), c = s.content->WorldRect();
        EXPECT_LE(c.x, v.x + 0.01f);
        EXPECT_LE(c.y, v.y + 0.01f);
        EXPECT_GE(c.x + c.width, v.x + v.width - 0.01f);
        EXPECT_GE(c.y + c.height, v.y + v.height - 0.01f);
    }

    Scene scene;
};

using ScrollRectTest = ScrollFixture;
using PinchZoomTest = ScrollFixture;

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    auto& s = MakeView<ScrollRect>();
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 1}, Vec2{0.25f, 0.75f}, Vec2{0.5f, 0.5f}, Vec2{1, 0}}) {
        s.SetNormalizedPosition(p);
        EXPECT_NEAR(s.normalizedPosition().x, p.x, 1e-4f) << p.x << "," << p.y;
        EXPECT_NEAR(s.normalizedPosition().y, p.y, 1e-4f) << p.x << "," << p.y;
        ExpectCovers(s);
    }
}

TEST_F(ScrollRectTest, ZeroShowsLowerLeftAndOneUpperRight) {
    auto& s = MakeView<ScrollRect>();
    s.SetNormalizedPosition({0, 0});
    Rect v = s.View().WorldRect(), c = s.content->WorldRect();
    EXPECT_NEAR(c.x, v.x, 1e-3f);
    EXPECT_NEAR(c.y, v.y, 1e-3f);
    s.SetNormalizedPosition({1, 1});
    c = s.content->WorldRect();
    EXPECT_NEAR(c.x + c.width, v.x + v.width, 1e-3f);
    EXPECT_NEAR(c.y + c.height, v.y + v.height, 1e-3f);
}

TEST_F(ScrollRectTest, PositionOutsideRangeIsClampedSoTheContentCoversTheView) {
    auto& s = MakeView<ScrollRect>();
    s.SetNormalizedPosition({-3, 7});
    EXPECT_NEAR(s.normalizedPosition().x, 0, 1e-4f);
    EXPECT_NEAR(s.normalizedPosition().y, 1, 1e-4f);
    ExpectCovers(s);
}

TEST_F(ScrollRectTest, DragMovesTheContentAndStopsAtTheEdge) {
    auto& s = MakeView<ScrollRect>();
    Vec2 before = s.content->rect.anchoredPosition;
    s.Drag({-50, 20});
    EXPECT_NEAR(s.content->rect.anchoredPosition.x, before.x - 50, 1e-3f);
    EXPECT_NEAR(s.content->rect.anchoredPosition.y, before.y + 20, 1e-3f);
    // Only x is pushed past its limit, so the position must end at exactly 1 there instead of
    // running on.
    s.Drag({-5000, 0});  // far past the right edge of the content
    ExpectCovers(s);
    EXPECT_NEAR(s.normalizedPosition().x, 1, 1e-4f);
}

TEST_F(ScrollRectTest, DisabledAxisDoesNotMove) {
    auto& s = MakeView<ScrollRect>();
    s.vertical = false;
    Vec2 before = s.content->rect.anchoredPosition;
    s.Drag({30, 90});
    EXPECT_NEAR(s.content->rect.anchoredPosition.x, before.x + 30, 1e-3f);
    // Compared exactly, because a disabled axis must be left untouched and not merely moved back.
    EXPECT_EQ(s.content->rect.anchoredPosition.y, before.y);
}

TEST_F(ScrollRectTest, DragFollowsThePointerUnderAScaledParent) {
    auto& s = MakeView<ScrollRect>();
    // Drag takes world units: under a scale of 2, a drag of -40 has to change the content's own
    // position by only 20. The check therefore reads the world rectangle.
    s.View().rect.localScale = {2, 2};
    Rect before = s.content->WorldRect();
    s.Drag({-40, 0});
    EXPECT_NEAR(s.content->WorldRect().x, before.x - 40, 1e-3f);
}

// At 100 high in a 400 view there is nothing to scroll vertically, and covering the view is
// impossible. The pivot then decides the resting side: with y at 1, the top edges stay together
// however far the drag pulls.
TEST_F(ScrollRectTest, ShortContentStaysAtItsPivotSide) {
    auto& s = MakeView<ScrollRect>({400, 100});
    s.content->rect.pivot = {0.5f, 1};  // a list growing downwards
    s.Drag({0, -300});
    Rect v = s.View().WorldRect(), c = s.content->WorldRect();
    EXPECT_NEAR(c.y + c.height, v.y + v.height, 1e-3f);
}

// Room lent below the lower edge: the content's low edge may rise into the view that far (the
// band something opaque covers) and no further; the other edges keep their limits.
TEST_F(ScrollRectTest, LowerOverscrollLetsTheContentRiseThatFarPastItsLowerEdge) {
    auto& s = MakeView<ScrollRect>();  // 400 of 800 hidden on the vertical axis
    s.lowerOverscroll = 100;
    // Reachable reports the clamped position without moving the content. The 100 lent units over
    // the 400 hidden ones put the lower limit at -100 / 400 = -0.25, while x keeps its limit of 0.
    EXPECT_NEAR(s.Reachable({-2, -2}).x, 0, 1e-6f);
    EXPECT_NEAR(s.Reachable({-2, -2}).y, -0.25f, 1e-6f);
    EXPECT_NEAR(s.Reachable({0.5f, 3}).y, 1, 1e-6f);
    s.SetNormalizedPosition({0.5f, -1});
    Rect v = s.View().WorldRect(), c = s.content->WorldRect();
    EXPECT_NEAR(c.y, v.y + 100, 1e-3f) << "as far as lent";
    EXPECT_NEAR(s.normalizedPosition().y, -0.25f, 1e-5f);
    s.Drag({0, 500});
    EXPECT_NEAR(s.content->WorldRect().y, v.y + 100, 1e-3f) << "a drag stops there too";
    s.Drag({0, -5000});
    EXPECT_NEAR(s.normalizedPosition().y, 1, 1e-5f) << "the upper edge as ever";
    // Room taken back: the next clamp brings the low edge down to the view's again.
    s.SetNormalizedPosition({0.5f, -1});
    s.lowerOverscroll = 0;
    s.Clamp();
    ExpectCovers(s);
    EXPECT_NEAR(s.normalizedPosition().y, 0, 1e-5f);
}

TEST_F(PinchZoomTest, TargetZoomIsKeptWithinTheLimits) {
    auto& z = MakeView<PinchZoom>();
    z.minZoom = 1;
    z.maxZoom = 3;
    struct Case {
        float asked, expected;
    } cases[] = {{0.2f, 1}, {1, 1}, {2.5f, 2.5f}, {3, 3}, {10, 3}};
    for (const auto& c : cases) {
        z.SetTargetZoom(c.asked);
        EXPECT_FLOAT_EQ(z.targetZoom(), c.expected) << c.asked;
    }
}

TEST_F(PinchZoomTest, WithoutSmoothingTheTargetIsAppliedOnTheNextFrameAndReported) {
    auto& z = MakeView<PinchZoom>();
    int changes = 0;
    float seen = 0;
    // The callback refers to locals of this test, while the component lives on in the fixture's
    // scene, so no frame may change the zoom once the body has ended.
    z.onZoomChanged = [&] {
        ++changes;
        seen = z.currentZoom();
    };
    z.targetSmoothing = 0;
    z.SetTargetZoom(2);
    EXPECT_EQ(changes, 0);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(seen, 2);
    EXPECT_FLOAT_EQ(z.content->rect.localScale.x, 2);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(changes, 1) << "no change, no notice";
}

TEST_F(PinchZoomTest, SmoothingApproachesTheTargetOverSeveralFrames) {
    auto& z = MakeView<PinchZoom>();
    int changes = 0;
    z.onZoomChanged = [&] { ++changes; };
    z.targetSmoothing = 8;
    z.SetTargetZoom(3);
    scene.Frame(1.0f / 60);
    EXPECT_GT(z.currentZoom(), 1);
    EXPECT_LT(z.currentZoom(), 3);
    for (int i = 0; i < 300; ++i) scene.Frame(1.0f / 60);
    // The 300 frames make five seconds. Equality here means the smoothing has to arrive at the
    // target, not just creep towards it.
    EXPECT_FLOAT_EQ(z.currentZoom(), 3);
    EXPECT_GT(changes, 2);
}

TEST_F(PinchZoomTest, ZoomKeepsThePointUnderTheFocusInPlace) {
    // Content this large still covers the view after zooming about the focus, so clamping has no
    // reason to shift the point being measured.
    auto& z = MakeView<PinchZoom>({4000, 4000});
    z.targetSmoothing = 0;
    Vec2 focus{600, 1000};
    Vec2 local = z.content->WorldToLocal(focus);
    z.ZoomBy(1.5f, focus);
    scene.Frame(1.0f / 60);
    // Stops the test if no zoom happened, since an unscaled content would keep the point in place
    // trivially.
    ASSERT_FLOAT_EQ(z.currentZoom(), 1.5f);
    Vec2 after = z.content->LocalToWorld(local);
    EXPECT_NEAR(after.x, focus.x, 0.01f);
    EXPECT_NEAR(after.y, focus.y, 0.01f);
}

TEST_F(PinchZoomTest, ZoomingOutAtAnEdgeKeepsTheContentCoveringTheView) {
    auto& z = MakeView<PinchZoom>();
    // Low enough that 0.45 is an allowed target and only the covering rule can stop it. At 0.45
    // the width of 450 would still fill the view, but the height of 360 would not.
    z.minZoom = 0.1f;
    z.targetSmoothing = 0;
    // Starts with the content's right and lower edges flush with the view's, so shrinking about
    // the centre would pull them inside unless the content is moved back.
    z.SetNormalizedPosition({1, 0});
    z.ZoomBy(0.45f, z.View().WorldRect().center());
    scene.Frame(1.0f / 60);
    ExpectCovers(z);
    // 800 high content in a 400 view cannot go below 0.5 and still cover it.
    EXPECT_NEAR(z.currentZoom(), 0.5f, 1e-4f);
}

TEST_F(PinchZoomTest, TargetSetBeforeAwakeSurvivesAndKeepsTheAuthoredPosition) {
    GameObject& view = scene.CreateObject("Map");
    view.rect.sizeDelta = {400, 400};
    GameObject& content = scene.CreateObject("Sea", &view);
    content.rect.sizeDelta = {3000, 3000};
    auto staged = scene.Stage("Zoom");
    auto& z = staged->AddComponent<PinchZoom>();
    z.content = &content;
    // Named explicitly because the component sits on a separate object here, not on the view.
    z.viewport = &view;
    z.targetSmoothing = 0;
    z.SetTargetZoom(2);
    // Within the scroll range at zoom 2, where 6000 of content leaves 2800 hidden on either side
    // of centre, so clamping leaves it alone. Zooming about the view's centre would instead double
    // the offset to -600 and 100.
    content.rect.anchoredPosition = {-300, 50};
    // Ownership of the staged object passes to the scene here, and z is still used afterwards.
    // Target and position must both be set before this call for the case to be tested.
    scene.Commit(std::move(staged), &view);
    scene.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(z.currentZoom(), 2);
    EXPECT_NEAR(content.rect.anchoredPosition.x, -300, 1e-3f);
    EXPECT_NEAR(content.rect.anchoredPosition.y, 50, 1e-3f);
}

}  // namespace
}  // namespace engine
