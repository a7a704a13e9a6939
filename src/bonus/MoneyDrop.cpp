/*
 * Runs the collectible as a cycle: a random wait, a free spot on the map, a tap that pays, a
 * reset. Update counts nextShow down and hands over to Appear, which shows the picture only once
 * Place has found room; until then waitingForRoom_ makes Update retry instead of count. Click pays
 * at once and leaves the picture up for the length of the animation, after which ResetState hides
 * it and draws the next wait. A negative nextShow holds the countdown still from the appearance to
 * that reset.
 */
#include "bonus/MoneyDrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"

namespace Scripts::Bonus {

void MoneyDrop::Awake() {
    SetNext();
    // The collectible's picture carries its button; the animation sits on this object (it moves
    // the picture and the amount together) or on the picture. This object keeps counting while
    // the picture is hidden.
    if (!btn && image) btn = image->GetComponent<engine::Button>();
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!animator && image) animator = image->GetComponent<engine::Animator>();
    if (txtCredits) txtCredits->gameObject().SetActive(false);
    if (image) image->gameObject().SetActive(false);
    if (btn) {
        btn->SetInteractable(false);
        btn->AddListener([this] { Click(); });
    }
}

void MoneyDrop::Update() {
    // Runs ahead of the early returns below, because the amount is on show while nextShow is
    // negative and the zoom can change meanwhile.
    KeepAmountSize();
    // Retries come before the income check, so a drop whose wait is over keeps looking for room
    // even if income falls to zero.
    if (waitingForRoom_) {
        lookAgainIn_ -= engine::Time::Current().deltaTime();
        if (lookAgainIn_ <= 0) Appear();
        return;
    }
    // Without this a drop already on show would appear again, and move, on the next frame.
    if (nextShow < 0) return;
    // The wait stands still while the fleet earns nothing.
    if (Ui::CreditsPerSecondUpdate::creditsPerSecond == LargeNumber::Zero()) return;
    nextShow -= engine::Time::Current().deltaTime();
    if (nextShow < 0) Appear();
}

// Until a place is found, the picture stays hidden and the button off, so a drop without room
// can't be tapped.
void MoneyDrop::Appear() {
    waitingForRoom_ = !Place();
    if (waitingForRoom_) {
        lookAgainIn_ = kLookAgainSeconds;
        return;
    }
    if (btn) btn->SetInteractable(true);
    if (image) image->gameObject().SetActive(true);
}

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: rectangles that only share an edge, such as x 0 to 10 and x 10 to 20,
    // don't overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The root counts as within itself, and a null object is within nothing.
bool Within(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

// Everything drawn of an object on the map: its own rectangle and those of its shown pictures and
// labels (a dock's name and price stand out of its rectangle), in canvas space.
void Footprint(const engine::GameObject& object, std::vector<engine::Rect>& out) {
    // A hidden object ends the walk for its whole subtree. A shown one without a graphic adds no
    // rectangle, but its children are still visited.
    if (!object.activeSelf()) return;
    if (object.GetComponent<engine::Graphic>()) out.push_back(object.WorldRect());
    for (const auto& child : object.children()) Footprint(*child, out);
}

}  // namespace

// Returns true without moving the drop when there is no scroll view or the drop has no size; false
// means only that no spot in sight passed every test.
bool MoneyDrop::Place() {
    engine::GameObject& self = gameObject();
    engine::GameObject* map = self.parent();
    auto* scroll = map ? map->GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!scroll) return true;
    const engine::GameObject& view = scroll->View();
    const engine::Rect drop = self.WorldRect();
    if (!(drop.width > 0 && drop.height > 0)) return true;
    // A drop of 100 by 60 gets a margin of 15 and, further down, a grid step of 50.
    const float margin = 0.15f * std::max(drop.width, drop.height);

    std::vector<engine::Rect> taken;
    for (const auto& other : map->children()) {
        if (other.get() == &self || !other->activeSelf()) continue;
        // A direct child of the map blocks with its own rectangle even when it draws nothing;
        // deeper objects count only through their graphics.
        taken.push_back(other->WorldRect());
        for (const auto& child : other->children()) Footprint(*child, taken);
    }

    const engine::Rect sight = view.WorldRect();
    const engine::Rect room{sight.x + margin, sight.y + margin, sight.width - 2 * margin, sight.height - 2 * margin};
    const engine::Vec2 centre = sight.center();
    // A grid of half the drop's size over the view, nearest the centre first.
    struct Spot {
        engine::Vec2 at;
        float distance;
    };
    std::vector<Spot> spots;
    const float step = std::max(drop.width, drop.height) / 2;
    // Spots are centres at which the whole drop fits in the room. A room 300 wide with a drop 100
    // wide gives five columns, 50 to 250 from its left edge; a room smaller than the drop gives
    // none, and Place fails.
    for (float y = room.y + drop.height / 2; y + drop.height / 2 <= room.y + room.height; y += step)
        for (float x = room.x + drop.width / 2; x + drop.width / 2 <= room.x + room.width; x += step)
            spots.push_back({{x, y}, std::hypot(x - centre.x, y - centre.y)});
    // The stable sort keeps spots at equal distance in grid order, so the same layout gives the
    // same choice.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.distance < b.distance; });

    const engine::PointerRouter router(self.scene());
    for (const Spot& spot : spots) {
        const engine::Rect at{spot.at.x - drop.width / 2, spot.at.y - drop.height / 2, drop.width, drop.height};
        const engine::Rect clear{at.x - margin, at.y - margin, at.width + 2 * margin, at.height + 2 * margin};
        if (!Inside(at, room)) continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const engine::Rect& r) { return Overlaps(clear, r); }))
            continue;
        // Nothing over the map there (the top bar, the menu, a screen): a finger reaches every part.
        const engine::Vec2 probes[] = {spot.at,
                                       {at.x, at.y},
                                       {at.x + at.width, at.y},
                                       {at.x, at.y + at.height},
                                       {at.x + at.width, at.y + at.height}};
        // The centre and four corners stand for the whole drop. A point that hits nothing, or
        // something outside the view, rules the spot out just as a blocked one does.
        const bool open = std::all_of(std::begin(probes), std::end(probes), [&](engine::Vec2 p) {
            const auto hit = router.HitAt(p);
            return !hit.blockedBy && Within(hit.object, view);
        });
        if (!open) continue;
        // The move is taken as a difference in the map's own units, so it holds at any zoom and
        // whatever the drop's anchors are. On a map scaled by 2, 100 across the canvas is 50 here.
        const engine::Vec2 from = map->WorldToLocal(drop.center());
        const engine::Vec2 to = map->WorldToLocal(spot.at);
        self.rect.anchoredPosition = self.rect.anchoredPosition + (to - from);
        return true;
    }
    return false;
}

void MoneyDrop::KeepAmountSize() {
    if (!txtCredits || !txtCredits->gameObject().activeSelf()) return;
    engine::GameObject& amount = txtCredits->gameObject();
    const engine::GameObject* holder = amount.parent();
    if (!holder || !holder->GetComponentInParent<engine::ScrollRect>()) return;
    // The holder's scale is read, not the amount's, which would already contain the correction
    // from the last call. A holder at 0.5 gives the amount a scale of 2.
    const engine::Vec2 above = holder->WorldScale();
    if (!(above.x > 0 && above.y > 0)) return;
    amount.rect.localScale = {1 / above.x, 1 / above.y};
    // A drop by the view's side keeps its lines in sight: they move in from the edge.
    const engine::Rect sight = holder->GetComponentInParent<engine::ScrollRect>()->View().WorldRect();
    // Measured after the new scale is set, since the scale changes the width. Only the horizontal
    // extent is gathered, as the shift below is sideways only.
    engine::Rect lines = amount.WorldRect();
    for (const auto& child : amount.children()) {
        if (!child->activeSelf()) continue;
        const engine::Rect r = child->WorldRect();
        const float left = std::min(lines.x, r.x), right = std::max(lines.x + lines.width, r.x + r.width);
        lines.x = left;
        lines.width = right - left;
    }
    float dx = 0;
    // Lines wider than the view can't fit, so they are centred. Otherwise lines from 350 to 430 in
    // a view from 0 to 400 get a dx of -30.
    if (lines.width >= sight.width) dx = sight.center().x - lines.center().x;
    else if (lines.x < sight.x) dx = sight.x - lines.x;
    else if (lines.x + lines.width > sight.x + sight.width) dx = sight.x + sight.width - (lines.x + lines.width);
    // dx is in canvas units and the position in the holder's, hence the division: -30 under a
    // scale of 2 moves it by -15. Lines already in sight give 0, so repeated calls don't drift.
    amount.rect.anchoredPosition.x += dx / above.x;
}

void MoneyDrop::Click() {
    // Switched off before paying and not on again until the next Appear, so one drop pays once.
    if (btn) btn->SetInteractable(false);
    // Uses the income at the moment of the tap, not of the appearance: 50 a second pays 500.
    const LargeNumber amount = Ui::CreditsPerSecondUpdate::creditsPerSecond * LargeNumber(kSecondsPaid);
    if (credits) credits->update(amount);
    Objects::Ledger::Book(Objects::Ledger::Entry::MoneyDrop, amount);
    if (txtCredits) {
        txtCredits->SetText(Utils::FormatNumber(amount));
        txtCredits->gameObject().SetActive(true);
        // KeepAmountSize skips a hidden amount, so its scale may date from another zoom; this
        // corrects it as soon as it shows.
        KeepAmountSize();
    }
    if (animator) animator->SetTrigger("play");
    // With no animator the amount stays up for one second before the reset.
    StartRoutine(animator ? animator->firstClipLength() : 1.0f, [this] { ResetState(); });
    if (playSound) playSound->Rais();
}

void MoneyDrop::ResetState() {
    if (txtCredits) txtCredits->gameObject().SetActive(false);
    if (image) image->gameObject().SetActive(false);
    // The clip ends faded out; the next appearance starts from the authored picture.
    if (animator) animator->ResetToRest();
    // Ends the negative nextShow, so the countdown can run again.
    SetNext();
}

void MoneyDrop::SetNext() {
    nextShow = engine::Random::Range(kMinWait, kMaxWaitExclusive);
}

}  // namespace Scripts::Bonus
