#pragma once
#include <vector>

#include "engine/RectTransform.h"

namespace engine {

class GameObject;

// Where the objects of a tree lie in world space, computed on the way down the tree: each level
// keeps its own rectangle and how it sits in its parent, so an object's world rectangle costs its
// depth instead of the depth squared that GameObject::WorldRect pays walking up from every
// object. The steps and their order are GameObject's, so the results are the same bits.
class TreePlacement {
public:
    // Starts at the root of a tree laid out on the canvas.
    void Begin(const GameObject& root, const Rect& canvas);
    void Enter(const GameObject& o);
    void Leave() { levels_.pop_back(); }
    // Of the object entered last: as GameObject::WorldRect and GameObject::WorldScale.
    [[nodiscard]] Rect WorldRect() const;
    [[nodiscard]] Vec2 WorldScale() const;

private:
    struct Level {
        Rect ownLocal;       // the object's rectangle about its pivot
        Vec2 pivotInParent;  // its pivot in the parent's local space
        Vec2 scale;
    };
    [[nodiscard]] Vec2 ToWorld(Vec2 local) const;
    std::vector<Level> levels_;
};

}  // namespace engine
