/*
 * Checks where a layout group puts its children and how it resizes its own object, in a column, a
 * row and a grid. Each test adds sized children to a list, sets up the group, calls
 * RebuildImmediate and compares world rectangles. The last test leaves the second layout to a
 * scene frame instead.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

// The list starts at 600 by 100, so a changed width or height shows that the group fitted it. The
// scene is declared before the list reference, which is bound from it.
class LayoutGroupTest : public ::testing::Test {
protected:
    LayoutGroupTest() : list(scene.CreateObject("List")) {
        Scene::SetCurrent(&scene);
        list.rect.sizeDelta = {600, 100};
    }
    ~LayoutGroupTest() override { Scene::SetCurrent(nullptr); }

    GameObject& Item(const char* name, Vec2 size) {
        GameObject& o = scene.CreateObject(name, &list);
        o.rect.sizeDelta = size;
        return o;
    }
    // Top edge of a child measured down from the list's top edge, and its left edge from the
    // list's left edge.
    Vec2 Offset(const GameObject& child) const {
        // World y grows upwards, so a top edge is y + height. In a list 155 high, a child 50 high
        // whose bottom is 95 above the list's bottom gives 155 - 145 = 10.
        Rect l = list.WorldRect(), c = child.WorldRect();
        return {c.x - l.x, (l.y + l.height) - (c.y + c.height)};
    }

    Scene scene;
    GameObject& list;
};

TEST_F(LayoutGroupTest, VerticalStacksActiveChildrenFromTheTopAndFitsTheHeight) {
    GameObject& a = Item("A", {200, 50});
    GameObject& hidden = Item("Hidden", {200, 70});
    GameObject& b = Item("B", {300, 80});
    hidden.SetActive(false);
    auto& g = list.AddComponent<LayoutGroup>();
    g.spacing = 5;
    g.padding = 10;
    g.RebuildImmediate();
    EXPECT_NEAR(Offset(a).y, 10, 1e-3f);
    EXPECT_NEAR(Offset(b).y, 10 + 50 + 5, 1e-3f);
    EXPECT_NEAR(Offset(a).x, (600 - 200) / 2.0f, 1e-3f) << "centred across";
    // The hidden child adds neither its 70 nor a second gap.
    EXPECT_NEAR(list.WorldRect().height, 10 + 50 + 5 + 80 + 10, 1e-3f);
}

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenLeftToRight) {
    GameObject& a = Item("A", {100, 50});
    GameObject& b = Item("B", {120, 50});
    auto& g = list.AddComponent<LayoutGroup>();
    g.direction = LayoutGroup::Direction::Horizontal;
    g.spacing = 20;
    g.padding = 0;
    g.RebuildImmediate();
    EXPECT_NEAR(Offset(a).x, 0, 1e-3f);
    // A's width of 100 plus the spacing of 20; B's own 120 then brings the list to 240.
    EXPECT_NEAR(Offset(b).x, 120, 1e-3f);
    EXPECT_NEAR(list.WorldRect().width, 240, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfColumns) {
    for (const char* n : {"A", "B", "C"}) Item(n, {100, 100});
    auto& g = list.AddComponent<LayoutGroup>();
    g.direction = LayoutGroup::Direction::Grid;
    g.columns = 2;
    g.spacing = 10;
    g.padding = 0;
    g.RebuildImmediate();
    const auto& kids = list.children();
    EXPECT_NEAR(Offset(*kids[1]).x - Offset(*kids[0]).x, 110, 1e-3f);
    EXPECT_NEAR(Offset(*kids[0]).y, Offset(*kids[1]).y, 1e-3f);
    // With two columns C opens the second row, at 100 + 10. Two rows and one gap make the height
    // 210.
    EXPECT_NEAR(Offset(*kids[2]).y, 110, 1e-3f);
    EXPECT_NEAR(Offset(*kids[2]).x, Offset(*kids[0]).x, 1e-3f);
    EXPECT_NEAR(list.WorldRect().height, 210, 1e-3f);
}

TEST_F(LayoutGroupTest, ShowingAChildRelaysTheListOnTheNextFrame) {
    GameObject& a = Item("A", {100, 40});
    GameObject& b = Item("B", {100, 40});
    a.SetActive(false);
    auto& g = list.AddComponent<LayoutGroup>();
    g.padding = 0;
    g.spacing = 0;
    g.RebuildImmediate();
    EXPECT_NEAR(Offset(b).y, 0, 1e-3f);
    a.SetActive(true);
    // No rebuild is asked for here: the frame has to notice the shown child and push B down by A's
    // 40.
    scene.Frame(1.0f / 60);
    EXPECT_NEAR(Offset(a).y, 0, 1e-3f);
    EXPECT_NEAR(Offset(b).y, 40, 1e-3f);
}

}  // namespace
}  // namespace engine
