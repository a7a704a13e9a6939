#include "platform/balance/PlayerHands.h"

#include <algorithm>

#include "bonus/MoneyDrop.h"
#include "bonus/MoneyVideo.h"
#include "core/DoubleValue.h"
#include "data/Building.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "persistence/WelcomeBack.h"
#include "platform/balance/Simulation.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/store/SimulatedStore.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "screens/BonusMoney.h"
#include "screens/DockScreen.h"
#include "screens/LootboxOpen.h"
#include "screens/MapBuilding.h"
#include "screens/OverlayBase.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipFound.h"
#include "screens/ShipExchange.h"
#include "screens/ShipInfo.h"
#include "screens/ShipShop.h"
#include "screens/VideoMoney.h"
#include "screens/VideoMunition.h"
#include "services/MunitionVideo.h"

namespace platform {
namespace {

using Scripts::Controller::PortController;
using Scripts::Screens::Overlay::OverlayScreen;

// Enough presses to close every screen open at once; a screen that will not close (an ad playing)
// is left to a later try.
constexpr int kMostScreens = 8;

// The exchange takes cards ten at a time.
constexpr int kExchangeCards = 10;

}  // namespace

bool PlayerHands::Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// Clicks only a button that is active, interactable and within reach, and returns whether it did.
// Callers chain on that result: after a refused press they try another button or give up.
bool PlayerHands::Press(const engine::PointerRouter& router, engine::Button* button) {
    using Why = engine::PointerRouter::Reach::Why;
    if (!button || !button->interactable() || !button->gameObject().activeInHierarchy()) return false;
    const auto reach = router.ReachButton(button->gameObject());
    switch (reach.why) {
        case Why::Covered:
        case Why::NoInput:
            return false;
        case Why::Clipped:
            // Scrolled out of its view: the view must take the finger that scrolls.
            if (reach.by && !router.ReachObject(*reach.by).ok()) return false;
            break;
        default:
            break;
    }
    button->Click();
    return true;
}

bool PlayerHands::Press(engine::Button* button) const { return Press(simulation_.router(), button); }

engine::GameObject* PlayerHands::Find(const char* path) const { return simulation_.game().scene().Find(path); }

void PlayerHands::TapRestingShips() {
    auto* ports = PortController::Instance();
    if (!ports) return;
    for (auto* port : ports->ports)
        if (auto* map = port->shipMap(); map && !map->running())
            Press(map->gameObject().GetComponent<engine::Button>());
}

// Whether the dock is affordable is not checked here, so the strategy can also read a price it
// still has to save for.
Scripts::Port::PortMap* PlayerHands::DockForSale() const {
    auto* ports = PortController::Instance();
    if (!ports) return nullptr;
    for (auto* port : ports->ports)
        if (!port->purchased() && Shown(port->purchaseButton)) return port;
    return nullptr;
}

bool PlayerHands::BuyDock() {
    auto* port = DockForSale();
    return port && Press(port->purchaseButton);
}

std::vector<Scripts::Screens::MapBuilding*> PlayerHands::BuildingsForSale() const {
    // The buildings stand on the map for the whole launch; a walk of the scene tree for them
    // every second was a fifth of a run's time.
    if (buildingsLaunch_ != simulation_.launches()) {
        buildings_ = simulation_.game().scene().root().GetComponentsInChildren<Scripts::Screens::MapBuilding>(true);
        buildingsLaunch_ = simulation_.launches();
    }
    // The bought flag and the button are read on every call, so a building bought a moment ago
    // drops out although the kept list still holds it.
    std::vector<Scripts::Screens::MapBuilding*> forSale;
    for (auto* b : buildings_)
        if (b->building && !b->building->bought && Shown(b->btnBuy)) forSale.push_back(b);
    return forSale;
}

bool PlayerHands::BuyBuildings() {
    bool any = false;
    // Press stands left of the ||, so it runs for each building even after one was bought; the
    // other way round, the first success would skip the rest.
    for (auto* b : BuildingsForSale()) any = Press(b->btnBuy) || any;
    return any;
}

bool PlayerHands::ShipForSale(Scripts::Data::Ship::Size size) const {
    auto* kinds = Scripts::Controller::ShipController::Instance();
    if (!kinds) return false;
    for (auto* kind : kinds->All())
        if (kind->shipSize == size && kind->found() && kind->shipCardsCount() >= kind->price) return true;
    return false;
}

bool PlayerHands::BuyShipsForEmptyDocks() {
    auto* ports = PortController::Instance();
    auto* overlays = OverlayScreen::Instance();
    if (!ports || !overlays || !overlays->dockScreen) return false;
    bool any = false;
    for (auto* port : ports->ports) {
        // Asking ShipForSale first means that a dock no found kind has the cards for costs no
        // presses.
        if (!port->purchased() || port->HasShip() || !ShipForSale(port->shipSize)) continue;
        if (!Press(port->inventoryButton)) continue;
        auto entries = overlays->dockScreen->gameObject().GetComponentsInChildren<Scripts::Screens::Overlay::ShipShop>();
        // Goes from the last entry back to the first and stops at the first button that takes the
        // press: of three entries with the last one refused, the second is bought.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (Press((*it)->buyButton)) {
                any = true;
                break;
            }
        // Closed even when nothing was bought, as the open screen could cover the next port's
        // inventory button.
        CloseScreens();
    }
    return any;
}

Scripts::Data::Ship* PlayerHands::KindToExchange() const {
    auto* kinds = Scripts::Controller::ShipController::Instance();
    auto* ports = PortController::Instance();
    if (!kinds || !ports) return nullptr;
    // The exchange screen offers it only towards a found kind; the cards of a kind an empty
    // dock waits for are kept for its ship.
    for (auto* kind : kinds->All())
        if (kind->found() && kind->shipCardsCount() >= kExchangeCards && kind->nextShip && kind->nextShip->found() &&
            !ports->GETFree(kind->shipSize))
            return kind;
    return nullptr;
}

bool PlayerHands::ExchangeCards() {
    auto* overlays = OverlayScreen::Instance();
    Scripts::Data::Ship* kind = KindToExchange();
    engine::GameObject* item = Find("Menu/Dock");
    // Checked in full before the first press, so with no kind to exchange the screens stay as they
    // are.
    if (!kind || !overlays || !overlays->dockScreen || !overlays->shipExchange || !item) return false;
    auto* shop = overlays->dockScreen;
    bool done = false;
    // The taps go from the dock menu to the tab of the kind's size, the entry's exchange button
    // and the button that confirms. A refused tap anywhere leaves done false, and the screens are
    // closed all the same.
    if (Press(item->GetComponent<engine::Button>()) && Press(shop->Tab(kind->shipSize)))
        for (auto* entry : shop->gameObject().GetComponentsInChildren<Scripts::Screens::Overlay::ShipShop>())
            if (entry->ship == kind && Press(entry->exchangeButton)) {
                done = Press(overlays->shipExchange->btnExchange);
                break;
            }
    CloseScreens();
    return done;
}

std::vector<Scripts::Ship::ShipUser*> PlayerHands::DockedShips() const {
    std::vector<Scripts::Ship::ShipUser*> ships;
    if (auto* ports = PortController::Instance())
        for (auto* port : ports->ports)
            if (port->shipUser()) ships.push_back(port->shipUser());
    return ships;
}

LargeNumber PlayerHands::Credits() const {
    auto* credits = simulation_.game().assets().Find<Scripts::Objects::DoubleValue>("Credits");
    return credits ? credits->value() : LargeNumber::Zero();
}

// Leaves the ship info open, so buying several levels of one ship in a row opens it once and then
// presses only the upgrade button.
bool PlayerHands::Upgrade(Scripts::Ship::ShipUser& ship) {
    auto* overlays = OverlayScreen::Instance();
    auto* port = Scripts::Port::PortMap::Of(ship);
    if (!overlays || !overlays->shipInfo || !port) return false;
    auto* info = overlays->shipInfo;
    if (!Shown(info) || info->shipUser() != &ship) Press(port->shipButton);
    // The result of the tap on the port is not used; what counts is that the screen now holds this
    // ship, or the upgrade would go to another one.
    return info->shipUser() == &ship && Press(info->upgradeButton);
}

bool PlayerHands::WatchBoostVideo() {
    auto* overlays = OverlayScreen::Instance();
    if (!overlays || !overlays->bonusMoney) return false;
    auto* screen = overlays->bonusMoney;
    if (!Shown(screen)) {
        engine::GameObject* item = Find("Menu/Booster");
        if (!item || !Press(item->GetComponent<engine::Button>())) return false;
        // Opening a screen with no boost running plays the video by itself.
        if (VideoPlaying()) return true;
    }
    return Press(screen->playButton);
}

// The part found once a launch: it stays in the scene until the next.
template <class T>
T* PlayerHands::Cached(T*& found, int& launch) const {
    // A search that found nothing is remembered too, so null is returned without another search
    // until the launch count changes.
    if (launch != simulation_.launches()) {
        found = simulation_.game().scene().FindObjectOfType<T>();
        launch = simulation_.launches();
    }
    return found;
}

// Returns true while either screen is open, even if the press was refused, so that the strategy
// does not play on underneath and tries again on its next act.
bool PlayerHands::OpenLootbox() {
    auto* overlays = OverlayScreen::Instance();
    if (!overlays) return false;
    if (Shown(overlays->lootboxOpen)) {
        Press(overlays->lootboxOpen->btnContinue);
        return true;
    }
    if (!Shown(overlays->shipFound)) return false;
    CloseScreens();
    return true;
}

bool PlayerHands::CollectMoneyDrop() {
    auto* drop = Cached(moneyDrop_, moneyDropLaunch_);
    return drop && Press(drop->btn);
}

bool PlayerHands::WatchMoneyVideo() {
    auto* offer = Cached(moneyVideo_, moneyVideoLaunch_);
    return offer && Press(offer->tab);
}

bool PlayerHands::WatchMunitionVideo() {
    // On the harbour the offer is the bubble over the Fight building, on the campaign map its tab.
    auto* offer = Cached(munitionVideo_, munitionVideoLaunch_);
    return offer && (Press(offer->building) || Press(offer->tab));
}

bool PlayerHands::MunitionVideoRewardOpen() const {
    auto* overlays = OverlayScreen::Instance();
    return overlays && Shown(overlays->videoMunition);
}

bool PlayerHands::MoneyVideoRewardOpen() const {
    auto* overlays = OverlayScreen::Instance();
    return overlays && Shown(overlays->videoMoney);
}

bool PlayerHands::WelcomeBackOpen() const {
    auto* overlays = OverlayScreen::Instance();
    return overlays && Shown(overlays->welcomeBack);
}

// With video only the ad button is tried, without it only the closing tap. The greedy strategy
// relies on this and calls again with false when the ad button refuses.
bool PlayerHands::CollectWelcomeBack(bool video) {
    if (!WelcomeBackOpen()) return false;
    auto* screen = OverlayScreen::Instance()->welcomeBack;
    return (video && Press(screen->adButton)) || (!video && Press(screen->tapToClose));
}

bool PlayerHands::VideoPlaying() const {
    engine::GameObject* player = Find(SimulatedRewardedVideo::kPlayerName);
    if (player && player->activeInHierarchy()) {
        videoSeenFrame_ = simulation_.frames();
        return true;
    }
    if (simulation_.frames() - videoSeenFrame_ > kRewardWaitFrames) return false;
    return !MoneyVideoRewardOpen() && !MunitionVideoRewardOpen();
}

bool PlayerHands::ScreenShown() const {
    if (screensLaunch_ != simulation_.launches()) {
        screens_ = simulation_.game().scene().root().GetComponentsInChildren<Scripts::Screens::Overlay::OverlayBase>(true);
        screensLaunch_ = simulation_.launches();
    }
    return std::any_of(screens_.begin(), screens_.end(), [](auto* screen) { return Shown(screen); });
}

// A close button the back key could press: one of the scene's own (kept per launch, as the
// screens are), or one of the ad or the store dialog, which come and go.
bool PlayerHands::CancelShown() const {
    if (cancelsLaunch_ != simulation_.launches()) {
        cancels_.clear();
        for (auto* button : simulation_.game().scene().root().GetComponentsInChildren<engine::Button>(true))
            if (button->cancel) cancels_.push_back(button);
        cancelsLaunch_ = simulation_.launches();
    }
    if (std::any_of(cancels_.begin(), cancels_.end(), [](auto* button) { return Shown(button); })) return true;
    return VideoPlaying() || Find(SimulatedStore::kDialogName) != nullptr;
}

bool PlayerHands::CloseScreens() {
    // Nearly always nothing is open, and the back key would look through the whole scene for a
    // close button to find none: asked of the kept lists first.
    if (!ScreenShown() && !CancelShown()) return true;
    for (int i = 0; i < kMostScreens && simulation_.router().PressKey(engine::PointerRouter::Key::Back); ++i) {
    }
    return !ScreenShown();
}

}  // namespace platform
