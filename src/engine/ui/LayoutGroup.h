#pragma once
#include "engine/Component.h"

namespace engine {

// Lines up the active children of its object in a row, a column or a grid.
class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical, Grid };
    Direction direction = Direction::Vertical;
    float spacing = 10;
    float padding = 10;
    int columns = 1;  // for Grid
    bool fitContent = true;  // grows the object to hold its children (scroll lists)

    // Places the children now; lists call it after they filled themselves.
    void RebuildImmediate();
    void OnEnable() override { RebuildImmediate(); }
};

}  // namespace engine
