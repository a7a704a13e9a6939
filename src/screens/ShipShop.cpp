/*
 * Runs the shop entry of one ship kind: it shows the figures, turns cards into a new ship and
 * leads to the exchange screen. SetShip binds the kind and fills what stays fixed, then Check sets
 * what depends on the card count and CheckTutorial reads the button state Check has just left. Buy
 * ends in Check, so the entry follows the spent cards. The count lives in the Data::Ship and is
 * read afresh each time.
 */
#include "screens/ShipShop.h"

#include "core/Autosave.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "core/TutorialStep.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "screens/DockScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipExchange.h"
#include "ui/ButtonHint.h"

namespace Scripts::Screens::Overlay {
namespace {

using Tutorial = Controller::TutorialStep;

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

template <class C>
void Show(C* component, bool visible) {
    if (component) component->gameObject().SetActive(visible);
}

}  // namespace

void ShipShop::Awake() {
    if (buyButton) {
        buyButton->AddListener([this] { Buy(); });
        // The hint reads ship when it is asked for, so it follows the kind SetShip bound last and
        // stays empty before that.
        Ui::ButtonHint::Explain(*buyButton, [this] {
            return ship ? TextFormat::Fill(BuyHint(Tutorial::Step(), ship->Id() == Tutorial::kStarterShipId), ship->price)
                        : std::string();
        });
    }
    if (exchangeButton) {
        exchangeButton->AddListener([this] { Exchange(); });
        Ui::ButtonHint::Explain(*exchangeButton, [this] {
            if (!ship || !ship->nextShip) return std::string();
            // Tested before the card line because more cards would not open the exchange while the
            // next kind is still to be found.
            if (!ship->nextShip->found())
                return TextFormat::Fill("Win fight {0} to find the {1} first", ship->nextShip->fightUnlock,
                                        ship->nextShip->shipName);
            return TextFormat::Fill("Need {0} cards to exchange", ShipExchange::MIN_SIZE);
        });
    }
}

// Cards come from fights and lootboxes, which nothing else tells a new player; before the Shipyard
// is bought (it lends the starter ship's cards) and while the Fort is not (the fights stay locked),
// the line names the step that really gets them.
const char* ShipShop::BuyHint(std::int32_t tutorialStep, bool starter) {
    if (tutorialStep == Tutorial::STEP_3 && starter) return "Need {0:n0} cards: buy the Shipyard on the map first";
    // The range leaves STEP_7 out: from that step on the plain fight hint applies, as it does
    // below STEP_1.
    if (tutorialStep >= Tutorial::STEP_1 && tutorialStep < Tutorial::STEP_7)
        return "Need {0:n0} cards: win them in fights once the Fort is bought";
    return "Need {0:n0} cards: win them in fights";
}

// Null unbinds the kind and leaves the old texts standing. The guard also covers FillStats and
// CheckExchange, which use ship without a check of their own.
void ShipShop::SetShip(Data::Ship* shipData) {
    ship = shipData;
    if (!ship) return;
    SetText(shipName, ship->shipName);
    if (shipImage) shipImage->sprite = ship->spriteShop;
    FillStats();
    // The bar's full length is the price and goes in before Check sets the value: 30 cards at a
    // price of 50 stand at 30 of 50.
    if (priceProgress) priceProgress->SetMaxValue(static_cast<float>(ship->price));
    CheckExchange();
    if (unlock && unlock->text())
        unlock->text()->SetText(TextFormat::Fill(unlock->originalText(), ship->fightUnlock));
    Check();
    CheckTutorial();
}

void ShipShop::FillStats() {
    using Utils = Scripts::Utils;
    SetText(capacity, Utils::FormatNumber(ship->CapacityForLevel(1)));
    // The kind's base loop time: what the shop compares, before any level's speed-up.
    SetText(duration, Utils::FormatNumber(static_cast<double>(ship->speedInSeconds)) + "s");
    SetText(health, Utils::FormatNumber(ship->HealthForLevel(1)));
    SetText(attack, Utils::FormatNumber(ship->DamageForLevel(1)));
    SetText(damage, Utils::FormatNumber(ship->DamagePerSecondForLevel(1)) + "/s");
    SetText(reloadTime, Utils::FormatNumber(static_cast<double>(ship->reloadInSeconds)) + "s");
}

// In SetShip, Check runs after this and decides last whether the button shows, since it also asks
// that this kind is found. Without a next kind Check leaves the interactable state alone, so the
// false set here stays.
void ShipShop::CheckExchange() {
    if (!exchangeButton) return;
    const bool hasNext = ship->nextShip != nullptr;
    Show(exchangeButton, hasNext);
    // With fewer cards than one exchange takes, the exchange screen could only refuse.
    exchangeButton->SetInteractable(hasNext && ship->nextShip->found() &&
                                    ship->shipCardsCount() >= ShipExchange::MIN_SIZE);
}

void ShipShop::Check() {
    if (!ship) return;
    const int cards = ship->shipCardsCount();
    if (priceProgress) priceProgress->SetValue(static_cast<float>(cards));
    SetText(price, TextFormat::Fill("{0:n0}/{1:n0}", cards, ship->price));
    const bool found = ship->found();
    // Holding exactly the price is enough: at a price of 50, 50 cards enable the button and 49 do
    // not.
    if (buyButton) buyButton->SetInteractable(cards >= ship->price && found);
    Show(buyButton, found);
    Show(priceProgress, found);
    Show(exchangeButton, found && ship->nextShip != nullptr);
    if (exchangeButton && ship->nextShip)
        exchangeButton->SetInteractable(ship->nextShip->found() && cards >= ShipExchange::MIN_SIZE);
    // The unlock text takes the place of the buy button and price bar, so a kind shows either how
    // to find it or how to buy it.
    Show(unlock, !found);
}

void ShipShop::CheckTutorial() {
    if (!tutorialArrow) return;
    // A greyed or hidden Buy button gets no arrow, so the button's state must be up to date before
    // this runs.
    const bool usable = buyButton && buyButton->interactable() && buyButton->gameObject().activeSelf();
    tutorialArrow->SetActive(isActiveAndEnabled() && Tutorial::Step() == Tutorial::STEP_5 && usable);
}

void ShipShop::Buy() {
    if (ship && ship->shipCardsCount() >= ship->price) {
        auto* fleet = Controller::ShipUserController::Instance();
        Ship::ShipUser* bought = fleet ? fleet->Create() : nullptr;
        // Cards are taken only once the fleet has handed over a ship, so a failed Create costs
        // nothing. With 120 cards at a price of 50, one purchase leaves 70.
        if (bought) {
            bought->SetShip(ship);
            bought->SetBuyed();
            ship->SetShipCardsCount(ship->shipCardsCount() - ship->price);
            auto* ports = Controller::PortController::Instance();
            // The dock must be free for this ship size; without one the ship stays undocked and
            // the event is not raised.
            if (Port::PortMap* free = ports ? ports->GETFree(ship->shipSize) : nullptr) {
                free->SetShip(bought, 0);
                if (shipInstantToPortEvent) shipInstantToPortEvent->Rais();
            }
            Tutorial::Done(Tutorial::STEP_5);
            // Saving comes after the cards, the dock and the tutorial step have changed, so the
            // save can hold all three together.
            Controller::Autosave::AfterPurchase();
            // A ship with no free dock goes to the inventory: the screen's counts show it now.
            if (auto* screen = gameObject().GetComponentInParent<DockScreen>()) screen->Create();
        }
    }
    // Runs even when nothing was bought, which brings the buttons back in line with the real
    // count.
    Check();
}

void ShipShop::Exchange() {
    auto* overlays = OverlayScreen::Instance();
    if (ship && overlays && overlays->shipExchange) overlays->shipExchange->Show(*ship);
}

}  // namespace Scripts::Screens::Overlay
