#include "ports/StartMap.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PinchZoom.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortMap.h"
#include "ports/UIExtensions.h"

namespace Scripts::Map {

namespace {
// Where the map opens: the first docks in view.
constexpr engine::Vec2 kStartScroll{-2113.627f, 50.86682f};
}  // namespace

void StartMap::Awake() {
    touchScroll_ = GetComponent<engine::ScrollRect>();
    pinchZoom_ = GetComponent<engine::PinchZoom>();
    if (pinchZoom_) {
        // The map starts at zoom 2 without a zoom animation.
        pinchZoom_->SetTargetZoom(kStartZoom);
        pinchZoom_->targetSmoothing = 0;
    }
    if (touchScroll_ && touchScroll_->content) touchScroll_->content->rect.anchoredPosition = kStartScroll;
}

void StartMap::Start() {
    // After this frame's updates, so the view has taken its start zoom.
    StartRoutine(0, [this] { ScrollToLastShipPort(); });
}

void StartMap::ScrollToPort(Port::PortMap& port, const engine::GameObject* window) {
    if (!touchScroll_) return;
    const engine::Vec2 target = window ? UIExtensions::ScrollToWindow(*touchScroll_, port.gameObject(), *window)
                                       : UIExtensions::ScrollToCenter(*touchScroll_, port.gameObject());
    GlideTo(target);
}

void StartMap::GlideTo(engine::Vec2 target) {
    if (!touchScroll_) return;
    engine::ScrollRect* scroll = touchScroll_;
    auto tween = engine::Tweens::To([scroll] { return scroll->normalizedPosition(); },
                                    [scroll](engine::Vec2 p) { scroll->SetNormalizedPosition(p); }, target,
                                    kScrollSeconds);
    tween->SetTarget(gameObject().lifetime());
}

void StartMap::ScrollToLastShipPort() {
    auto* fleet = Controller::ShipUserController::Instance();
    if (!fleet) return;
    const Ship::ShipUser* latest = nullptr;
    // Strictly greater: on equal times the ship earlier in the fleet wins.
    for (const auto& ship : fleet->All())
        if (ship->portTime != 0 && (!latest || ship->portTime > latest->portTime)) latest = &*ship;
    // A ship moved to the inventory since its last docking has no dock to show: stay put.
    if (Port::PortMap* dock = latest ? Port::PortMap::Of(*latest) : nullptr) ScrollToPort(*dock);
}

}  // namespace Scripts::Map
