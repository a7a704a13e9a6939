#include "ports/StartMap.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PinchZoom.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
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
    seaBehind_ = GetComponent<engine::Image>();
    if (seaBehind_) seaBehind_->SetEnabled(false);
    if (pinchZoom_) {
        // The map starts at zoom 2 without a zoom animation.
        pinchZoom_->SetTargetZoom(kStartZoom);
        pinchZoom_->targetSmoothing = 0;
    }
    if (touchScroll_ && touchScroll_->content) touchScroll_->content->rect.anchoredPosition = kStartScroll;
}

void StartMap::Start() {
    // After this frame's updates, so the view has taken its start zoom.
    StartRoutine(0, [this] {
        ScrollToLastShipPort();
        StartRoutine(kScrollSeconds, [this] {
            opened_ = true;
            const engine::GameObject* target = std::exchange(pendingTarget_, nullptr);
            const engine::GameObject* shown = std::exchange(pendingShown_, nullptr);
            if (target && shown && shown->activeInHierarchy()) BringIntoView(*target, *shown);
        });
    });
}

void StartMap::Update() {
    LendLowerRoom();
}

void StartMap::SetCoveredBelow(bool covered) {
    coveredBelow_ = covered;
    if (covered) lowestDock_ = LowestDock();
    LendLowerRoom();
}

float StartMap::LowestDock() const {
    auto* controller = Controller::PortController::Instance();
    if (!controller || !touchScroll_ || !touchScroll_->content) return 0;
    const engine::GameObject& content = *touchScroll_->content;
    std::optional<float> lowest;
    for (const Port::PortMap* port : controller->ports) {
        const float y = UIExtensions::TransformBoundsTo(port->gameObject(), content).center().y;
        lowest = std::min(lowest.value_or(y), y);
    }
    return lowest ? *lowest - content.OwnLocalRect().y : 0;
}

float StartMap::LowerRoom() const {
    if (!pinchZoom_ || !coveredBelow_) return 0;
    const engine::GameObject* parent = touchScroll_->content->parent();
    const float canvasPerZoom = parent ? parent->WorldScale().y : 1;
    return lowestDock_ * std::max(0.0f, kStartZoom - pinchZoom_->currentZoom()) * canvasPerZoom;
}

float StartMap::PastLowerEdge() const {
    return touchScroll_->content->WorldRect().y - touchScroll_->View().WorldRect().y;
}

void StartMap::LendLowerRoom() {
    if (!touchScroll_ || !touchScroll_->content) return;
    float room = LowerRoom();
    const float lent = touchScroll_->lowerOverscroll;
    // Room still in use is kept until the view has left it (the glide back is on its way); a
    // sliver left by the glide's rounding is not worth keeping.
    if (!coveredBelow_ && lent > 0) room = std::min(lent, std::max(0.0f, PastLowerEdge()));
    if (room < 0.5f) room = 0;
    if (room == lent) return;
    touchScroll_->lowerOverscroll = room;
    // The view's own sea fills what the content leaves bare past its edge; drawn only then.
    if (seaBehind_) seaBehind_->SetEnabled(room > 0);
    if (room < lent) touchScroll_->Clamp();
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

bool StartMap::InView(const engine::GameObject& object) const {
    const engine::Rect view = touchScroll_->View().WorldRect();
    const engine::Rect rect = object.WorldRect();
    return view.Contains(rect.min()) && view.Contains(rect.max());
}

void StartMap::BringIntoView(const engine::GameObject& target, const engine::GameObject& shown) {
    if (!opened_) {
        pendingTarget_ = &target;
        pendingShown_ = &shown;
        return;
    }
    if (!touchScroll_ || (InView(target) && InView(shown))) return;
    GlideTo(UIExtensions::ScrollToCenter(*touchScroll_, target));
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
