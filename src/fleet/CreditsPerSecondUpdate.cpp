/*
 * Adds up the income of the docked ships and shows it, boosted if a boost runs, in the label and
 * the two static rates. The figures change only when bonusCheck or UpdateMoney is called, so
 * callers must do so after a fleet or boost change.
 */
#include "fleet/CreditsPerSecondUpdate.h"

#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"

namespace Scripts::Ui {

void CreditsPerSecondUpdate::Awake() {
    moneyText = gameObject().GetComponent<engine::Text>();
    if (moneyText) textColor = moneyText->color;
}

void CreditsPerSecondUpdate::Start() {
    bonusCheck();
}

void CreditsPerSecondUpdate::bonusCheck() {
    if (moneyText) moneyText->color = Boosted() ? moneyBoost->BoostColor() : textColor;
    UpdateMoney();
}

void CreditsPerSecondUpdate::UpdateMoney() {
    LargeNumber sum = LargeNumber::Zero();
    if (shipUserController)
        for (const Ship::ShipUser* ship : shipUserController->All())
            if (ship->port) sum = sum + ship->RevenuePerSecond();
    LargeNumber overall = sum;
    // A multiplier of 3 on 100 per second gives 100 + 100 * 2 = 300.
    if (Boosted()) overall = sum + sum * LargeNumber(moneyBoost->getBonus() - 1);
    creditsPerSecond = sum;
    creditsPerSecondOverall = overall;
    if (moneyText) moneyText->SetText(Utils::FormatNumber(overall) + "/s");
}

}  // namespace Scripts::Ui
