/*
 * Trades cards of one ship for cards of the next in its chain, at MIN_SIZE to one. Show picks the
 * pair, SetMax works out the largest trade, SetChange moves the amount within it and SetGui
 * redraws from those fields. Whatever changes the cards must call SetMax before SetGui, or the
 * amount could exceed the cards held.
 */
#include "screens/ShipExchange.h"

#include <algorithm>

#include "core/Autosave.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ButtonHint.h"
#include "ui/Progress.h"

namespace Scripts::Screens::Overlay {
namespace {
std::string Number(std::int64_t value) {
    return Utils::FormatNumber(static_cast<double>(value));
}
}  // namespace

void ShipExchange::Awake() {
    OverlayBase::Awake();
    if (btnExchange) {
        btnExchange->AddListener([this] { Exchange(); });
        Ui::ButtonHint::Explain(*btnExchange, [] { return TextFormat::Fill("Need {0} cards to exchange", MIN_SIZE); });
    }
    if (btnDecrease) btnDecrease->AddListener([this] { SetChange(-1); });
    if (btnIncrease) btnIncrease->AddListener([this] { SetChange(+1); });
}

void ShipExchange::Show(Data::Ship& exchangeShip) {
    if (!exchangeShip.nextShip) return;
    ship = &exchangeShip;
    nextShip = exchangeShip.nextShip;
    if (shipImage) shipImage->sprite = ship->spriteShop;
    if (shipNextImage) shipNextImage->sprite = nextShip->spriteShop;
    Open();
    SetMax();
    SetGui();
}

void ShipExchange::SetMax() {
    // Whole exchanges only: 37 cards give 3 and leave 7 over, while 9 cards give 0.
    maxChange = changeSize = ship ? ship->shipCardsCount() / MIN_SIZE : 0;
}

void ShipExchange::SetChange(std::int32_t inc) {
    // The upper limit is applied last, so with maxChange 0 the result is 0 and not the usual
    // minimum of 1.
    changeSize = std::min(maxChange, std::max(1, changeSize + inc));
    SetGui();
}

void ShipExchange::SetGui() {
    if (!ship || !nextShip) return;
    if (txtCurrent) txtCurrent->SetText(Number(ship->shipCardsCount()));
    if (nextProgress && nextProgress->outerProgress) {
        nextProgress->outerProgress->SetMaxValue(static_cast<float>(nextShip->price));
        nextProgress->outerProgress->SetValue(static_cast<float>(nextShip->shipCardsCount()));
    }
    if (nextProgress && nextProgress->txt)
        nextProgress->txt->SetText(TextFormat::Fill("{0}/{1}", Number(nextShip->shipCardsCount()), Number(nextShip->price)));
    if (btnExchange) btnExchange->SetInteractable(ship->shipCardsCount() >= MIN_SIZE);
    // What the button would do now: with fewer cards than one exchange takes, nothing.
    const std::int64_t change = changeSize;
    if (txtChange) txtChange->SetText(TextFormat::Fill("-{0}", Number(change * MIN_SIZE)));
    if (txtGet) txtGet->SetText(TextFormat::Fill("+{0}", Number(change)));
    // With a maximum of 1 there is nothing to step between, so both buttons are off.
    if (btnDecrease) btnDecrease->SetInteractable(maxChange >= 2 && changeSize > 1);
    if (btnIncrease) btnIncrease->SetInteractable(maxChange >= 2 && changeSize < maxChange);
}

void ShipExchange::Exchange() {
    if (!ship || !nextShip || changeSize <= 0) return;
    // Widened to 64 bits before the multiplication, which could overflow 32 bits. With 37 cards
    // and an amount of 3 this takes 30; SetMax then finds 7 left and sets the amount to 0.
    ship->AddCards(-static_cast<std::int64_t>(changeSize) * MIN_SIZE);
    nextShip->AddCards(changeSize);
    if (exchangeEvent) exchangeEvent->Rais();
    SetMax();
    SetGui();
    Controller::Autosave::AfterPurchase();
}

}  // namespace Scripts::Screens::Overlay
