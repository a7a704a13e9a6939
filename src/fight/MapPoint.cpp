/*
 * Draws one point of the campaign map by comparing its fight number with the manager's current
 * fight: lower is won, equal is current, higher is locked. SetFight redraws everything at once,
 * from the pictures to the button and the tutorial arrow, and stores the number that a click later
 * hands to the preview. Without a manager, fight 1 counts as current.
 */
#include "fight/MapPoint.h"

#include "core/TextFormat.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/FightMap.h"
#include "fight/FightPreviewScreen.h"
#include "core/TutorialStep.h"
#include "ui/ButtonHint.h"

namespace Scripts::Fight {
namespace {

using Controller::TutorialStep;

}  // namespace

void MapPoint::Awake() {
    button = GetComponent<engine::Button>();
    if (button) {
        button->AddListener([this] { ShowFight(); });
        // A locked point opens once the fights before it are won, one after another.
        Ui::ButtonHint::Explain(*button, [this] {
            // Looked up inside the callback, so the hint names the fight that is current when the
            // hint is asked for, not the one at Awake.
            const std::int32_t c = fightManager ? fightManager->getCurrent() : 1;
            return TextFormat::Fill("Win fight {0} first: the fights open one by one", c);
        });
    }
    if (tutorialArrow) tutorialArrow->SetActive(false);
    fightMap = gameObject().GetComponentInParent<FightMap>();
}

void MapPoint::SetFight(std::int32_t id) {
    const std::int32_t c = fightManager ? fightManager->getCurrent() : 1;
    if (animator) animator->SetBool("play", id == c);
    fightId_ = id;
    if (txtLevel) txtLevel->SetText(TextFormat::Fill("Level {0:n0}", id));
    // With current fight 4, point 3 gets the won sprite, point 4 the selected one and point 5 the
    // question mark.
    if (image) image->sprite = id == c ? spriteSelected : (c < id ? imageQuestion : sprite);
    if (id == c && fightMap) fightMap->ScrollTo(gameObject());
    ShowShips(id, id == c);
    if (imageChecked) imageChecked->SetActive(id < c);
    if (button) button->SetInteractable(id <= c);
    CheckTutorial();
}

void MapPoint::ShowShips(std::int32_t id, bool current) {
    // All pictures go off first, so a point renumbered to a fight with fewer enemies keeps none of
    // the old ones. Two enemies and five pictures leave the first two on.
    for (engine::Image* ship : ships) ship->gameObject().SetActive(false);
    if (const Data::Fight* fight = fightManager ? fightManager->Find(id) : nullptr) {
        for (std::size_t k = 0; k < fight->enemies.size() && k < ships.size(); ++k) {
            ships[k]->gameObject().SetActive(true);
            if (fight->enemies[k].ship) ships[k]->sprite = fight->enemies[k].ship->spriteShop;
        }
    }
    // The shared parent decides whether the row is seen: other points have their pictures set as
    // well, but hidden.
    if (!ships.empty() && ships.front()->gameObject().parent())
        ships.front()->gameObject().parent()->SetActive(current);
}

void MapPoint::ShowFight() {
    if (fightMap) {
        fightMap->ScrollTo(gameObject());
        if (fightMap->fightPreview) fightMap->fightPreview->Show(fightId_);
    }
    TutorialStep::Done(TutorialStep::STEP_7);
}

// Step 7 points at the first fight. Steps 8 to 11 are played on the screens this point opens, over
// the map; closed (or after a relaunch), the current point's arrow shows the way back in.
void MapPoint::CheckTutorial() {
    if (!tutorialArrow) return;
    const std::int32_t step = TutorialStep::Step();
    const std::int32_t c = fightManager ? fightManager->getCurrent() : 1;
    // At STEP_7 point 1 has the arrow whatever fight is current. After that, up to STEP_11, it
    // follows the current fight: with fight 2 current, point 2 has it.
    const bool pointed = step == TutorialStep::STEP_7 ? fightId_ == 1
                                                      : step > TutorialStep::STEP_7 && step <= TutorialStep::STEP_11 && fightId_ == c;
    tutorialArrow->SetActive(pointed);
}

}  // namespace Scripts::Fight
