#pragma once
#include <vector>

#include "engine/RectTransform.h"

namespace engine {
class GameObject;
}

namespace platform {

// Where the objects of a tree lie in world space, computed on the way down the tree: each level
// keeps its own rectangle and how it sits in its parent, so an object's world rectangle costs its
// depth instead of the depth squared that GameObject::WorldRect pays walking up from every
// object. The steps and their order are GameObject's, so the results are the same bits.
class TreePlacement {
public:
    // Starts at the root of a tree laid out on the canvas.
    void Begin(const engine::GameObject& root, const engine::Rect& canvas);
    void Enter(const engine::GameObject& o);
    void Leave() { levels_.pop_back(); }
    // Of the object entered last: as GameObject::WorldRect and GameObject::WorldScale.
    [[nodiscard]] engine::Rect WorldRect() const;
    [[nodiscard]] engine::Vec2 WorldScale() const;

private:
    struct Level {
        engine::Rect ownLocal;       // the object's rectangle about its pivot
        engine::Vec2 pivotInParent;  // its pivot in the parent's local space
        engine::Vec2 scale;
    };
    [[nodiscard]] engine::Vec2 ToWorld(engine::Vec2 local) const;
    std::vector<Level> levels_;
};

}  // namespace platform
