#include "scene/Wiring.h"

#include <algorithm>

#include "bonus/MoneyBoost.h"
#include "bonus/MoneyVideo.h"
#include "bonus/MunitionController.h"
#include "bonus/VideoBar.h"
#include "bonus/VideoController.h"
#include "core/GameController.h"
#include "core/DoubleValue.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/ValueUpdate.h"
#include "data/Ship.h"
#include "fight/Enemy.h"
#include "fight/FightMap.h"
#include "fight/MapPoint.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "ports/ZoomWatcher.h"
#include "screens/DockScreen.h"
#include "screens/ShipInventory.h"
#include "screens/ShipShop.h"
#include "persistence/SaveController.h"
#include "persistence/WelcomeBack.h"
#include "persistence/WelcomeBackController.h"
#include "screens/BonusMoney.h"
#include "screens/MapBuilding.h"
#include "services/ShopItem.h"
#include "core/BoolValue.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipFound.h"
#include "services/MunitionVideo.h"
#include "services/SoundController.h"
#include "screens/ShipInfo.h"
#include "services/TrackingController.h"

// Who answers which event. Each row: event -> the operation that answers it, on every
// component of that type in the scene (and in every template instance created later).
namespace scene {

const std::vector<WireRow>& WiringTable() {
    static const std::vector<WireRow> table = {
        // --- core ---

        // --- fleet ---
        BRONTAVO_WIRE_OWN(Scripts::Ui::ValueUpdate, "value update",
                          [](Scripts::Ui::ValueUpdate& c) { return c.value ? c.value->updateEvent : nullptr; },
                          UpdateText),
        // The boost changes what the label shows (rate and colour), not what the fleet earns.
        BRONTAVO_WIRE(Scripts::Ui::CreditsPerSecondUpdate, "boostChanged", bonusCheck),
        // Every ship kind raises the shared purchase and upgrade events; a dock raises
        // "shipDockSwitch" when a ship comes or goes. Each changes what the fleet earns.
        BRONTAVO_WIRE(Scripts::Ui::CreditsPerSecondUpdate, "shipBought", UpdateMoney),
        BRONTAVO_WIRE(Scripts::Ui::CreditsPerSecondUpdate, "shipUpgraded", UpdateMoney),
        BRONTAVO_WIRE(Scripts::Ui::CreditsPerSecondUpdate, "shipDockSwitch", UpdateMoney),
        // A sold ship was in the inventory and earned nothing; the rate is taken again all the
        // same, so the figure never rests on a ship the fleet has let go of.
        BRONTAVO_WIRE(Scripts::Ui::CreditsPerSecondUpdate, "shipSold", UpdateMoney),

        // --- ports ---
        BRONTAVO_WIRE(Scripts::Port::PortMap, "CreditsUpdate", OnCreditsUpdate),
        BRONTAVO_WIRE(Scripts::Port::PortMap, "tutorialIncrease", CheckTutorial),
        // The wallet pays before the level rises, so after an upgrade the dock asks again: its
        // level label and whether the next, dearer upgrade is still affordable.
        BRONTAVO_WIRE(Scripts::Port::PortMap, "shipUpgraded", CheckButton),
        BRONTAVO_WIRE(Scripts::Port::PortMap, "shipUpgraded", OnCreditsUpdate),
        BRONTAVO_WIRE(Scripts::Ship::ShipMap, "tutorialIncrease", CheckTutorial),
        // Every dock raises the shared "portPurchased"; the next dock in the row goes on sale.
        BRONTAVO_WIRE(Scripts::Controller::PortController, "portPurchased", OnPortPurchased),
        BRONTAVO_WIRE_OWN(Scripts::Ui::Zoom::ZoomWatcher, "zoomUpdate",
                          [](Scripts::Ui::Zoom::ZoomWatcher& c) { return c.zoomUpdate; }, OnZoomUpdate),
        // A sailing ship learns its kind only when it is docked, after this wiring ran, so it
        // listens to every kind's upgrade event and answers only its own kind's.
        {"each ship kind's upgradeEvent -> Scripts::Ship::ShipMap::OnUpgrade",
         [](engine::GameObject& tree, engine::AssetRegistry& assets) {
             std::vector<Scripts::Objects::GameEvent*> events;
             for (auto* kind : assets.All<Scripts::Data::Ship>())
                 if (kind->upgradeEvent && std::find(events.begin(), events.end(), kind->upgradeEvent) == events.end())
                     events.push_back(kind->upgradeEvent);
             for (auto* c : tree.GetComponentsInChildren<Scripts::Ship::ShipMap>(true))
                 for (auto* e : events)
                     detail::Listen(*c, e, [c, e] {
                         if (c->ship() && c->ship()->upgradeEvent == e) c->OnUpgrade();
                     });
         }},

        // --- bonus ---
        BRONTAVO_WIRE(Scripts::Controller::MunitionController, "gameTick", OnGameTick),
        BRONTAVO_WIRE_OWN(Scripts::Controller::MunitionController, "munition update",
                          [](Scripts::Controller::MunitionController& c) {
                              return c.munition ? c.munition->updateEvent : nullptr;
                          },
                          OnMunitionUpdate),
        BRONTAVO_WIRE(Scripts::Bonus::MoneyBoost, "gameTick", SetGui),
        BRONTAVO_WIRE(Scripts::Bonus::MoneyVideo, "gameTick", OnGameTick),
        // The third dock opens the money video at once; loads raise this once per bought dock.
        BRONTAVO_WIRE(Scripts::Bonus::MoneyVideo, "portPurchased", OnPortPurchased),
        BRONTAVO_WIRE(Scripts::Bonus::MoneyVideo, "rewardedAdDone", OnVideoDone),
        BRONTAVO_WIRE(Scripts::Bonus::MoneyVideo, "rewardedAdClosed", OnVideoClosed),
        // Every video watched to the end counts, whatever it was watched for.
        BRONTAVO_WIRE(Scripts::Controller::VideoController, "rewardedAdDone", OnVideoDone),
        BRONTAVO_WIRE(Scripts::Controller::VideoController, "premiumCollected", OnPremiumCollected),
        BRONTAVO_WIRE(Scripts::Ui::VideoBar, "adCounted", SetGui),
        BRONTAVO_WIRE(Scripts::Bonus::MunitionVideo, "gameTick", OnGameTick),
        // Only the video this offer started pays munition; it stays "ours" until it is closed.
        BRONTAVO_WIRE(Scripts::Bonus::MunitionVideo, "rewardedAdDone", OnVideoDone),
        BRONTAVO_WIRE(Scripts::Bonus::MunitionVideo, "rewardedAdClosed", OnVideoClosed),

        // --- fight ---
        // Every reported win refreshes the campaign map, also one that did not move it on.
        BRONTAVO_WIRE(Scripts::Fight::FightMap, "fightUpdate", SetPoints),
        BRONTAVO_WIRE(Scripts::Fight::MapPoint, "tutorialIncrease", CheckTutorial),
        BRONTAVO_WIRE(Scripts::Fight::Enemy, "tutorialIncrease", CheckTutorial),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::FightPreview, "tutorialIncrease", CheckTutorial),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::FightStart, "tutorialIncrease", CheckTutorial),
        // An open preview offers the start as soon as the refill brings munition to the price.
        BRONTAVO_WIRE_OWN(Scripts::Screens::Overlay::FightPreview, "munition update",
                          [](Scripts::Screens::Overlay::FightPreview& c) {
                              return c.munition ? c.munition->updateEvent : nullptr;
                          },
                          OnMunitionUpdate),

        // --- persistence ---
        // A video pauses and resumes the game: no reload for it, but its seconds are paid.
        BRONTAVO_WIRE(Scripts::Controller::SaveController, "rewardedAdStart", OnVideoStart),
        BRONTAVO_WIRE(Scripts::Controller::WelcomeBackController, "rewardedAdStart", onVideoStart),
        BRONTAVO_WIRE(Scripts::Controller::SaveController, "rewardedAdDone", OnVideoDone),
        // A video closed early pays nothing and raises no done event; it has ended all the same,
        // so resumes must reload again.
        BRONTAVO_WIRE(Scripts::Controller::SaveController, "rewardedAdClosed", OnVideoDone),
        BRONTAVO_WIRE(Scripts::Controller::WelcomeBackController, "rewardedAdDone", onVideoDone),
        // The listener sits on the screen's object, so only an open welcome-back screen doubles.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdDone", OnVideoPlayed),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdLoaded", CheckAdButton),
        // A shown ad is used up: the next one is loading, so the button waits for it.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdStart", CheckAdButton),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdClosed", CheckAdButton),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdDone", CheckAdButton),

        // --- screens ---
        BRONTAVO_WIRE(Scripts::Screens::MapBuilding, "CreditsUpdate", OnCreditsUpdate),
        BRONTAVO_WIRE(Scripts::Screens::MapBuilding, "tutorialIncrease", CheckTutorial),
        // Every dock's purchasedEvent, also raised while a load marks the bought docks: the
        // count passes 3 and 4 on the way, so a save from before the buildings unlocks them too.
        BRONTAVO_WIRE(Scripts::Screens::MapBuilding, "portPurchased", OnDockPurchased),
        // These listeners sit on the boost screen's object, so they answer only while it is open.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::BonusMoney, "rewardedAdLoaded", CheckButton),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::BonusMoney, "rewardedAdDone", OnVideoDone),
        // A shown ad is used up: the play button waits for the next one.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::BonusMoney, "rewardedAdStart", CheckButton),
        // The time left counts down on the open screen as it does in the menu.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::BonusMoney, "gameTick", CheckText),
        // The upgrade button follows the wallet; the screen's own upgrades pay through it too.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::ShipInfo, "CreditsUpdate", OnCreditsUpdate),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::ShipShop, "tutorialIncrease", CheckTutorial),
        // An exchange moves cards between two kinds: the shop's entries show the new counts.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::ShipShop, "exchangeEvent", Check),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::ShipInventory, "shipUpgraded", onShipUpgrade),
        // An open dock screen lists what the fleet holds now: a ship sold, or one that came into
        // or left a dock, changes its lists. A hidden screen does not listen.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::DockScreen, "shipSold", Create),
        // The info screen still shows the ship just sold: it goes with it.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::ShipInfo, "shipSold", Close),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::DockScreen, "shipDockSwitch", Create),
        // A ship bought straight into a dock sails at once: the screen steps aside to show it.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::DockScreen, "shipInstantToPort", Hide),
        // A ship kind found for the first time is announced. The kinds sit below every screen,
        // so they reach the ship-found screen through this hook.
        {"a ship kind found (Ship::CheckFound) -> ShipFound::Show",
         [](engine::GameObject&, engine::AssetRegistry&) {
             Scripts::Data::Ship::onFound = [](Scripts::Data::Ship& ship) {
                 auto* overlays = Scripts::Screens::Overlay::OverlayScreen::Instance();
                 if (overlays && overlays->shipFound) overlays->shipFound->Show(ship);
             };
         }},

        // --- services ---
        // The store's prices arrive after the shop was built; premium offers show them then.
        BRONTAVO_WIRE(Scripts::Shop::ShopItem, "paymentProductsFetched", OnPremiumProductsFetched),
        // The overlay screens' opening and closing animations ask for their window sounds.
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "windowOpen", PlayWindowOpen),
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "windowClose", PlayWindowClose),
        // Sound: the music follows the view, the mixer groups follow their settings (also when
        // the save restores them), the fight and the money drops have their effects.
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "fadeEvent", Fade),
        BRONTAVO_WIRE_OWN(Scripts::Controller::SoundController, "music update",
                          [](Scripts::Controller::SoundController& c) {
                              return c.music ? c.music->updateEvent : nullptr;
                          },
                          switchMusic),
        BRONTAVO_WIRE_OWN(Scripts::Controller::SoundController, "sound effects update",
                          [](Scripts::Controller::SoundController& c) {
                              return c.soundEffects ? c.soundEffects->updateEvent : nullptr;
                          },
                          switchEffects),
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "shootEvent", PlayFight),
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "deadEvent", PlayFightExplosion),
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "playSound", PlayMoney),
        // A dock or a building bought rings the till, as a money drop does.
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "portPurchasedSound", PlayMoney),
        BRONTAVO_WIRE(Scripts::Controller::SoundController, "buildingPurchasedSound", PlayMoney),
        // Every button taps; a button that opens or closes a window has the tap replaced by the
        // window's sound. Added before the button's own actions (they bind when they wake), so
        // the tap starts first.
        {"every button's click -> the tap sound",
         [](engine::GameObject& tree, engine::AssetRegistry&) {
             for (auto* button : tree.GetComponentsInChildren<engine::Button>(true))
                 button->AddListener([] {
                     auto* sound = Scripts::Controller::SoundController::Instance();
                     if (sound && sound->tap) sound->tap->Play();
                 });
         }},

        // Tracking. A dock's purchase event is raised again for every bought dock at each load,
        // so the dock count is reported on the purchase sound's event, raised only when the
        // player buys one.
        BRONTAVO_WIRE(Scripts::Controller::TrackingController, "tutorialIncrease", OnTutorial),
        BRONTAVO_WIRE(Scripts::Controller::TrackingController, "portPurchasedSound", OnPortPurchased),
        // The fight engine raises the win after the campaign has moved on (see OnFightDone).
        BRONTAVO_WIRE(Scripts::Controller::TrackingController, "winEvent", OnFightDone),
    };
    return table;
}

void ApplyWiring(engine::GameObject& tree, engine::AssetRegistry& assets) {
    for (const auto& row : WiringTable()) row.apply(tree, assets);
}

}  // namespace scene
