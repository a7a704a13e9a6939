/*
 * Runs one dock on the map through its states: locked, on sale, bought and empty, bought with a
 * ship. Purchase takes the price and calls SetPurchased, while a loaded game calls SetPurchased or
 * SetNotPurchased directly. SetShip then creates the sailing object from the template and
 * RemoveShip takes it down again. Visibility of buttons, icon and arrow follows from purchased_,
 * shipUser_ and the credits, so methods that change those refresh the widgets themselves.
 * PortController's lastFree is kept in step here too, because it must point at a bought, empty
 * dock.
 */
#include "ports/PortMap.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/TutorialStep.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/ShipUser.h"
#include "ports/DockBought.h"
#include "ports/DockScreenView.h"
#include "core/TextFormat.h"
#include "ui/ButtonHint.h"
#include "ports/PortController.h"
#include "ports/ShipInfoView.h"
#include "ports/ShipMap.h"

namespace Scripts::Port {

namespace {

constexpr float kDropRise = 60;
constexpr float kDropRiseSeconds = 0.5f;
constexpr float kDropHoldSeconds = 1;
constexpr float kDropFadeSeconds = 0.25f;

// Replaces each "{0}" in the pattern. The search resumes behind the inserted value, so a value
// that itself contained "{0}" could not loop forever: "+{0}" with "25" gives "+25".
std::string FillPattern(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

template <class C>
void Show(C* component, bool visible) {
    if (component) component->gameObject().SetActive(visible);
}


}  // namespace

const char* PortMap::SizeText(Data::Ship::Size size) {
    switch (size) {
        case Data::Ship::Size::Small: return "Small Dock";
        case Data::Ship::Size::Medium: return "Medium Dock";
        case Data::Ship::Size::Large: return "Large Dock";
        case Data::Ship::Size::XLarge: return "Huge Dock";
    }
    return "";
}

// The cast gives null both for a ship without a dock and for one whose dock is some other kind of
// ShipDock.
PortMap* PortMap::Of(const Ship::ShipUser& ship) { return dynamic_cast<PortMap*>(ship.port); }

float PortMap::LoopTime() const { return shipMap_ ? shipMap_->lastUpdate() : 0.0f; }

// Reads the digits between the first '_' and the next one or the end of the name: "Port_7" and
// "Port_7_b" both give 7. Save and Load identify docks by this number, so renaming the object
// breaks the link to saved games.
int PortMap::Id() const {
    const std::string& name = gameObject().name();
    auto first = name.find('_');
    if (first == std::string::npos)
        throw std::invalid_argument("dock '" + name + "' has no number after '_' in its name");
    auto end = name.find('_', first + 1);
    std::string_view piece(name.data() + first + 1, (end == std::string::npos ? name.size() : end) - first - 1);
    int id = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // Rejects an empty piece, a number too large for int, and trailing characters: for "7a"
    // from_chars stops at the 'a', so ptr falls short of the end.
    if (piece.empty() || ec != std::errc{} || ptr != piece.data() + piece.size())
        throw std::invalid_argument("dock '" + name + "': '" + std::string(piece) + "' is not a decimal number");
    return id;
}

// The order matters: the credits check sets whether the purchase button is interactable, and the
// tutorial check at the end reads that state. OnCreditsUpdate can return before its own tutorial
// check when no credits are wired, hence the separate call.
void PortMap::Awake() {
    BindButtons();
    CheckColor();
    HideAtCreation();
    FillPurchaseText();
    OnCreditsUpdate();
    if (txtNr) txtNr->SetText(std::to_string(Id()));
    if (txtSize) txtSize->SetText(SizeText(shipSize));
    CheckTutorial();
}

void PortMap::BindButtons() {
    if (purchaseButton) {
        purchaseButton->AddListener([this] { Purchase(); });
        Ui::ButtonHint::Explain(*purchaseButton, [this] {
            return TextFormat::Fill("Need {0} credits for this dock", Utils::FormatNumber(LargeNumber(price)));
        });
    }
    if (shipButton) {
        shipButton->AddListener([this] { ShowShip(); });
        shipButtonText = shipButton->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    if (inventoryButton) inventoryButton->AddListener([this] { ShowInventory(); });
}

void PortMap::HideAtCreation() {
    Show(progressIndicator(), false);
    Show(purchaseButton, false);
    Show(shipButton, false);
    Show(inventoryButton, false);
    if (moneyDrop) {
        // Kept before the first drop overwrites the text; after that the label holds a number and
        // no "{0}" to fill.
        moneyDropPattern_ = moneyDrop->text;
        moneyDrop->gameObject().SetActive(false);
        moneyDropRect = &moneyDrop->gameObject().rect;
    }
    Show(txtTime, false);
}

void PortMap::FillPurchaseText() {
    if (!purchaseButton) return;
    auto* label = purchaseButton->gameObject().GetComponentInChildren<engine::Text>(true);
    // The label is its own pattern, so this works once: after the first fill no "{0}" is left, and
    // a later change of price would not show.
    if (label) label->SetText(FillPattern(label->text, Utils::FormatNumber(price)));
}

engine::GameObject* PortMap::progressIndicator() const {
    return fullTime ? fullTime->gameObject().parent() : nullptr;
}

void PortMap::ActivateForBuy() { Show(purchaseButton, true); }

// `loading` only silences the purchase sound; purchasedEvent is raised in both cases, since the
// next dock must go on sale after a load too.
void PortMap::SetPurchased(bool loading) {
    // Set before the event: OnPortPurchased searches for the last bought dock and must already
    // find this one.
    purchased_ = true;
    Show(purchaseButton, false);
    Show(inventoryButton, true);
    if (purchasedEvent) purchasedEvent->Rais();
    if (!loading && purchasedSoundEvent) purchasedSoundEvent->Rais();
    CheckColor();
    CheckTutorial();
}

void PortMap::SetNotPurchased() {
    // Has to come before the buttons are hidden, because RemoveShip shows the inventory button
    // again.
    if (HasShip()) RemoveShip();
    // GETFree returns lastFree without asking whether it is bought, so a pointer left here would
    // offer a locked dock.
    if (auto* controller = Controller::PortController::Instance(); controller && controller->lastFree == this)
        controller->lastFree = nullptr;
    purchased_ = false;
    Show(purchaseButton, false);
    Show(inventoryButton, false);
    CheckColor();
    CheckTutorial();
}

void PortMap::CheckColor() {
    if (dock) dock->color.a = purchased_ ? 1.0f : 0.5f;
}

// Puts a ship in the dock. Both argument and template are checked before anything changes, so
// these two exceptions leave the dock as it was.
void PortMap::SetShip(Ship::ShipUser* userShip, float lastMapUpdate) {
    if (!userShip) throw std::invalid_argument("dock " + gameObject().name() + ": SetShip without a ship");
    if (!shipMapTemplate || !shipPoint)
        throw std::logic_error("dock " + gameObject().name() + " has no sailing-ship template or ship point");
    // Must be set before the template is instantiated: ShipMap::Awake reads the dock's shipUser
    // and throws when there is none.
    shipUser_ = userShip;
    userShip->port = this;
    userShip->portTime = Utils::timestamp();
    engine::GameObject& instance = shipMapTemplate->Instantiate(*shipPoint);
    instance.rect.anchoredPosition = {0, 0};
    shipMap_ = instance.GetComponent<Ship::ShipMap>();
    if (!shipMap_) throw std::logic_error("template '" + shipMapTemplate->name() + "' carries no ShipMap");
    // Has to happen before ShipMap::Start, which may begin the loop at this time.
    shipMap_->SetLastUpdate(lastMapUpdate);
    Show(shipButton, true);
    if (shipDockSwitch) shipDockSwitch->Rais();
    CheckButton();
    OnCreditsUpdate();
    Show(inventoryButton, false);
    auto* controller = Controller::PortController::Instance();
    if (controller && controller->lastFree == this) controller->lastFree = nullptr;
    Show(progressIndicator(), true);
}

void PortMap::RemoveShip() {
    // shipMap_ is what HasShip tests, so calling this on an empty dock does nothing.
    if (!shipMap_) return;
    Show(shipButton, false);
    shipUser_->port = nullptr;
    shipUser_->portTime = Utils::timestamp();
    // The unfinished loop is not paid: the sequence dies without completing.
    shipMap_->Stop();
    gameObject().scene().Destroy(shipMap_->gameObject());
    shipMap_ = nullptr;
    shipUser_ = nullptr;
    // Raised once both pointers are cleared, so a listener that asks HasShip gets the new state.
    if (shipDockSwitch) shipDockSwitch->Rais();
    Show(inventoryButton, true);
    Show(progressIndicator(), false);
    // The next ship starts with an empty bar, not the one this ship left behind.
    if (fullTime) fullTime->SetFillAmount(0);
    // Hidden here because OnCreditsUpdate touches the icon only while a ship is docked.
    Show(shipUpgradeIcon, false);
}

void PortMap::CheckButton() {
    if (!shipUser_ || !shipButtonText) return;
    shipButtonText->SetText("Ship\nLv: " + std::to_string(shipUser_->level()));
}

// Serves two states. With a ship it decides the upgrade icon: enough credits and a level below
// maxLevel. Without one it decides whether the dock can be bought; credits equal to the price are
// enough.
void PortMap::OnCreditsUpdate() {
    if (!credits) return;
    if (shipUser_) {
        const Data::Ship* ship = shipUser_->getShip();
        bool canUpgrade = credits->value() >= shipUser_->UpgradePrice() && ship && shipUser_->level() < ship->maxLevel;
        Show(shipUpgradeIcon, canUpgrade);
        return;
    }
    if (purchaseButton) purchaseButton->SetInteractable(credits->value() >= LargeNumber(price));
    CheckTutorial();
}

void PortMap::CheckTutorial() {
    if (!tutorialArrow) return;
    bool interactable = purchaseButton && purchaseButton->interactable();
    // Depends on the button's interactable state, so it must run after that has been updated.
    tutorialArrow->SetActive(Controller::TutorialStep::Step() == Controller::TutorialStep::STEP_2 && interactable && !purchased_);
}

// Does not compare credits with the price itself; OnCreditsUpdate does that and sets the button's
// state accordingly. The autosave call stays last so that payment, dock, chest and tutorial step
// are all settled by then.
void PortMap::Purchase() {
    if (credits) credits->update(-price);
    Objects::Ledger::Book(Objects::Ledger::Entry::Dock, LargeNumber(price));
    SetPurchased(false);
    // The dock's lootbox is paid with the dock, in the same save; its screen only shows it.
    Data::LootboxPayout chest;
    if (lootBox) chest = Data::LootboxPayout::Pay({lootBox});
    // The tutorial moves on first: the announcement names what to do next, the step after this one.
    Controller::TutorialStep::Done(Controller::TutorialStep::STEP_2);
    if (DockBought* screen = DockBought::Find()) screen->Show(*this, std::move(chest));
    Controller::Autosave::AfterPurchase();
}

void PortMap::ShowShip() {
    if (Port::ShipInfoView* screen = Port::ShipInfoView::Find(); screen && shipUser_) screen->ShowAtDock(*this);
}

void PortMap::ShowInventory() {
    auto* controller = Controller::PortController::Instance();
    if (!controller) return;
    // A ship bought or placed next lands in this dock.
    controller->lastFree = this;
    // Opens after lastFree is set, so GETFree prefers this dock for a ship of its size over an
    // earlier empty one in the list.
    if (controller->dockScreen) controller->dockScreen->ShowForDock(shipSize);
}

// Floats the earned amount over the dock: 0.5 s rising by 60, 1 s standing, 0.25 s fading, 1.75 s
// in all.
void PortMap::DropMoney(const LargeNumber& shipUserCapacity) {
    if (!moneyDrop) return;
    engine::GameObject& label = moneyDrop->gameObject();
    moneyDrop->SetText(FillPattern(moneyDropPattern_, Utils::FormatNumber(shipUserCapacity)));
    label.SetActive(true);
    // The previous drop ended with alpha 0 and the label raised, so both are reset before the new
    // animation.
    moneyDrop->color.a = 1;
    engine::Text* text = moneyDrop;
    engine::RectTransform* rect = &label.rect;
    rect->anchoredPosition.y = 0;
    auto rise = engine::Tweens::To([rect] { return rect->anchoredPosition.y; },
                                   [rect](float y) { rect->anchoredPosition.y = y; }, kDropRise, kDropRiseSeconds);
    auto fade = engine::Tweens::To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0,
                                   kDropFadeSeconds);
    fade->From(1, false);
    auto sequence = engine::Sequence::Create();
    sequence->Append(rise).AppendInterval(kDropHoldSeconds).Append(fade);
    // The tweens hold plain pointers into the label, so the sequence is bound to the label's
    // lifetime.
    sequence->SetTarget(label.lifetime());
    // Each drop runs its own animation; the first to finish hides the label.
    sequence->OnComplete([&label] { label.SetActive(false); });
}

}  // namespace Scripts::Port
