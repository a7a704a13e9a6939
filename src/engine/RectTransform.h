#pragma once
#include "engine/Vec2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner (y grows upwards)
    [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Placement of an object inside its parent's rectangle, in canvas units with y up.
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of the object's own.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};

    // The object's rectangle in its parent's local space (before this object's own scale).
    [[nodiscard]] Rect LocalRect(const Rect& parent) const {
        Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
        Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
        Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
        Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
        Vec2 pivotPos = anchorRef + anchoredPosition;
        return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
    }
    void SetUniformScale(float s) { localScale = {s, s}; }
};

}  // namespace engine
