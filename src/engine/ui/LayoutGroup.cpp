/*
 * Lines up the active children of an object in a column, a row or a grid, and can fit the object's
 * own size to them. Update compares a signature of the children with the one stored by the last
 * rebuild and places them again only when it differs. Offsets are counted downwards as positive
 * numbers and negated when passed to Place, as y grows upwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

Vec2 SizeOf(const GameObject& o) {
    Rect r = o.OwnLocalRect();
    return {r.width, r.height};
}

// Puts a child's top-left corner at `topLeft`, measured from an anchor point of the parent.
void Place(GameObject& child, Vec2 anchor, Vec2 topLeft) {
    // Read before the anchors change: once they coincide, sizeDelta alone carries the size, so a
    // stretched child keeps its extent.
    Vec2 size = SizeOf(child);
    child.rect.anchorMin = anchor;
    child.rect.anchorMax = anchor;
    child.rect.sizeDelta = size;
    Vec2 pivot = child.rect.pivot;
    // A 100 by 40 child with its pivot at (0.5, 0.5) and its corner at (10, -20) gets the position
    // (60, -40).
    child.rect.anchoredPosition = {topLeft.x + size.x * pivot.x, topLeft.y - size.y * (1 - pivot.y)};
}

}  // namespace

std::vector<GameObject*> LayoutGroup::ActiveChildren() const {
    std::vector<GameObject*> out;
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->destroyed()) out.push_back(child.get());
    return out;
}

void LayoutGroup::RebuildImmediate() {
    auto children = ActiveChildren();
    switch (direction) {
        case Direction::Vertical:
            PlaceVertical(children);
            break;
        case Direction::Horizontal:
            PlaceHorizontal(children);
            break;
        case Direction::Grid:
            PlaceGrid(children);
            break;
    }
    // Taken after placing, so the sizes written by the rebuild do not trigger another one.
    lastSignature_ = Signature();
}

void LayoutGroup::Update() {
    if (Signature() != lastSignature_) RebuildImmediate();
}

// Index, width and height of each active child. Changes to padding, spacing, columns or direction
// are not in it and need a call to RebuildImmediate.
std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> out;
    for (GameObject* child : ActiveChildren()) {
        Vec2 size = SizeOf(*child);
        out.insert(out.end(), {static_cast<float>(child->siblingIndex()), size.x, size.y});
    }
    return out;
}

void LayoutGroup::PlaceVertical(const std::vector<GameObject*>& children) {
    float y = padding;
    for (GameObject* child : children) {
        Vec2 size = SizeOf(*child);
        Place(*child, {0.5f, 1}, {-size.x / 2, -y});
        y += size.y + spacing;
    }
    // The loop leaves one spacing too many. Two children 40 high with padding 10 and spacing 5 end
    // at y = 100, so the height is 100 - 5 + 10 = 105.
    if (fitContent) FitAxis(1, children.empty() ? 2 * padding : y - spacing + padding);
}

void LayoutGroup::PlaceHorizontal(const std::vector<GameObject*>& children) {
    float x = padding;
    for (GameObject* child : children) {
        Vec2 size = SizeOf(*child);
        Place(*child, {0, 0.5f}, {x, size.y / 2});
        x += size.x + spacing;
    }
    if (fitContent) FitAxis(0, children.empty() ? 2 * padding : x - spacing + padding);
}

void LayoutGroup::PlaceGrid(const std::vector<GameObject*>& children) {
    // At least one column, as the code below divides by it.
    int cols = std::max(1, columns);
    Vec2 cell{0, 0};
    for (GameObject* child : children) {
        Vec2 size = SizeOf(*child);
        cell = {std::max(cell.x, size.x), std::max(cell.y, size.y)};
    }
    // The grid is centred horizontally and grows downwards from the top.
    float width = cols * cell.x + (cols - 1) * spacing;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % cols;
        int row = static_cast<int>(i) / cols;
        Vec2 size = SizeOf(*children[i]);
        // Each child is centred in its cell. With two columns, cells 100 wide and spacing 10, the
        // width is 210; an 80 wide child in column 1 starts at -105 + 110 + 10 = 15.
        float left = -width / 2 + col * (cell.x + spacing) + (cell.x - size.x) / 2;
        float top = padding + row * (cell.y + spacing) + (cell.y - size.y) / 2;
        Place(*children[i], {0.5f, 1}, {left, -top});
    }
    // Rounds up: 7 children in 3 columns make 9 / 3 = 3 rows.
    int rows = static_cast<int>((children.size() + cols - 1) / cols);
    if (fitContent) FitAxis(1, rows == 0 ? 2 * padding : 2 * padding + rows * cell.y + (rows - 1) * spacing);
}

void LayoutGroup::FitAxis(int axis, float size) {
    GameObject& self = gameObject();
    Rect parent = self.parent() ? self.parent()->OwnLocalRect() : self.scene().canvas();
    RectTransform& r = self.rect;
    // sizeDelta adds to the span between the anchors: for 300 inside a 400 wide parent with
    // anchors 0 and 1 it becomes -100.
    if (axis == 0)
        r.sizeDelta.x = size - parent.width * (r.anchorMax.x - r.anchorMin.x);
    else
        r.sizeDelta.y = size - parent.height * (r.anchorMax.y - r.anchorMin.y);
}

}  // namespace engine
