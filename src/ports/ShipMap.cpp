/*
 * Sails a docked ship out and back and pays its cargo at the end of each round trip. startLoop
 * builds a path of one or two legs, puts them in a sequence played twice in yoyo fashion, and
 * jumps to the time already sailed. OnLoopUpdate then records progress in lastUpdate_, in seconds
 * of the round trip, and OnLoopComplete resets it, pays, and starts again if the ship runs by
 * itself. Time granted by a video moves the running sequence forward or waits in videoAddTime_ for
 * the next start. The object works only under a dock that already knows its ship.
 */
#include "ports/ShipMap.h"

#include <cmath>

#include "core/DoubleValue.h"
#include "core/Ledger.h"
#include "core/TutorialStep.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "fleet/ShipUser.h"
#include "ports/PortMap.h"
#include "ports/ShipInfoView.h"

namespace Scripts::Ship {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kFirstLeg = 300;
constexpr float kDistanceFactor = 0.35f;
constexpr float kCos30 = 0.8660254f;
constexpr float kSin30 = 0.5f;
// V(300, 150°) and V(300, 330°) as single precision gives them.
constexpr engine::Vec2 kRightFirstPoint{-259.80762f, 150.00002f};
constexpr engine::Vec2 kLeftFirstPoint{259.8076f, -150.00006f};

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// The ship point's position inside its dock: where its pivot sits in the parent's local space.
engine::Vec2 LocalPosition(const engine::GameObject& object) {
    engine::GameObject* parent = object.parent();
    if (!parent) return object.rect.anchoredPosition;
    // The rectangle is resolved against the parent, then the pivot picks a point in it: x 10,
    // width 100 and pivot 0.5 give 60.
    engine::Rect r = object.rect.LocalRect(parent->OwnLocalRect());
    return {r.x + r.width * object.rect.pivot.x, r.y + r.height * object.rect.pivot.y};
}

}  // namespace

// Angle in degrees, counted from the positive x axis towards positive y: 300 at 30° gives about
// (259.8, 150).
engine::Vec2 ShipMap::Vector2FromAngle(int dist, float a) {
    const float radians = a * kDegToRad;
    const float d = static_cast<float>(dist);
    return {std::cos(radians) * d, std::sin(radians) * d};
}

void ShipMap::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->AddListener([this] { OnClick(); });
    rectTransform_ = &gameObject().rect;
    portMap_ = gameObject().GetComponentInParent<Port::PortMap>();
    if (!portMap_ || !portMap_->shipUser())
        throw std::logic_error("sailing ship '" + gameObject().name() + "' was created outside a dock's SetShip");
    ship_ = portMap_->shipUser()->getShip();
    SetVisible(portMap_->txtTime ? &portMap_->txtTime->gameObject() : nullptr, false);
    if (image && ship_) {
        // Matches the outbound sprite of the first leg in ApplySprite, so the resting ship does
        // not turn when it sets off.
        switch (portMap_->mapPosition) {
            case Port::PortMap::Position::Left: image->sprite = ship_->spriteRight; break;
            case Port::PortMap::Position::Right: image->sprite = ship_->spriteLeft; break;
            case Port::PortMap::Position::Center: image->sprite = ship_->spriteForward; break;
        }
    }
    // Particles are simulated relative to the parent, which stays put, so they trail behind the
    // ship instead of moving with it.
    if (particleSystem) particleSystem->simulationSpace = gameObject().parent();
    CheckTutorial();
}

void ShipMap::Start() {
    // By now the dock has set lastUpdate, so a loaded ship resumes where it was saved.
    if (!running_ && portMap_->shipUser()->AutoRun()) startLoop();
}

// One way only: SpeedInSeconds covers the round trip, so 60 gives 30 here.
float ShipMap::Duration() const { return portMap_->shipUser()->SpeedInSeconds() * 0.5f; }

engine::GameObject* ShipMap::progressIndicator() const { return portMap_->progressIndicator(); }

void ShipMap::OnClick() {
    if (running_) return;
    Controller::TutorialStep::Done(Controller::TutorialStep::STEP_1);
    startLoop();
}

// Lets a resting ship set off at once when an upgrade has given it AutoRun; a ship under way
// finishes its loop first.
void ShipMap::OnUpgrade() {
    if (!running_ && portMap_->shipUser()->AutoRun()) startLoop();
}

void ShipMap::startLoop() {
    if (portMap_->txtTime) portMap_->txtTime->gameObject().SetActive(true);
    // Set before the jump below, which can complete the loop and clear the flag again.
    running_ = true;
    SetVisible(progressIndicator(), true);
    if (portMap_->fullTime) portMap_->fullTime->SetFillAmount(0);
    sequence_ = engine::Sequence::Create();
    sequence_->SetTarget(gameObject().lifetime());
    // Fixed for the whole loop and captured by the callbacks, so a changed speed takes effect with
    // the next loop.
    const float duration = Duration();
    BuildPath();
    AppendLegs(duration);
    RefreshShipInfo();
    sequence_->SetLoops(2, engine::LoopType::Yoyo);
    // The callback takes a plain pointer to its own sequence; holding the owning pointer would
    // make the sequence keep itself alive.
    sequence_->OnUpdate([this, duration, loop = sequence_.get()] { OnLoopUpdate(*loop, duration); });
    sequence_->OnComplete([this] { OnLoopComplete(); });
    // Taken before the jump: a jump past the end completes inside Goto, and a level-20 ship then
    // starts its next loop there; that loop must not get the same video time a second time.
    const float start = lastUpdate_ + videoAddTime_;
    videoAddTime_ = 0;
    // Completing inside Goto can call startLoop again, which replaces sequence_. This copy keeps
    // the sequence alive until its Goto returns.
    auto keep = sequence_;
    keep->Goto(start, true);
}

// Fills path_ with the start and the leg ends, and legActions_ with exactly one entry per leg,
// since AppendLegs indexes both together. The distance is scaled and cut to a whole number: 1001
// gives 350. A centre dock then sails one leg of 650 at 30°, while a right dock goes to (-259.8,
// 150) and on to about (43.3, 325).
void ShipMap::BuildPath() {
    const int l = static_cast<int>(static_cast<float>(ship_->distance) * kDistanceFactor);
    const float lf = static_cast<float>(l);
    // AppendLegs uses this point only to measure the first leg; the tween itself is given just its
    // end point.
    path_.assign(1, LocalPosition(*gameObject().parent()));
    legActions_.clear();
    switch (portMap_->mapPosition) {
        case Port::PortMap::Position::Center:
            path_.push_back(Vector2FromAngle(l + static_cast<int>(kFirstLeg), 30));
            legActions_ = {SpriteAction::ForwardBackward};
            break;
        case Port::PortMap::Position::Right:
            path_.push_back(kRightFirstPoint);
            path_.push_back({kRightFirstPoint.x + kCos30 * lf, kRightFirstPoint.y + kSin30 * lf});
            legActions_ = {SpriteAction::LeftRight, SpriteAction::ForwardBackward};
            break;
        case Port::PortMap::Position::Left:
            path_.push_back(kLeftFirstPoint);
            path_.push_back({kLeftFirstPoint.x + kCos30 * lf, kLeftFirstPoint.y + kSin30 * lf});
            legActions_ = {SpriteAction::RightLeft, SpriteAction::ForwardBackward};
            break;
    }
}

void ShipMap::AppendLegs(float duration) {
    float total = 0;
    for (std::size_t j = 0; j + 1 < path_.size(); ++j) total += engine::Vec2::Distance(path_[j], path_[j + 1]);
    engine::RectTransform* rect = rectTransform_;
    legEnds_.clear();
    float end = 0;
    for (std::size_t j = 0; j + 1 < path_.size(); ++j) {
        // Each leg gets time in proportion to its length: legs of 300 and 350 with a duration of
        // 13 s take 6 s and 7 s, and legEnds_ becomes {6, 13}.
        const float legTime = engine::Vec2::Distance(path_[j], path_[j + 1]) / total * duration;
        end += legTime;
        legEnds_.push_back(end);
        auto leg = engine::Tweens::To([rect] { return rect->anchoredPosition; },
                                      [rect](engine::Vec2 p) { rect->anchoredPosition = p; }, path_[j + 1], legTime);
        const bool firstOfTwo = j == 0 && path_.size() == 3;
        leg->SetEase(firstOfTwo ? engine::Ease::Linear : engine::Ease::InOutCubic);
        const SpriteAction action = legActions_[j];
        leg->OnUpdate([this, action, loop = sequence_.get()] {
            // Refreshed here as well, so the sprite does not depend on whether the leg or the
            // whole sequence updates first. One completed loop means the ship is on its way back.
            backwards_ = loop->CompletedLoops() >= 1;
            ApplySprite(action);
        });
        sequence_->Append(leg);
    }
}

void ShipMap::ApplySprite(SpriteAction action) {
    if (!image || !ship_) return;
    switch (action) {
        case SpriteAction::ForwardBackward:
            image->sprite = backwards_ ? ship_->spriteBackward : ship_->spriteForward;
            break;
        case SpriteAction::LeftRight: image->sprite = backwards_ ? ship_->spriteRight : ship_->spriteLeft; break;
        case SpriteAction::RightLeft: image->sprite = backwards_ ? ship_->spriteLeft : ship_->spriteRight; break;
    }
}

// A jump can cross several legs, and the library brings them to the new time in its own order;
// the leg under the ship has the last word on the sprite.
void ShipMap::ApplySpriteAt(float outboundTime) {
    // Picks the first leg that ends at or after the given time; with ends {6, 13}, 4 falls in the
    // first leg and 6.5 in the second. The last leg also takes times past its end, as the summed
    // leg times may round to slightly less than the duration.
    for (std::size_t j = 0; j < legEnds_.size(); ++j)
        if (outboundTime <= legEnds_[j] || j + 1 == legEnds_.size()) {
            ApplySprite(legActions_[j]);
            return;
        }
}

void ShipMap::OnLoopUpdate(const engine::Sequence& loop, float duration) {
    backwards_ = loop.CompletedLoops() >= 1;
    float position = loop.Elapsed(false);
    // On the way back the position counts from the turning point, so it is mirrored to find the
    // leg. With a duration of 30 and position 10, the ship is where it was at 20 outbound, and
    // lastUpdate_ becomes 40 of 60.
    ApplySpriteAt(backwards_ ? duration - position : position);
    if (backwards_) position += duration;
    lastUpdate_ = position;
    const float roundTrip = 2 * duration;
    if (portMap_->fullTime) portMap_->fullTime->SetFillAmount(position / roundTrip);
    if (portMap_->txtTime) {
        // The ceiling of a negative number rounds towards zero, so part seconds are dropped: at
        // 40.5 of 60 it shows 19.
        const int remaining = -static_cast<int>(std::ceil(lastUpdate_ - roundTrip));
        portMap_->txtTime->SetText(Utils::formatDuration(remaining));
    }
    RefreshShipInfo();
}

void ShipMap::OnLoopComplete() {
    // Must be cleared before startLoop below, which begins the next loop at this time.
    lastUpdate_ = 0;
    if (portMap_->fullTime) portMap_->fullTime->SetFillAmount(0);
    running_ = false;
    SetVisible(progressIndicator(), false);
    RefreshShipInfo();
    LoopDone();
    if (portMap_->shipUser()->AutoRun()) {
        startLoop();
    } else if (portMap_->txtTime) {
        portMap_->txtTime->gameObject().SetActive(false);
    }
}

void ShipMap::LoopDone() {
    // Read once, so the credits, the ledger and the floating label show the same amount.
    const LargeNumber capacity = portMap_->shipUser()->Capacity();
    if (money) money->update(capacity);
    Objects::Ledger::Book(Objects::Ledger::Entry::Sailing, capacity);
    portMap_->DropMoney(capacity);
}

void ShipMap::RefreshShipInfo() {
    Port::ShipInfoView* screen = Port::ShipInfoView::Find();
    if (screen && portMap_ && portMap_->shipUser()) screen->UpdateSailTime(*portMap_->shipUser());
}

void ShipMap::AddVideoTime(int videoStartTimestamp) {
    const float roundTrip = 2 * Duration();
    // Only the remainder of a round trip counts: 150 with a round trip of 60 adds 30.
    const float r = std::fmod(static_cast<float>(videoStartTimestamp), roundTrip);
    if (!running_ || !sequence_) {
        // A resting ship keeps the video's time for its next loop, at most up to the loop's end,
        // so the tap that starts it pays once at most.
        videoAddTime_ = std::min(videoAddTime_ + r, std::max(0.0f, roundTrip - lastUpdate_));
        return;
    }
    const float full = sequence_->Duration(true);
    float t = lastUpdate_ + r;
    if (t > full) {
        // The surplus is stored before the jump, because completing the loop can start the next
        // one inside Goto, and that start uses it up. At 50 of 60 with 30 added, the loop finishes
        // and 20 remain; without AutoRun they wait for the next tap.
        videoAddTime_ = t - full;
        t = full;
    }
    auto keep = sequence_;
    keep->Goto(t, true);
}

void ShipMap::Stop() {
    // running_ stays as it was, so a stopped ship does not start again on a tap; RemoveShip
    // destroys the object right afterwards.
    if (sequence_) sequence_->Kill(false);
}

void ShipMap::CheckTutorial() {
    if (!tutorialArrow) return;
    // Points at the first tap on a ship, since OnClick is what completes STEP_1.
    tutorialArrow->SetActive(Controller::TutorialStep::Step() == Controller::TutorialStep::STEP_1);
}

}  // namespace Scripts::Ship
