#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class PinchZoom;
class ScrollRect;
}  // namespace engine

namespace Scripts::Port {
class PortMap;
}

namespace Scripts::Map {

// The start map's pinch-zoom view: opens at zoom 2 on the harbour and glides to a dock on demand.
class StartMap : public engine::Component {
public:
    static constexpr float kStartZoom = 2;
    static constexpr float kScrollSeconds = 0.2f;

    void Awake() override;
    // Once the saved game is loaded (the clock loads it on the first frame, before this runs),
    // the map opens on the dock of the ship docked last.
    void Start() override;

    // Glides the dock to the centre of the view, or of `window` (the part of the view a screen
    // over the map leaves in sight), as far as the map's edges allow.
    void ScrollToPort(Port::PortMap& port, const engine::GameObject* window = nullptr);
    // Glides the view to a normalised position (each 0..1), in the time a dock glide takes.
    void GlideTo(engine::Vec2 position);
    // The dock of the ship docked most recently; nothing when no docked ship qualifies.
    void ScrollToLastShipPort();

    [[nodiscard]] engine::ScrollRect* touchScroll() const { return touchScroll_; }
    [[nodiscard]] engine::PinchZoom* pinchZoom() const { return pinchZoom_; }

private:
    engine::ScrollRect* touchScroll_ = nullptr;
    engine::PinchZoom* pinchZoom_ = nullptr;
};

}  // namespace Scripts::Map
