/*
 * Drives the panel for one owned ship, docked or in the inventory, from which the player upgrades,
 * docks, sells or steps to a neighbour. Show stores the ship in shipUser_, opens the screen and
 * calls Check, which refills level, buttons, stats and sail time; upgrades and reloads call Check
 * again. ShowAtDock first scrolls the map to the dock, and OnDisable puts the map back. shipUser_
 * can lose its ship while the screen is open, so each action asks get() again and stops on null.
 */
#include "screens/ShipInfo.h"

#include <charconv>
#include <cmath>

#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/StartMap.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipSell.h"
#include "screens/ShipToInventory.h"
#include "ui/ButtonHint.h"
#include "ui/LongClick.h"

namespace Scripts::Screens::Overlay {
namespace {

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// For components, which are shown through their object. A GameObject pointer takes the overload
// above, since a plain function wins over an equally good template.
template <class C>
void SetVisible(C* component, bool visible) {
    if (component) component->gameObject().SetActive(visible);
}

template <class... Args>
void Fill(Ui::OriginalText* label, const Args&... args);

// The authored pattern without its gain part (" (+{1})", " (+{1}/s)") at the top level.
template <class... Args>
void FillGain(Ui::OriginalText* label, bool top, const Args&... args) {
    if (!label || !label->text()) return;
    std::string pattern = label->originalText();
    // At the top level "{0} (+{1}/s)" becomes "{0}": the cut runs from the space before the
    // bracket to the closing one, or to the end of the text if none follows.
    if (const auto at = pattern.find(" (+{1}"); top && at != std::string::npos) {
        const auto end = pattern.find(')', at);
        pattern.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    label->text()->SetText(TextFormat::Fill(pattern, args...));
}

template <class... Args>
void Fill(Ui::OriginalText* label, const Args&... args) {
    if (!label || !label->text()) return;
    label->text()->SetText(TextFormat::Fill(label->originalText(), args...));
}

std::string Amount(const LargeNumber& value) {
    return Utils::FormatNumber(value);
}

// The shortest text that reads back as the same float: 1.2f shows "1.2", not the digits of its
// widened double.
std::string FloatText(float value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

void Bind(engine::Button* button, std::function<void()> action) {
    if (button) button->AddListener(std::move(action));
}

}  // namespace

void ShipInfo::Awake() {
    OverlayBase::Awake();  // the close button
    BindButtons();
}

void ShipInfo::BindButtons() {
    Bind(upgradeButton, [this] { Upgrade(); });
    // This button and addInventoryButton share SwitchDock, which picks the direction from whether
    // the ship has a port.
    Bind(addDockButton, [this] { SwitchDock(); });
    // Greyed alone, these two leave a player wondering what is missing.
    if (upgradeButton)
        Ui::ButtonHint::Explain(*upgradeButton, [this] {
            // Looked up when the hint is asked for, as the screen may show another ship by then,
            // or none.
            const Ship::ShipUser* ship = shipUser_.get();
            if (!ship) return std::string();
            if (!ship->CanUpgrade())
                return TextFormat::Fill("Level {0:n0} is the top level", ship->getShip()->maxLevel);
            return TextFormat::Fill("Need {0} credits", Amount(ship->UpgradePrice()));
        });
    if (addDockButton)
        Ui::ButtonHint::Explain(*addDockButton, [] { return std::string("No free dock of this size"); });
    // The arrows step through the docked ships, or the inventory's ships of one size.
    for (engine::Button* arrow : {btnLeft, btnRight})
        if (arrow)
            Ui::ButtonHint::Explain(*arrow, [this] {
                const Ship::ShipUser* ship = shipUser_.get();
                if (!ship) return std::string();
                return std::string(ship->port ? "No other ship is docked" : "No other ship of this size waits");
            });
    Bind(addInventoryButton, [this] { SwitchDock(); });
    Bind(sellButton, [this] { Sell(); });
    Bind(sailTabButton, [this] { ShowTab(shipInfoTab); });
    Bind(fightTabButton, [this] { ShowTab(fightInfoTab); });
    Bind(btnLeft, [this] { SwitchLeft(); });
    Bind(btnRight, [this] { SwitchRight(); });
}

void ShipInfo::Show(Ship::ShipUser& userShip) {
    shipUser_ = Ship::ShipRef(&userShip);
    const Data::Ship& kind = *userShip.getShip();
    if (shipName) shipName->SetText(kind.shipName);
    if (shipImage) shipImage->sprite = kind.spriteShop;
    if (shipImageSpeed) shipImageSpeed->sprite = kind.spriteShop;
    // Must come before Check: UpdateSailTime does nothing while the screen is inactive. When the
    // arrows step to another ship the screen is already visible, so Open plays no second pop and
    // the content is just refilled.
    Open();
    CheckTabs();
    CheckSwitchButtons();
    Check();
}

std::vector<Port::PortMap*> ShipInfo::switchPorts() const {
    std::vector<Port::PortMap*> result;
    if (auto* controller = Controller::PortController::Instance())
        for (Port::PortMap* port : controller->GetPurchased())
            if (port->HasShip()) result.push_back(port);
    return result;
}

std::vector<Ship::ShipUser*> ShipInfo::switchInventory() const {
    auto* fleet = Controller::ShipUserController::Instance();
    const Ship::ShipUser* ship = shipUser_.get();
    if (!fleet || !ship) return {};
    return fleet->BySize(ship->getShip()->shipSize);
}

void ShipInfo::CheckSwitchButtons() {
    const Ship::ShipUser* ship = shipUser_.get();
    if (!ship) return;
    // The ship on show counts as one of these, so the arrows need at least two.
    const std::size_t n = ship->port ? switchPorts().size() : switchInventory().size();
    if (btnLeft) btnLeft->SetInteractable(n > 1);
    if (btnRight) btnRight->SetInteractable(n > 1);
}

void ShipInfo::Check() {
    Ship::ShipUser* ship = shipUser_.get();
    if (!ship) return;
    CheckLevel(*ship);
    OnCreditsUpdate();
    CheckPlacement(*ship);
    FillStats(*ship);
    SetVisible(sellButton, ship->port == nullptr);
    FillUpgradePrice(*ship);
    UpdateSailTime(*ship);
}

void ShipInfo::CheckLevel(const Ship::ShipUser& ship) {
    const int level = ship.level();
    if (level == ship.getShip()->maxLevel) {
        if (shipLevelSlider) {
            shipLevelSlider->SetMaxValue(1);
            shipLevelSlider->SetValue(1);
        }
        SetVisible(shipBoostInfo, false);
        if (shipLevel) shipLevel->SetText(TextFormat::Fill("Level: {0:n0}", level));
        return;
    }
    SetVisible(shipBoostInfo, true);
    // The slider covers just the present range: at level 30 between 25 and 50 the label reads
    // "Level 30/50" and the slider stands at 5 of 25.
    const int next = ship.GetNextLevelRange();
    const int current = ship.GetCurrentLevelRange();
    if (shipLevel) shipLevel->SetText(TextFormat::Fill("Level {0:n0}/{1:n0}", level, next));
    if (shipLevelSlider) {
        // Maximum first: a value above the old maximum would be cut to it.
        shipLevelSlider->SetMaxValue(static_cast<float>(next - current));
        shipLevelSlider->SetValue(static_cast<float>(level - current));
    }
}

void ShipInfo::OnCreditsUpdate() {
    const Ship::ShipUser* ship = shipUser_.get();
    if (!ship || !upgradeButton) return;
    const bool affordable = money && money->value() >= ship->UpgradePrice();
    upgradeButton->SetInteractable(ship->CanUpgrade() && affordable);
}

void ShipInfo::CheckPlacement(const Ship::ShipUser& ship) {
    const bool docked = ship.port != nullptr;
    auto* controller = Controller::PortController::Instance();
    const bool free = controller && controller->GETFree(ship.getShip()->shipSize);
    if (addDockButton) addDockButton->SetInteractable(free);
    if (background) background->SetEnabled(!docked);
    SetVisible(addDockButton, !docked);
    SetVisible(addInventoryButton, docked);
}

void ShipInfo::FillStats(const Ship::ShipUser& s) {
    const Data::Ship& kind = *s.getShip();
    // At the top level this is one past maxLevel; the gains are still computed, but FillGain drops
    // them from the text.
    const int next = s.level() + 1;
    const LargeNumber seconds(s.SpeedInSeconds());
    const LargeNumber capacityGain = kind.CapacityForLevel(next) - s.Capacity();
    // The next level's capacity is divided by the present sailing time. With 120 next and 10
    // seconds that is 12 per second; if the ship earns 10 now, the gain shown is 2.
    const LargeNumber revenueGain = kind.CapacityForLevel(next) / seconds - s.RevenuePerSecond();
    const LargeNumber healthGain = kind.HealthForLevel(next) - s.Health();
    const LargeNumber attackGain = kind.DamageForLevel(next) - s.Damage();
    const LargeNumber damageGain = kind.DamagePerSecondForLevel(next) - s.DamagePerSecond();
    Fill(time, Utils::formatDuration(static_cast<std::int32_t>(std::ceil(s.SpeedInSeconds()))));
    Fill(speed, 100 + Data::Ship::BoostForLevel(s.level()));
    // At the top level there is no next one: no gain is shown.
    const bool top = s.level() >= kind.maxLevel;
    FillGain(capacity, top, Amount(s.Capacity()), Amount(capacityGain));
    FillGain(revenue, top, Amount(s.RevenuePerSecond()), Amount(revenueGain));
    FillGain(health, top, s.Health().ToGeneralString(), healthGain.ToGeneralString());
    Fill(reload, FloatText(kind.reloadInSeconds));
    FillGain(attack, top, Amount(s.Damage()), Amount(attackGain));
    FillGain(damage, top, Amount(s.DamagePerSecond()), Amount(damageGain));
}

void ShipInfo::FillUpgradePrice(const Ship::ShipUser& ship) {
    const bool below = ship.level() < ship.getShip()->maxLevel;
    if (below) Fill(upgradeText, Amount(ship.UpgradePrice()));
    SetVisible(upgradeText, below);
    SetVisible(upgradeTextMax, !below);
}

void ShipInfo::UpdateSailTime(Ship::ShipUser& updateShip) {
    // Calls for a ship other than the one on show are ignored.
    if (!gameObject().activeSelf() || !shipUser_.Is(&updateShip)) return;
    Port::PortMap* port = Port::PortMap::Of(updateShip);
    if (!port || !port->fullTime) {
        SetVisible(time, true);
        SetVisible(timeRunning, false);
        return;
    }
    // The part of the trip already done. At 0.25 of a 5 second trip 3.75 seconds remain, shown as
    // 4 of 5; at exactly 0 the plain trip time is shown instead.
    const float f = port->fullTime->fillAmount;
    SetVisible(time, f == 0);
    SetVisible(timeRunning, f != 0);
    // Both rounded up the same way: the time left never reads above the whole ("6s of 5s").
    const float s = updateShip.SpeedInSeconds();
    const auto whole = static_cast<std::int32_t>(std::ceil(s));
    const auto left = std::min(whole, static_cast<std::int32_t>(std::ceil(s - f * s)));
    Fill(timeRunning, Utils::formatDuration(left), Utils::formatDuration(whole));
}

void ShipInfo::Upgrade() {
    Ship::ShipUser* ship = shipUser_.get();
    if (!ship || !money) return;
    // Kept in a local because Upgrade changes the level: the payment and the ledger entry must
    // both use the price of the level being bought.
    const LargeNumber price = ship->UpgradePrice();
    // The button is disabled at the top level; a click queued before that must not pass it.
    if (price > money->value() || !ship->CanUpgrade()) return;
    money->update(-price);
    Objects::Ledger::Book(Objects::Ledger::Entry::Upgrade, price);
    ship->Upgrade();
    Check();
    // A tap saves at once; the levels of a hold (and the click of its release) are saved together.
    upgradesUnsaved_ = true;
    // During a hold the flag stays set, and Update saves once the button is released, or OnDisable
    // if the screen goes first.
    if (!UpgradeHeld()) SaveUpgrades();
}

bool ShipInfo::UpgradeHeld() const {
    auto* hold = upgradeButton ? upgradeButton->gameObject().GetComponent<Ui::LongClick>() : nullptr;
    // Without a LongClick on the button nothing counts as held, so each upgrade is saved at once.
    return hold && hold->running;
}

void ShipInfo::SaveUpgrades() {
    if (!upgradesUnsaved_) return;
    upgradesUnsaved_ = false;
    Controller::Autosave::AfterPurchase();
}

// Pending levels are written as soon as no hold is running. In the check below, empty() tells a
// screen that has not been given a ship from one whose ship is gone, and closing() keeps Close
// from being started again while its animation runs.
void ShipInfo::Update() {
    if (!UpgradeHeld()) SaveUpgrades();
    // Its ship left the fleet while the screen was open (a load without it, a sale elsewhere):
    // nothing here can act on it any more.
    if (!shipUser_.empty() && !shipUser_.get() && !closing()) Close();
}

void ShipInfo::OnGameLoaded() {
    if (closing()) return;
    // The loaded fleet may lack this ship. If it is still there, the buttons and figures are
    // refilled, while name and picture stay, as they belong to its kind.
    if (!shipUser_.get()) return Close();
    CheckSwitchButtons();
    Check();
}

// The clean-up sits here and not in Closed because HideNow, which SwitchDock uses, skips Closed.
// Resetting mapBefore_ lets the next opening remember its own view.
void ShipInfo::OnDisable() {
    SaveUpgrades();
    if (map && mapBefore_) map->GlideTo(*mapBefore_);
    if (map) map->SetCoveredBelow(false);
    mapBefore_.reset();
}

void ShipInfo::SwitchDock() {
    Ship::ShipUser* ship = shipUser_.get();
    if (!ship) return;
    if (ship->port) {
        // Taking a ship out of its dock stops its income: the player confirms it first.
        auto* overlays = OverlayScreen::Instance();
        if (overlays && overlays->shipToInventory) overlays->shipToInventory->Show(*ship);
        return;
    }
    auto* controller = Controller::PortController::Instance();
    // Searched again at the click, since the dock that enabled the button may have been taken
    // since.
    Port::PortMap* free = controller ? controller->GETFree(ship->getShip()->shipSize) : nullptr;
    if (!free) return;
    free->SetShip(ship, 0);
    if (shipToPortEvent) shipToPortEvent->Rais();
    Controller::Autosave::AfterPurchase();
    // The ship is on its way to the map: the screen goes at once, without animation or sound.
    HideNow();
}

// Hands the ship to the sell screen and changes nothing itself. If the ship then leaves the fleet,
// Update closes this screen. Check shows the button just for ships without a port.
void ShipInfo::Sell() {
    Ship::ShipUser* ship = shipUser_.get();
    if (!ship) return;
    auto* overlays = OverlayScreen::Instance();
    if (overlays && overlays->shipSell) overlays->shipSell->Show(*ship);
}

void ShipInfo::ShowTab(engine::GameObject* tab) {
    SetVisible(shipInfoTab, false);
    SetVisible(fightInfoTab, false);
    SetVisible(tab, true);
    // Reads which tab is active, so it has to follow the switching above.
    CheckTabs();
}

void ShipInfo::CheckTabs() {
    tabLook.Show(sailTabButton, shipInfoTab && shipInfoTab->activeSelf());
    tabLook.Show(fightTabButton, fightInfoTab && fightInfoTab->activeSelf());
}

// Finds the occupied dock with the nearest lower or higher Id. With ships at docks 1, 3 and 4,
// left from 3 gives 1, and right from 4 wraps to 1. The search works in any order, but the wrap
// takes front() and back() as the lowest and highest Id. The caller must make sure that from has a
// port.
Port::PortMap* ShipInfo::PortNeighbour(const Ship::ShipUser& from, bool left) const {
    const auto ports = switchPorts();
    if (ports.empty()) return nullptr;
    const int c = from.port->Id();
    Port::PortMap* best = nullptr;
    for (Port::PortMap* port : ports) {
        const int id = port->Id();
        if (left && id < c && (!best || id > best->Id())) best = port;
        if (!left && id > c && (!best || id < best->Id())) best = port;
    }
    // Stepping past either end wraps to the other.
    if (left && (c == 1 || !best)) return ports.back();
    if (!left && (c == ports.back()->Id() || !best)) return ports.front();
    return best;
}

// Steps by purchase time and counts on the list running from oldest to newest: left keeps the last
// earlier ship, right stops at the first later one. With times 10, 20 and 30, left from 30 gives
// 20, and left from 10 wraps to 30. An empty list gives null.
Ship::ShipUser* ShipInfo::InventoryNeighbour(const Ship::ShipUser& from, bool left) const {
    const auto ships = switchInventory();
    const std::int32_t b = from.buyTime();
    Ship::ShipUser* found = nullptr;
    for (Ship::ShipUser* ship : ships) {
        if (left && ship->buyTime() < b) found = ship;
        if (!left && ship->buyTime() > b) {
            found = ship;
            break;
        }
    }
    if (found) return found;
    // None on that side: wrap to the far end by purchase time (latest for left, earliest for
    // right; among equal times the last, respectively the first, in the list).
    for (Ship::ShipUser* ship : ships) {
        if (!found) found = ship;
        if (left && ship->buyTime() >= found->buyTime()) found = ship;
        if (!left && ship->buyTime() < found->buyTime()) found = ship;
    }
    return found;
}

void ShipInfo::SwitchTo(Port::PortMap* port) {
    if (port) ShowAtDock(*port);
}

void ShipInfo::ShowAtDock(Port::PortMap& port) {
    // An empty dock is turned away before the map is moved. Below, the view is saved just once per
    // opening, so stepping through several docks still returns to where the player started.
    if (!port.shipUser()) return;
    if (map) {
        // The glide only makes room for the panel: the player's own view comes back on closing.
        if (!mapBefore_ && map->touchScroll()) mapBefore_ = map->touchScroll()->normalizedPosition();
        map->SetCoveredBelow(true);
        map->ScrollToPort(port, mapWindow);
    }
    Show(*port.shipUser());
}

void ShipInfo::SwitchLeft() {
    const Ship::ShipUser* from = shipUser_.get();
    if (!from) return;
    // Docked ships go through ShowAtDock so that the map follows; inventory ships have no place on
    // it and are simply shown.
    if (from->port) return SwitchTo(PortNeighbour(*from, true));
    if (Ship::ShipUser* ship = InventoryNeighbour(*from, true)) Show(*ship);
}

void ShipInfo::SwitchRight() {
    const Ship::ShipUser* from = shipUser_.get();
    if (!from) return;
    if (from->port) return SwitchTo(PortNeighbour(*from, false));
    if (Ship::ShipUser* ship = InventoryNeighbour(*from, false)) Show(*ship);
}

}  // namespace Scripts::Screens::Overlay
