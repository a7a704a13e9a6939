#include "screens/MapBuilding.h"
#include "ui/ButtonHint.h"

#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/TutorialStep.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "ports/PortController.h"
#include "ports/StartMap.h"
#include "screens/BonusMoney.h"
#include "screens/BuildingUnlockedScreen.h"
#include "screens/MenuItem.h"
#include "screens/OverlayScreen.h"

namespace Scripts::Screens {
namespace {

using Type = Data::Building::Type;
using Step = Controller::TutorialStep;

constexpr int kDocksForBoosterAndShop = 3;
constexpr int kDocksForFight = 4;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

// False for each type when no building is set, so callers need no null check of their own.
bool MapBuilding::Is(Type type) const { return building && building->type == type; }

void MapBuilding::Awake() {
    if (btnBuy) {
        btnBuy->AddListener([this] { Buy(); });
        Ui::ButtonHint::Explain(*btnBuy, [this] {
            return building ? TextFormat::Fill("Need {0} credits", Utils::FormatNumber(building->price)) : std::string();
        });
    }
    if (btnOpen) btnOpen->AddListener([this] { Open(); });
    // A locked menu item is this building's, unbought: it says where it is opened.
    if (engine::Button* item = menuItem ? menuItem->gameObject().GetComponent<engine::Button>() : nullptr) {
        Ui::ButtonHint::Explain(*item, [this] {
            return building ? TextFormat::Fill("Buy the {0} on the map to open this", building->buildingName)
                            : std::string();
        });
    }
    FillBuyText();
    OnCreditsUpdate();
    Show(tutorialArrowBuy, false);
    Show(tutorialArrowOpen, false);
    CheckTutorial();
}

// CheckGui also updates the menu item, which looks up its button in its own Awake; before that,
// only its lock overlay can follow.
void MapBuilding::Start() { CheckGui(); }

void MapBuilding::FillBuyText() {
    if (!btnBuyText || !btnBuyText->text() || !building) return;
    btnBuyText->text()->SetText(TextFormat::Fill(btnBuyText->originalText(), Utils::FormatNumber(building->price)));
}

void MapBuilding::OnCreditsUpdate() {
    // Credits equal to the price are enough, the same limit that Buy applies.
    if (btnBuy && credits && building) btnBuy->SetInteractable(credits->value() >= building->price);
}

void MapBuilding::CheckGui() {
    if (!building) return;
    const bool bought = building->bought;
    if (btnOpen) btnOpen->SetInteractable(bought);
    Show(image, !bought);
    Show(imageFull, bought);
    // An unbought building shows either this button or the lock icon, depending on canBuy; a
    // bought one shows neither.
    Show(btnBuy, !bought && building->canBuy);
    if (menuItem) menuItem->Check(bought);
    Show(buildingNameWrapper, !bought && !Is(Type::Captains) && !Is(Type::Artifacts));
    Show(lockIcon, !bought && !building->canBuy);
}

void MapBuilding::Point(engine::GameObject* arrow, bool shown) {
    if (!arrow) return;
    const bool appears = shown && !arrow->activeSelf();
    arrow->SetActive(shown);
    // The building may lie off screen, or its arrow under the top bar, at the map's place: the
    // player would be told nothing. The map glides it into the middle of the view.
    if (!appears) return;
    if (auto* map = gameObject().GetComponentInParent<Map::StartMap>()) map->BringIntoView(gameObject(), *arrow);
}

void MapBuilding::CheckTutorial() {
    if (!building) return;
    const int step = Step::Step();
    if (Is(Type::Dock)) {
        if (step == Step::STEP_3) {
            building->canBuy = true;
            CheckGui();
        }
        Point(tutorialArrowBuy, step == Step::STEP_3 && !building->bought);
        // Step 5 is the Shipyard's shop: once that is closed (a relaunch closes it too), the
        // arrow points the way back in. The open shop covers the building.
        Point(tutorialArrowOpen, (step == Step::STEP_4 || step == Step::STEP_5) && building->bought);
    } else if (Is(Type::Fight)) {
        if (building->canBuy) Point(tutorialArrowBuy, step == Step::STEP_6 && !building->bought);
        // Steps 7 to 11 are played on the fight screens, which cover the harbour; back on it (a
        // relaunch shows it first), the arrow points the way to them.
        Point(tutorialArrowOpen, step >= Step::STEP_7 && step <= Step::STEP_11 && building->bought);
    }
}

void MapBuilding::OnDockPurchased() {
    if (!building) return;
    auto* ports = Controller::PortController::Instance();
    const int purchased = ports ? ports->PurchasedCount() : 0;
    // Equality: the unlock belongs to the moment that dock is bought; the saved canBuy keeps it.
    if (purchased == kDocksForBoosterAndShop && (Is(Type::Booster) || Is(Type::Shop))) building->canBuy = true;
    // Set before CheckTutorial, whose Fight branch requires canBuy; the arrow can then appear as
    // soon as the fourth dock is bought.
    if (purchased == kDocksForFight && Is(Type::Fight)) building->canBuy = true;
    CheckTutorial();
    CheckGui();
}

void MapBuilding::Buy() {
    if (!building || !credits || credits->value() < building->price) return;
    credits->update(-building->price);
    Objects::Ledger::Book(Objects::Ledger::Entry::Building, building->price);
    building->bought = true;
    CheckGui();
    // Each of the two steps waits for its own building. The Power Station and the Market can be
    // bought from the third dock on, before the Fort: counting them would take the Fort's arrow
    // away and point into a fight map that stays locked.
    if (Is(Type::Dock)) Step::Done(Step::STEP_3);
    if (Is(Type::Fight)) Step::Done(Step::STEP_6);
    if (soundEvent) soundEvent->Rais();
    Controller::Autosave::AfterPurchase();
    auto* overlays = Overlay::OverlayScreen::Instance();
    if (overlays && overlays->buildingUnlockedScreen)
        overlays->buildingUnlockedScreen->Show(*building, [this] { AfterUnlockedScreen(); }, NextAfterUnlocked());
    else
        AfterUnlockedScreen();
}

Overlay::BuildingUnlockedScreen::Next MapBuilding::NextAfterUnlocked() const {
    using Next = Overlay::BuildingUnlockedScreen::Next;
    if (Is(Type::Dock)) return Next::TapTheBuilding;
    if (Is(Type::Captains) || Is(Type::Artifacts)) return Next::Nothing;
    return Next::OpensOnClose;
}

void MapBuilding::AfterUnlockedScreen() {
    if (Is(Type::Booster)) {
        // The player has just paid for the boost screen; it opens without playing a video unasked.
        auto* overlays = Overlay::OverlayScreen::Instance();
        if (overlays && overlays->bonusMoney) overlays->bonusMoney->noVideoOnOpen = true;
    }
    // A dock waits for the player to press its open button, where the STEP_4 arrow points; calling
    // Open here would report that step as done.
    if (!Is(Type::Dock)) Open();
}

void MapBuilding::Open() {
    if (!building) return;
    switch (building->type) {
        case Type::Dock:
            Step::Done(Step::STEP_4);
            [[fallthrough]];
        case Type::Fight:
        case Type::Booster:
        case Type::Shop:
            if (menuItem) menuItem->Click();
            break;
        case Type::Captains:
        case Type::Artifacts:
            break;
    }
}

}  // namespace Scripts::Screens
