#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class PinchZoom;
}

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ui::Zoom {

class ZoomElement;

// Rescales the marked map elements after every zoom change: authored size at full zoom, up to
// 20 % larger from 0.2 below it.
class ZoomWatcher : public engine::Component {
public:
    static constexpr float kMaxScale = 1.2f;

    Objects::GameEvent* zoomUpdate = nullptr;  // authored; the zoom view raises it

    void Awake() override;
    void OnZoomUpdate();

    [[nodiscard]] engine::PinchZoom* zoom() const { return zoom_; }
    [[nodiscard]] const std::vector<ZoomElement*>& elements() const { return elements_; }

private:
    engine::PinchZoom* zoom_ = nullptr;
    std::vector<ZoomElement*> elements_;
};

}  // namespace Scripts::Ui::Zoom
