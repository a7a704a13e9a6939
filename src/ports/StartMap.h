#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class Image;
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
    // Keeps the room lent below the map's edge in step with the zoom and with the cover.
    void Update() override;

    // Glides the dock to the centre of the view, or of `window` (the part of the view a screen
    // over the map leaves in sight), as far as the map's edges allow.
    void ScrollToPort(Port::PortMap& port, const engine::GameObject* window = nullptr);
    // Glides the view to a normalised position (each 0..1), in the time a dock glide takes.
    void GlideTo(engine::Vec2 position);
    // The dock of the ship docked most recently; nothing when no docked ship qualifies.
    void ScrollToLastShipPort();
    // A tutorial arrow (`shown`) just began to point at `target`: unless both lie wholly in the
    // view, which ends at the top bar and the menu, the view glides `target` to its centre. Asked
    // before the map has opened (a loaded game's arrows), it waits until the map has glided to
    // the last ship's dock, and looks then.
    void BringIntoView(const engine::GameObject& target, const engine::GameObject& shown);
    // A screen's panel covers the map's lower part (or no longer does). The sea below the lowest
    // dock lifts it above such a panel at the start zoom, but zoomed out the sea shrinks on screen
    // and the dock stays behind the panel. While covered, the map may scroll past its lower edge,
    // out of sight under the panel, until the lowest dock rises as high on screen as it can at
    // the start zoom. Uncovered, that room is taken back as the view leaves it.
    void SetCoveredBelow(bool covered);

    [[nodiscard]] engine::ScrollRect* touchScroll() const { return touchScroll_; }
    [[nodiscard]] engine::PinchZoom* pinchZoom() const { return pinchZoom_; }

private:
    // How far past the lower edge the map may scroll now, in canvas units.
    [[nodiscard]] float LowerRoom() const;
    // How far past the lower edge the map stands now, in canvas units.
    [[nodiscard]] float PastLowerEdge() const;
    [[nodiscard]] float LowestDock() const;
    void LendLowerRoom();

    bool coveredBelow_ = false;
    bool opened_ = false;
    const engine::GameObject* pendingTarget_ = nullptr;
    const engine::GameObject* pendingShown_ = nullptr;
    [[nodiscard]] bool InView(const engine::GameObject& object) const;
    // The lowest dock's centre above the content's lower edge, in map units (taken when covered).
    float lowestDock_ = 0;
    engine::ScrollRect* touchScroll_ = nullptr;
    engine::PinchZoom* pinchZoom_ = nullptr;
    // The view's own image: sea behind the content, for the room lent past its lower edge.
    engine::Image* seaBehind_ = nullptr;
};

}  // namespace Scripts::Map
