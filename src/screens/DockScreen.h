#pragma once
#include <optional>
#include <string>

#include "data/Ship.h"
#include "engine/Layout.h"
#include "ports/DockScreenView.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// Where the player gets ships and keeps the ones without a dock: the shop of one ship size
// (Dock view) or the undocked ships of that size (Inventory view), chosen by four size tabs.
class DockScreen : public OverlayBase, public Port::DockScreenView {
public:
    enum class View { Dock = 0, Inventory = 1 };

    // Sprite names of a size tab when selected and when not.
    std::string btnActive;
    std::string btnInActive;
    engine::GameObject* shop = nullptr;
    engine::GameObject* inventory = nullptr;
    // Holds the authored ShipShop entries, refilled on every rebuild.
    engine::GameObject* scrollContent = nullptr;
    // Holds the inventory entries, made afresh on every rebuild.
    engine::GameObject* scrollContentInventory = nullptr;
    std::optional<engine::Template> inventoryTemplate;
    engine::Button* btnDock = nullptr;
    engine::Button* btnInventory = nullptr;
    engine::Button* tabSmall = nullptr;
    engine::Button* tabMedium = nullptr;
    engine::Button* tabLarge = nullptr;
    engine::Button* tabBig = nullptr;
    engine::Text* dockInfo = nullptr;
    engine::Text* inventorySize = nullptr;
    engine::GameObject* emptyInfo = nullptr;
    Data::Ship::Size showSize = Data::Ship::Size::Small;
    View showView = View::Dock;

    DockScreen() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;

    void Show(View view);
    // What an empty dock's "Add Ship" opens: the shop of that dock's size.
    void ShowForDock(Data::Ship::Size dockSize) override;
    void SetSize(Data::Ship::Size size);
    void SetView(View view);
    void Hide() { Close(); }
    // Gives the menu its base view back, then shrinks away.
    void Close() override;
    // The inventory lists the fleet as loaded.
    void OnGameLoaded() override { Create(); }
    void Create();
    void SetInventorySize();
    // dockInfo: the number of bought docks of the shown size that stand empty.
    void SetDockInfo();

    [[nodiscard]] static std::string DockInfoText(Data::Ship::Size size, int empty);
    // The tab button that shows ships of that size.
    [[nodiscard]] engine::Button* Tab(Data::Ship::Size size) const;

private:
    void CreateShop();
    void CreateInventory();
};

}  // namespace Scripts::Screens::Overlay
