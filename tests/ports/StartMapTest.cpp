/*
 * Exercises the map's scrolling and zooming from three sides: the scroll arithmetic, the rescaling
 * of markers, and the start map as a whole. The arithmetic tests build a bare view and map, ask
 * for a normalized scroll position and, where the target can be reached, apply it and compare
 * world centres. The marker test raises zoom changes through an event that a listener passes on to
 * the watcher. The remaining tests use a shared map fixture, where a frame has to run before a new
 * zoom takes effect and simulated time has to pass before a glide has arrived.
 */
#include "MapTestScene.h"
#include "engine/ui/PinchZoom.h"
#include "ports/StartMap.h"
#include "ports/UIExtensions.h"
#include "ports/ZoomElement.h"
#include "ports/ZoomWatcher.h"

namespace ports_test {
namespace {

using Scripts::UIExtensions;

// A 1000 x 1000 view over a 3000 x 3000 map, centred.
struct ScrollScene {
    engine::Scene scene;
    engine::GameObject* view = nullptr;
    engine::GameObject* map = nullptr;
    engine::ScrollRect* scroll = nullptr;

    ScrollScene() {
        engine::Scene::SetCurrent(&scene);
        view = &scene.CreateObject("View");
        view->rect.sizeDelta = {1000, 1000};
        map = &scene.CreateObject("Map", view);
        map->rect.sizeDelta = {3000, 3000};
        scroll = &view->AddComponent<engine::ScrollRect>();
        scroll->content = map;
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while the scene still exists.
    ~ScrollScene() { engine::Scene::SetCurrent(nullptr); }
    // Places a target relative to the map's centre, in the map's own unscaled units. Its sides
    // differ, so a mix-up of width and height would show.
    engine::GameObject& Target(engine::Vec2 at) {
        auto& t = scene.CreateObject("Target", map);
        t.rect.sizeDelta = {100, 80};
        t.rect.anchoredPosition = at;
        return t;
    }
};

// With a 1000 view and a 3000 map, 2000 units can scroll and 0.5 is the middle. A target 500 right
// and 200 up therefore gives 0.5 + 500/2000 = 0.75 and 0.5 + 200/2000 = 0.6. At scale 2 the map is
// 6000 wide and 5000 can scroll, while a target at 250 lies 500 from the centre: 0.5 + 500/5000 =
// 0.6.
struct CenterCase {
    const char* what;
    float scale;
    engine::Vec2 mapAt;
    engine::Vec2 targetAt;
    engine::Vec2 expected;  // < 0: the current position
};

TEST(UIExtensions, ScrollToCenterCentresOrClampsAtTheEdge) {
    for (const CenterCase& c :
         {CenterCase{"already centred", 1, {-700, 300}, {700, -300}, {-1, -1}},
          CenterCase{"right and up", 1, {0, 0}, {500, 200}, {0.75f, 0.6f}},
          CenterCase{"left and down", 1, {0, 0}, {-400, -1000}, {0.3f, 0}},
          CenterCase{"near the edge: clamped", 1, {0, 0}, {1400, -1450}, {1, 0}},
          CenterCase{"zoomed in twice", 2, {0, 0}, {250, 0}, {0.6f, 0.5f}}}) {
        ScrollScene s;
        s.map->rect.localScale = {c.scale, c.scale};
        s.map->rect.anchoredPosition = c.mapAt;
        engine::GameObject& target = s.Target(c.targetAt);
        // Read before the call, as the expected result for the case whose map offset already
        // cancels the target's: -700 + 700 and 300 - 300 are both 0.
        const engine::Vec2 now = s.scroll->normalizedPosition();
        const engine::Vec2 expected = c.expected.x < 0 ? now : c.expected;
        const engine::Vec2 got = UIExtensions::ScrollToCenter(*s.scroll, target);
        EXPECT_NEAR(got.x, expected.x, 1e-5) << c.what;
        EXPECT_NEAR(got.y, expected.y, 1e-5) << c.what;
        // Applying the result brings the target to the middle only if neither axis ended at an
        // edge. For a target at 1400 the sum is 0.5 + 0.7 = 1.2, which is cut to 1, so the centres
        // cannot meet and the comparison is skipped.
        if (c.expected.x >= 0 && got.x > 0 && got.x < 1 && got.y > 0 && got.y < 1) {
            s.scroll->SetNormalizedPosition(got);
            const engine::Vec2 centre = target.WorldRect().center();
            const engine::Vec2 viewCentre = s.view->WorldRect().center();
            EXPECT_NEAR(centre.x, viewCentre.x, 1e-2) << c.what;
            EXPECT_NEAR(centre.y, viewCentre.y, 1e-2) << c.what;
        }
    }
}

// The window's centre is 300 above the view's, so the vertical distance is measured from there: a
// target at 200 gives 0.5 + (200 - 300)/2000 = 0.45, and one at -600 gives 0.05. At -1400 the sum
// is -0.35, which clamps to 0. Horizontally both centres agree and the plain formula holds.
struct WindowCase {
    const char* what;
    engine::Vec2 targetAt;
    engine::Vec2 expected;
};

// A window over the upper part of the view (a screen covers the rest): the target glides to the
// window's centre, and at the map's edge stops there as ScrollToCenter does.
TEST(UIExtensions, ScrollToWindowCentresInTheWindowOrClampsAtTheEdge) {
    for (const WindowCase& c : {WindowCase{"inside", {500, 200}, {0.75f, 0.45f}},
                                WindowCase{"down the map", {-400, -600}, {0.3f, 0.05f}},
                                WindowCase{"near the lower edge: clamped", {0, -1400}, {0.5f, 0}}}) {
        ScrollScene s;
        // The window is a child of the view and not of the map, so it stays in place when the map
        // scrolls.
        auto& window = s.scene.CreateObject("Window", s.view);
        window.rect.sizeDelta = {1000, 200};
        window.rect.anchoredPosition = {0, 300};  // 300 above the view's centre
        engine::GameObject& target = s.Target(c.targetAt);
        const engine::Vec2 got = UIExtensions::ScrollToWindow(*s.scroll, target, window);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5) << c.what;
        s.scroll->SetNormalizedPosition(got);
        // At 0 the map has stopped at its lower edge, short of the window's centre, so there is no
        // alignment to compare.
        if (got.y > 0) {
            EXPECT_NEAR(target.WorldRect().center().y, window.WorldRect().center().y, 1e-2) << c.what;
            EXPECT_NEAR(target.WorldRect().center().x, window.WorldRect().center().x, 1e-2) << c.what;
        }
    }
}

TEST(UIExtensions, NormalizeScrollDistanceIsAFractionOfTheScrollableLength) {
    ScrollScene s;
    // The second argument picks the axis, 0 for horizontal and 1 for vertical. The sign of the
    // distance is kept: 500/2000 = 0.25 and -200/2000 = -0.1.
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*s.scroll, 0, 500), 0.25f);
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*s.scroll, 1, -200), -0.1f);
    // The map is now exactly as wide as the view, which leaves a scrollable length of 0. The
    // result has to be 0 here, not a division by zero.
    s.map->rect.sizeDelta = {1000, 3000};
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*s.scroll, 0, 500), 0.0f) << "nothing to scroll";
}

TEST(UIExtensions, TransformBoundsToUsesTheTargetsLocalSpace) {
    ScrollScene s;
    s.map->rect.localScale = {2, 2};
    s.map->rect.anchoredPosition = {100, 0};
    engine::GameObject& target = s.Target({50, 10});
    // Seen from the view, the map's scale and offset both count: the centre is 100 + 2 * 50 = 200
    // across and 2 * 10 = 20 up, and the 100 x 80 size doubles.
    const engine::Rect inView = UIExtensions::TransformBoundsTo(target, *s.view);
    EXPECT_FLOAT_EQ(inView.width, 200);
    EXPECT_FLOAT_EQ(inView.height, 160);
    EXPECT_FLOAT_EQ(inView.center().x, 200);
    EXPECT_FLOAT_EQ(inView.center().y, 20);
    // In the map's own space its scale and offset drop out, leaving the target's authored position
    // and size.
    const engine::Rect inMap = UIExtensions::TransformBoundsTo(target, *s.map);
    EXPECT_FLOAT_EQ(inMap.center().x, 50);
    EXPECT_FLOAT_EQ(inMap.width, 100);
}

TEST(ZoomWatcher, MarkersGrowUpToATenthAndMoreBelowFullZoom) {
    Scripts::SingletonRegistry::ResetAll();
    Scripts::Objects::GameEvent zoomUpdate;  // outlives the scene that listens to it
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto view = scene.Stage("View");
    view->rect.sizeDelta = {1000, 1000};
    engine::GameObject& map = engine::Scene::AdoptStaged(*view, scene.Stage("Map"));
    map.rect.sizeDelta = {3000, 3000};
    auto& zoom = view->AddComponent<engine::PinchZoom>();
    zoom.content = &map;
    zoom.maxZoom = 3;
    // Without smoothing the zoom reaches its target within one frame, which the assertion in the
    // loop below relies on.
    zoom.targetSmoothing = 0;
    auto& watcher = view->AddComponent<Scripts::Ui::Zoom::ZoomWatcher>();
    watcher.zoomUpdate = &zoomUpdate;
    engine::GameObject& marker = engine::Scene::AdoptStaged(map, scene.Stage("Marker"));
    marker.AddComponent<Scripts::Ui::Zoom::ZoomElement>();
    engine::GameObject& hidden = engine::Scene::AdoptStaged(map, scene.Stage("Hidden"));
    hidden.AddComponent<Scripts::Ui::Zoom::ZoomElement>();
    // Switched off before the commit, so that it is inactive at the moment the watcher collects
    // its markers.
    hidden.SetActive(false);
    auto& listener = view->AddComponent<Scripts::GameEventListener>();
    listener.SetEvent(&zoomUpdate);
    listener.AddResponse([&watcher] { watcher.OnZoomUpdate(); });
    scene.Commit(std::move(view));
    EXPECT_EQ(watcher.elements().size(), 1U) << "only markers active at creation";

    // The expected scale grows by the zoom lost from the maximum of 3, up to 0.2: at 2.9 it is
    // 1.1, at 2.8 it is 1.2, and at 1.5 it is still 1.2. The last pair returns to full zoom to
    // show that the scale is not accumulated from step to step.
    for (auto [z, s] : {std::pair{3.0f, 1.0f}, std::pair{2.9f, 1.1f}, std::pair{2.8f, 1.2f}, std::pair{1.5f, 1.2f},
                        std::pair{3.0f, 1.0f}}) {
        zoom.SetTargetZoom(z);
        scene.Frame(0.02f);
        ASSERT_FLOAT_EQ(zoom.currentZoom(), z);
        EXPECT_NEAR(marker.rect.localScale.x, s, 1e-5) << z;
        EXPECT_NEAR(marker.rect.localScale.y, s, 1e-5) << z;
    }
    EXPECT_FLOAT_EQ(hidden.rect.localScale.x, 1.0f);
    engine::Scene::SetCurrent(nullptr);
}

class StartMapTest : public MapTestScene {};

TEST_F(StartMapTest, ScrollToLastShipPortPicksTheLatestDockingAndTheEarlierShipOnATie) {
    auto& kind = MakeKind("Ship_1");
    PortMap& a = MakeDock("Port_1", Size::Small, 0);
    PortMap& b = MakeDock("Port_2", Size::Small, 0);
    PortMap& c = MakeDock("Port_3", Size::Small, 0);
    a.gameObject().rect.anchoredPosition = {-600, 300};
    b.gameObject().rect.anchoredPosition = {500, -400};
    c.gameObject().rect.anchoredPosition = {900, 900};
    ShipUser& first = MakeShip(kind);
    ShipUser& second = MakeShip(kind);
    ShipUser& third = MakeShip(kind);
    Docked(a, first);
    clock.Advance(10);
    Docked(b, second);
    Docked(c, third);  // same second as the ship before it

    scene.Frame(0);  // the start zoom is applied
    const engine::Vec2 before = zoom->normalizedPosition();
    const engine::Vec2 expected = UIExtensions::ScrollToCenter(*zoom, b.gameObject());
    // The map must really have to move, or the test would pass without any scrolling.
    ASSERT_GT(std::abs(expected.x - before.x) + std::abs(expected.y - before.y), 0.01f);
    // The tied ships need distinguishable destinations, or choosing the wrong one would go
    // unnoticed.
    ASSERT_NE(expected, UIExtensions::ScrollToCenter(*zoom, c.gameObject()));
    map->ScrollToLastShipPort();
    Run(0.25f);
    EXPECT_NEAR(zoom->normalizedPosition().x, expected.x, 1e-3);
    EXPECT_NEAR(zoom->normalizedPosition().y, expected.y, 1e-3);
}

TEST_F(StartMapTest, OpensAtZoomTwoWithoutAnimation) {
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, -2113.627f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 50.86682f);
    EXPECT_FLOAT_EQ(zoom->targetZoom(), 2.0f);
    EXPECT_FLOAT_EQ(zoom->targetSmoothing, 0.0f);
    scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(zoom->currentZoom(), 2.0f) << "in one step";
}

TEST_F(StartMapTest, ScrollToLastShipPortStaysPutWithoutADockedShip) {
    auto& kind = MakeKind("Ship_1");
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    ShipUser& ship = MakeShip(kind);
    Docked(dock, ship);
    // The ship has docked once but is in no dock now, so its earlier docking must not attract the
    // view.
    dock.RemoveShip();  // moved to the inventory since
    scene.Frame(0);
    const engine::Vec2 before = zoom->normalizedPosition();
    map->ScrollToLastShipPort();
    Run(0.25f);
    EXPECT_FLOAT_EQ(zoom->normalizedPosition().x, before.x);
    EXPECT_FLOAT_EQ(zoom->normalizedPosition().y, before.y);
}

// Covered below, the map lends room past its lower edge in step with the zoom: none at the start
// zoom, the lowest dock's height above the edge for each step of zoom below it. Zooming back in
// or uncovering takes the room back, but only as the view leaves it, so nothing jumps.
TEST_F(StartMapTest, CoveredBelowLendsRoomPastTheLowerEdgeForTheZoomLostAndTakesItBack) {
    PortMap& low = MakeDock("Port_1", Size::Small, 0);
    PortMap& high = MakeDock("Port_2", Size::Small, 0);
    const float bottom = content->OwnLocalRect().y;
    low.gameObject().rect.anchoredPosition = {0, bottom + 300};
    high.gameObject().rect.anchoredPosition = {0, bottom + 900};
    // The higher dock is passed first, so the result cannot come from simply taking the first one
    // in the list.
    MakeController({&high, &low});
    zoom->targetSmoothing = 0;
    scene.Frame(0);
    EXPECT_FALSE(seaBehind->enabled()) << "the content covers the view: no sea behind it drawn";
    map->SetCoveredBelow(true);
    EXPECT_EQ(zoom->lowerOverscroll, 0) << "at the start zoom";
    // The start zoom is 2 and the lowest dock sits 300 above the edge, so 1.5 lends 0.5 * 300 =
    // 150 and 1 lends the full 300. At 3 the value must not turn negative.
    for (auto [z, room] : {std::pair{3.0f, 0.0f}, std::pair{1.5f, 150.0f}, std::pair{1.0f, 300.0f}}) {
        zoom->SetTargetZoom(z);
        scene.Frame(0);
        EXPECT_NEAR(zoom->lowerOverscroll, room, 1e-2f) << z;
        EXPECT_EQ(seaBehind->enabled(), room > 0) << z;
    }
    // Height of the content's lower edge above the view's lower edge, positive while the view
    // shows the room below the map.
    const auto past = [this] { return content->WorldRect().y - zoom->View().WorldRect().y; };
    // Asks for far more than is available, so the position ends at the limit of the lent room.
    zoom->SetNormalizedPosition({0.5f, -1});
    ASSERT_NEAR(past(), 300, 1e-2f);

    // Zoomed in about the content's lower edge, which would stay where it is: it comes down to
    // the smaller room.
    zoom->ZoomBy(1.5f, {zoom->View().WorldRect().center().x, content->WorldRect().y});
    scene.Frame(0);
    ASSERT_FLOAT_EQ(zoom->currentZoom(), 1.5f);
    EXPECT_NEAR(past(), 150, 1e-2f);
    const float pastNow = past();

    map->SetCoveredBelow(false);
    EXPECT_NEAR(zoom->lowerOverscroll, pastNow, 1e-2f) << "kept while in use";
    // The position is negative while the view is past the edge, so halving it moves the view
    // halfway back and the room shrinks from about 150 to 75.
    zoom->SetNormalizedPosition({0.5f, zoom->normalizedPosition().y / 2});
    scene.Frame(0);
    EXPECT_NEAR(zoom->lowerOverscroll, pastNow / 2, 1e-2f) << "taken back as the view leaves it";
    zoom->SetNormalizedPosition({0.5f, 0.5f});
    scene.Frame(0);
    EXPECT_EQ(zoom->lowerOverscroll, 0);
    EXPECT_FALSE(seaBehind->enabled());
    zoom->SetNormalizedPosition({0.5f, -1});
    EXPECT_NEAR(zoom->normalizedPosition().y, 0, 1e-5f) << "the edge is the edge again";
}

}  // namespace
}  // namespace ports_test
