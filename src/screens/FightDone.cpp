/*
 * Shows how a fight ended and passes a win's payout on to be seen. Show switches the panels and
 * buttons by the win flag and rebuilds both card lists. A loss leaves through Hide and a win
 * through Claim, which ends in Hide too, so both ways close the setup screen and report the last
 * tutorial step.
 */
#include "screens/FightDone.h"

#include <utility>

#include "data/Fight.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fight/Enemy.h"
#include "fight/FightEnemy.h"
#include "fight/FightLists.h"
#include "screens/FightStart.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"
#include "core/TutorialStep.h"

namespace Scripts::Screens::Overlay {
namespace {

void SetVisible(engine::Component* c, bool visible) {
    if (c) c->gameObject().SetActive(visible);
}
void SetVisible(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

}  // namespace

void FightDone::Awake() {
    OverlayBase::Awake();
    if (btnOk) btnOk->AddListener([this] { Hide(); });
    if (btnClaim) btnClaim->AddListener([this] { Claim(); });
}

void FightDone::Show(Data::Fight& lastFight, bool win, std::span<const Fight::FightEnemy> enemies,
                     Data::LootboxPayout chest) {
    Open();
    fight = &lastFight;
    chest_ = std::move(chest);
    SetVisible(defeatedWrapper, !win);
    SetVisible(btnOk, !win);
    SetVisible(rewardsWrapper, win);
    SetVisible(btnClaim, win);
    if (txtBanner) txtBanner->SetText(win ? "Victory" : "Defeat");
    if (enemiesWrapper) Fight::FightLists::Clear(*enemiesWrapper);
    if (rewardsWrapper) Fight::FightLists::Clear(*rewardsWrapper);
    // Finds reads chest_, so the move above has to come first; the parameter no longer holds the
    // payout here.
    if (rewardsWrapper && rewardTemplate) Fight::FightLists::FillRewards(*rewardsWrapper, *rewardTemplate, lastFight,
                                       chest_.Finds(lastFight.ship()));
    if (!enemiesWrapper || !enemyTemplate) return;
    const auto cards = Fight::FightLists::FillEnemies(*enemiesWrapper, *enemyTemplate, enemies);
    // cards[k] is taken to stand for enemies[k], so FillEnemies has to return the cards in the
    // span's order and no more of them than there are enemies. Of three enemies with the second
    // dead, just cards[1] is marked.
    for (std::size_t k = 0; k < cards.size(); ++k)
        if (enemies[k].IsDead()) cards[k]->Defeated();
}

void FightDone::Claim() {
    Data::LootboxPayout chest = std::exchange(chest_, {});
    auto* overlays = OverlayScreen::Instance();
    if (!chest.boxes.empty()) {
        // The lootbox opening announces the fight's ship at its end.
        if (overlays && overlays->lootboxOpen) overlays->lootboxOpen->Show(std::move(chest));
    } else {
        // Without boxes there is no lootbox sequence whose end would make the announcement.
        chest.Announce();
    }
    Hide();
}

void FightDone::Hide() {
    // The setup screen's Hide runs its own Close, which also stops the fight calculation.
    if (auto* overlays = OverlayScreen::Instance(); overlays && overlays->fightStart) overlays->fightStart->Hide();
    Close();
    // The tutorial ends with the first fight: its result closed, won or lost.
    using Controller::TutorialStep;
    TutorialStep::Done(TutorialStep::STEP_11);
}

}  // namespace Scripts::Screens::Overlay
