#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {

class GameObject;

// Lines up the active children of its object in a row, a column or a grid.
class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical, Grid };
    Direction direction = Direction::Vertical;
    float spacing = 10;
    float padding = 10;
    int columns = 1;         // for Grid
    bool fitContent = true;  // grows the object to hold its children (scroll lists)

    // Places the children now; lists call it after they filled themselves.
    void RebuildImmediate();
    void OnEnable() override { RebuildImmediate(); }
    // Rebuilds again when a child was added, shown, hidden or resized.
    void Update() override;

private:
    [[nodiscard]] std::vector<GameObject*> ActiveChildren() const;
    [[nodiscard]] std::vector<float> Signature() const;
    void PlaceVertical(const std::vector<GameObject*>& children);
    void PlaceHorizontal(const std::vector<GameObject*>& children);
    void PlaceGrid(const std::vector<GameObject*>& children);
    void FitAxis(int axis, float size);
    std::vector<float> lastSignature_;
};

}  // namespace engine
