/*
 * Shows the campaign map and moves it to the fight the manager calls current. Showing it numbers
 * the points, and each point then draws its own state and, if current, scrolls the map to itself.
 * Awake has to run before Show, because it collects the points under the wrapper that SetPoints
 * numbers.
 */
#include "fight/FightMap.h"

#include "data/FightManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "fight/FightPreviewScreen.h"
#include "fight/MapPoint.h"
#include "ports/UIExtensions.h"
#include "core/TutorialStep.h"
#include "ui/ButtonHint.h"

#include <algorithm>
#include <string>

namespace Scripts::Fight {

void FightMap::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    if (pointsWrapper) points = pointsWrapper->GetComponentsInChildren<MapPoint>(true);
    if (btnNextFight) {
        btnNextFight->AddListener([this] { NextFight(); });
        Ui::ButtonHint::Explain(*btnNextFight, [] { return std::string("Every fight is won"); });
    }
}

void FightMap::Show() {
    gameObject().SetActive(true);
    // Set before SetPoints, because numbering the current point starts a scroll that moves on from
    // this mid-height position.
    if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition().x, 0.5f});
    SetPoints();
}

void FightMap::Hide() {
    gameObject().SetActive(false);
}

bool FightMap::visible() const {
    return gameObject().activeSelf();
}

void FightMap::SetPoints() {
    std::int32_t k = 1;
    for (MapPoint* point : points) point->SetFight(k++);
    // Past the last fight there is none to go to: the button says so instead of doing nothing.
    if (btnNextFight && fightManager) {
        const std::int32_t c = fightManager->getCurrent();
        // The ids were set by the loop above. With 30 points and current fight 31 no id matches,
        // so the button is disabled.
        btnNextFight->SetInteractable(std::any_of(points.begin(), points.end(),
                                                  [c](const MapPoint* p) { return p->fightId() == c; }));
    }
}

void FightMap::ScrollTo(engine::GameObject& target) {
    if (!scrollRect) return;
    const float y = UIExtensions::ScrollToCenter(*scrollRect, target).y;
    // The callbacks hold the scroll view, not the map, and the setter rereads x so that only the
    // height changes.
    engine::ScrollRect* scroll = scrollRect;
    auto tween = engine::Tweens::To([scroll] { return scroll->normalizedPosition().y; },
                                    [scroll](float v) { scroll->SetNormalizedPosition({scroll->normalizedPosition().x, v}); },
                                    y, SCROLL_SECONDS);
    tween->SetTarget(gameObject().lifetime());
}

void FightMap::NextFight() {
    if (!fightManager) return;
    const std::int32_t c = fightManager->getCurrent();
    for (MapPoint* point : points) {
        // When no point carries the current number, nothing scrolls or opens and the tutorial step
        // is not reported.
        if (point->fightId() != c) continue;
        ScrollTo(point->gameObject());
        if (fightPreview) fightPreview->Show(c);
        using Controller::TutorialStep;
        TutorialStep::Done(TutorialStep::STEP_7);
        return;
    }
}

}  // namespace Scripts::Fight
