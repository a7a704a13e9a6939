#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

class GameObject;

// A viewport that shows part of a larger content object and scrolls it by dragging.
// normalizedPosition (0..1 on each axis): (0, 0) shows the content's lower-left corner,
// (1, 1) its upper-right corner.
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // the object itself when null
    bool horizontal = true;
    bool vertical = true;
    // How far, in canvas units, the content may scroll up past its lower edge: room lent while
    // something opaque covers the bottom of the view, so nothing shows there. Normalised
    // positions below 0 reach into it.
    float lowerOverscroll = 0;

    [[nodiscard]] GameObject& View() const;
    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // The nearest normalised position the view can reach: 0..1, and below 0 by lowerOverscroll.
    [[nodiscard]] Vec2 Reachable(Vec2 position) const;
    // Dragging by a canvas-space delta moves the content with the pointer, kept inside the view.
    void Drag(Vec2 canvasDelta);
    // Keeps the content covering the view (no empty band at an edge).
    void Clamp();

protected:
    // Moves the content by a canvas-space distance, whatever the scales above it.
    void MoveContent(Vec2 canvasDelta);
};

}  // namespace engine
