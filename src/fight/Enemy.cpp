/*
 * Fills a ship card and, for an owned ship, handles the tap that places it or takes it out. Awake
 * looks up the button and hides the markers; SetEnemy or SetUser then stores ship and level before
 * SetValues turns them into text. A tap runs SwitchShip, which changes the ship's slot, refreshes
 * the marker and has the setup screen rebuild its row.
 */
#include "fight/Enemy.h"

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/FightEnemy.h"
#include "fight/FightLineUp.h"
#include "fleet/ShipUser.h"
#include "core/TutorialStep.h"

namespace Scripts::Fight {
namespace {

using Controller::TutorialStep;

void Show(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}


}  // namespace

void Enemy::Awake() {
    btn = GetComponent<engine::Button>();
    Show(imageActive, false);
    Show(imageDefeated, false);
    if (txtBoss) txtBoss->gameObject().SetActive(false);
    Show(tutorialArrow, false);
}

void Enemy::SetEnemy(const FightEnemy& enemy) {
    if (txtLevel) txtLevel->SetText(TextFormat::Fill("Lv: {0:n0}", enemy.level));
    if (image && enemy.ship) image->sprite = enemy.ship->spriteShop;
    ship = enemy.ship;
    level = enemy.level;
    if (txtBoss) txtBoss->gameObject().SetActive(enemy.boss);
    SetValues();
}

void Enemy::SetValues() {
    if (!ship) return;
    if (txtHealth) txtHealth->SetText(Utils::FormatNumber(ship->HealthForLevel(level)));
    if (txtSpeed) txtSpeed->SetText(Utils::FormatNumber(ship->DamagePerSecondForLevel(level)) + "/s");
}

void Enemy::SetUser(Ship::ShipUser& userShip, FightLineUp& startFight, std::int32_t cardSlot) {
    slot = cardSlot;
    fightStart = &startFight;
    shipUser = Ship::ShipRef(&userShip);
    ship = userShip.getShip();
    level = userShip.level();
    Check();
    // Without btn, which Awake looks up, the card still shows its values but no tap is wired.
    if (btn) btn->AddListener([this] { SwitchShip(); });
    SetValues();
    CheckTutorial();
}

void Enemy::Check() {
    // The local `ship` is the owned ship and hides the member of that name, the ship kind.
    const Ship::ShipUser* ship = shipUser.get();
    Show(imageActive, ship && ship->activeFight());
}

void Enemy::SwitchShip() {
    Ship::ShipUser* ship = shipUser.get();
    if (!ship || !fightStart) return;
    // Slot 0 takes the ship out; GetFreeSlot also returns 0 when none is free, so a tap then
    // places nothing.
    ship->fightSlot = ship->activeFight() ? 0 : fightStart->GetFreeSlot();
    Check();
    fightStart->SetUserShips();
    TutorialStep::Done(TutorialStep::STEP_9);
}

void Enemy::Defeated() {
    Show(imageActive, false);
    Show(imageDefeated, true);
}

void Enemy::CheckTutorial() {
    Show(tutorialArrow, TutorialStep::Step() == TutorialStep::STEP_9 && slot == 0);
}

}  // namespace Scripts::Fight
