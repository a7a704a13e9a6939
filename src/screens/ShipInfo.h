#pragma once
#include <optional>
#include <vector>

#include "engine/Vec2.h"
#include "fleet/ShipRef.h"

#include "ports/ShipInfoView.h"
#include "screens/OverlayBase.h"
#include "screens/TabLook.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Map {
class StartMap;
}

namespace Scripts::Port {
class PortMap;
}

namespace Scripts::Screens::Overlay {

// One owned ship up close: its level and stats with what the next level adds, the upgrade for
// credits, the way between dock and inventory, selling (inventory ships only) and stepping to the
// neighbouring ship. Two tabs: sailing and fight.
class ShipInfo : public OverlayBase, public Port::ShipInfoView {
public:
    ShipInfo() : OverlayBase(OverlayStyles::Standard) {}

    engine::Text* shipName = nullptr;
    engine::Image* shipImage = nullptr;
    engine::Image* shipImageSpeed = nullptr;
    engine::Text* shipLevel = nullptr;
    engine::GameObject* shipBoostInfo = nullptr;
    engine::Slider* shipLevelSlider = nullptr;
    Ui::OriginalText* upgradeText = nullptr;
    Ui::OriginalText* upgradeTextMax = nullptr;
    Objects::GameEvent* shipToPortEvent = nullptr;
    Ui::OriginalText* time = nullptr;
    Ui::OriginalText* speed = nullptr;
    Ui::OriginalText* capacity = nullptr;
    Ui::OriginalText* revenue = nullptr;
    Ui::OriginalText* timeRunning = nullptr;
    Ui::OriginalText* health = nullptr;
    Ui::OriginalText* reload = nullptr;
    Ui::OriginalText* attack = nullptr;
    Ui::OriginalText* damage = nullptr;
    engine::Button* addDockButton = nullptr;
    engine::Button* addInventoryButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* sellButton = nullptr;
    engine::Button* sailTabButton = nullptr;
    engine::Button* fightTabButton = nullptr;
    engine::Button* btnLeft = nullptr;
    engine::Button* btnRight = nullptr;
    engine::GameObject* shipInfoTab = nullptr;
    engine::GameObject* fightInfoTab = nullptr;
    // The tab buttons' look, selected or not.
    TabLook tabLook;
    Objects::DoubleValue* money = nullptr;
    Map::StartMap* map = nullptr;
    // The screen's own backdrop; shown only for ships without a dock, so a docked ship's
    // harbour stays in sight while the player steps between docks.
    engine::Image* background = nullptr;
    // Where a dock chosen here glides to, instead of behind the panel: the part of the map the
    // panel leaves in sight, less the room above for the dock's ship button under the top bar.
    engine::GameObject* mapWindow = nullptr;

    void Awake() override;
    // A held upgrade button saves once, on the first frame after it is let go.
    void Update() override;
    void OnDisable() override;
    void OnGameLoaded() override;

    void Show(Ship::ShipUser& userShip) override;
    void ShowAtDock(Port::PortMap& port) override;
    void OnCreditsUpdate();
    void UpdateSailTime(Ship::ShipUser& updateShip) override;

    // The shown ship while it is in the fleet; null once it left (sold, or gone with a load).
    [[nodiscard]] Ship::ShipUser* shipUser() const { return shipUser_.get(); }
    // Bought docks holding a ship, in port-list order; asked anew on every use.
    [[nodiscard]] std::vector<Port::PortMap*> switchPorts() const;
    // Owned ships of the shown ship's size (docked ones too), in owned-list order.
    [[nodiscard]] std::vector<Ship::ShipUser*> switchInventory() const;

    void Check();
    void CheckSwitchButtons();
    void ShowTab(engine::GameObject* tab);
    void Upgrade();
    void SwitchDock();
    void Sell();
    void SwitchLeft();
    void SwitchRight();

private:
    void BindButtons();
    void CheckLevel(const Ship::ShipUser& ship);
    void CheckPlacement(const Ship::ShipUser& ship);
    // Each tab button looks selected exactly while its page is shown.
    void CheckTabs();
    void FillStats(const Ship::ShipUser& ship);
    void FillUpgradePrice(const Ship::ShipUser& ship);
    void SwitchTo(Port::PortMap* port);
    [[nodiscard]] Ship::ShipUser* InventoryNeighbour(const Ship::ShipUser& from, bool left) const;
    [[nodiscard]] Port::PortMap* PortNeighbour(const Ship::ShipUser& from, bool left) const;
    [[nodiscard]] bool UpgradeHeld() const;
    void SaveUpgrades();

    // A ref, not a pointer: the screen may stay open over a reload or a sale of its ship.
    Ship::ShipRef shipUser_;
    bool upgradesUnsaved_ = false;
    // Where the map was before the screen glided it to a dock; it goes back there on closing.
    std::optional<engine::Vec2> mapBefore_;
};

}  // namespace Scripts::Screens::Overlay
