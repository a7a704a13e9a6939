/*
 * Presents one fight and leads to the setup screen for it. Show looks the fight up, rebuilds the
 * lists and refreshes the start button and the tutorial arrow; the button runs ShowFight, which
 * closes the preview and passes the fight's id on. Munition is only compared with the price here:
 * the setup screen spends it when the fight starts.
 */
#include "screens/FightPreview.h"
#include "ui/ButtonHint.h"

#include "bonus/MunitionController.h"
#include "core/DoubleValue.h"
#include "core/TextFormat.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "fight/FightEnemy.h"
#include "fight/FightLists.h"
#include "screens/FightStart.h"
#include "screens/OverlayScreen.h"
#include "core/TutorialStep.h"

namespace Scripts::Screens::Overlay {
namespace {
using Controller::TutorialStep;
}

void FightPreview::Awake() {
    OverlayBase::Awake();
    if (btnStart) {
        btnStart->AddListener([this] { ShowFight(); });
        Ui::ButtonHint::Explain(*btnStart, [] {
            return TextFormat::Fill("Need {0} munition: it refills over time",
                                    Controller::MunitionController::FIGHT_PRICE);
        });
    }
    OnMunitionUpdate();
}

void FightPreview::Show(std::int32_t fightId) {
    Open();
    // Stays null without a manager or for an id it does not find; the level line then falls back
    // to the requested id and both lists stay empty.
    fight = fightManager ? fightManager->Find(fightId) : nullptr;
    if (txtLvlText) txtLvlText->SetText(TextFormat::Fill("Level: {0:n0}", fight ? fight->Id() : fightId));
    if (enemiesWrapper) Fight::FightLists::Clear(*enemiesWrapper);
    if (rewardsWrapper) Fight::FightLists::Clear(*rewardsWrapper);
    OnMunitionUpdate();
    if (fight && rewardsWrapper && rewardTemplate) Fight::FightLists::FillRewards(*rewardsWrapper, *rewardTemplate, *fight);
    if (fight && enemiesWrapper && enemyTemplate) {
        // The returned cards are dropped, since no ship is destroyed yet; the result screen uses
        // them to mark losses.
        const auto enemies = Fight::FightEnemies(*fight);
        (void)Fight::FightLists::FillEnemies(*enemiesWrapper, *enemyTemplate, enemies);
    }
    if (rewardsWrapper)
        if (auto* layout = rewardsWrapper->GetComponent<engine::LayoutGroup>()) layout->RebuildImmediate();
    CheckTutorial();
}

void FightPreview::OnMunitionUpdate() {
    if (!btnStart || !munition) return;
    // Exactly the price is enough. StartFight deducts it without another test, so this comparison
    // is what keeps the start from being offered for too little. The button keeps the state of the
    // last call, so a change of munition has to be followed by a new one.
    btnStart->SetInteractable(munition->value() >= LargeNumber(Controller::MunitionController::FIGHT_PRICE));
}

// Steps 9 to 11 are played on the setup screen its start opens; shown again (the setup closed, or
// after a relaunch), the preview points the way back there.
void FightPreview::CheckTutorial() {
    const std::int32_t step = TutorialStep::Step();
    if (tutorialArrow) tutorialArrow->SetActive(step >= TutorialStep::STEP_8 && step <= TutorialStep::STEP_11);
}

void FightPreview::ShowFight() {
    Close();
    TutorialStep::Done(TutorialStep::STEP_8);
    auto* overlays = OverlayScreen::Instance();
    // If Show found no fight, no setup screen opens.
    if (overlays && overlays->fightStart && fight) overlays->fightStart->Show(fight->Id());
}

}  // namespace Scripts::Screens::Overlay
