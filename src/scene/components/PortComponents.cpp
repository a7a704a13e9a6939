/*
 * Binds the port side of the game: the docks on the map, the ships sailing from them, the port
 * controller and the zoom parts. RegisterPortComponents pairs each type with a binder, written as
 * a lambda where there is little or nothing to bind. A dock's size and map position arrive as text
 * and are turned into enum values by ReadSize and ReadPosition, which throw on unknown words, so a
 * PortMap that has been bound holds valid values.
 */
#include <string>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "data/Lootbox.h"
#include "engine/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "ports/PortController.h"
#include "screens/DockScreen.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "ports/StartMap.h"
#include "ports/ZoomElement.h"
#include "ports/ZoomWatcher.h"
#include "scene/Components.h"

namespace scene {

namespace {

using Scripts::Objects::DoubleValue;
using Scripts::Objects::GameEvent;
using Scripts::Port::PortMap;
using Size = Scripts::Data::Ship::Size;

// Matches the whole word with its capitals, so "Large" gives Size::Large but "large" throws. No
// default is passed for the field, unlike ParseSize for the dock screen, which falls back to
// Small.
Size ReadSize(const engine::Fields& f) {
    const std::string text = f.String("shipSize");
    if (text == "Small") return Size::Small;
    if (text == "Medium") return Size::Medium;
    if (text == "Large") return Size::Large;
    if (text == "XLarge") return Size::XLarge;
    throw f.Fail("shipSize", "'" + text + "' is not Small, Medium, Large or XLarge");
}

// A missing field counts as "Center", so only docks at the left or right need to say so. A word
// that is present but unknown still throws rather than falling back.
PortMap::Position ReadPosition(const engine::Fields& f) {
    const std::string text = f.String("mapPosition", "Center");
    if (text == "Left") return PortMap::Position::Left;
    if (text == "Center") return PortMap::Position::Center;
    if (text == "Right") return PortMap::Position::Right;
    throw f.Fail("mapPosition", "'" + text + "' is not Left, Center or Right");
}

// Docks need their buttons, texts, pictures, credits and tutorial arrow; the three events and the
// lootbox may be null. The arrow is required here but optional in BindShipMap.
void BindPortMap(PortMap& c, const engine::Fields& f) {
    c.shipDockSwitch = f.OptionalAsset<GameEvent>("shipDockSwitch");
    c.purchasedEvent = f.OptionalAsset<GameEvent>("purchasedEvent");
    c.purchasedSoundEvent = f.OptionalAsset<GameEvent>("purchasedSoundEvent");
    c.shipButton = &f.Component<engine::Button>("shipButton");
    c.inventoryButton = &f.Component<engine::Button>("inventoryButton");
    c.purchaseButton = &f.Component<engine::Button>("purchaseButton");
    c.txtNr = &f.Component<engine::Text>("txtNr");
    c.txtSize = &f.Component<engine::Text>("txtSize");
    c.txtTime = &f.Component<engine::Text>("txtTime");
    c.shipUpgradeIcon = &f.Component<engine::Image>("shipUpgradeIcon");
    c.dock = &f.Component<engine::Image>("dock");
    c.credits = &f.Asset<DoubleValue>("credits");
    c.shipPoint = &f.Object("shipPoint");
    c.tutorialArrow = &f.Object("tutorialArrow");
    c.moneyDrop = &f.Component<engine::Text>("moneyDrop");
    c.fullTime = &f.Component<engine::Image>("fullTime");
    // The parent of fullTime serves as the progress indicator, so a picture at the top level is
    // refused now instead of giving a null parent later.
    if (!c.fullTime->gameObject().parent()) throw f.Fail("fullTime", "needs a parent: the progress indicator");
    // Stored straight into the component, without the unique_ptr that the fight screens' templates
    // use.
    c.shipMapTemplate = f.TemplateRef("shipMapTemplate");
    c.shipSize = ReadSize(f);
    c.price = f.Double("price");
    c.mapPosition = ReadPosition(f);
    c.lootBox = f.OptionalAsset<Scripts::Data::Lootbox>("lootBox");
}

// The money value and the image must be present; the arrow and particles can be null.
void BindShipMap(Scripts::Ship::ShipMap& c, const engine::Fields& f) {
    c.money = &f.Asset<DoubleValue>("money");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
    c.particleSystem = f.OptionalComponent<engine::ParticleSystem>("particleSystem");
    c.image = &f.Component<engine::Image>("image");
}

}  // namespace

void RegisterPortComponents(engine::LayoutBuilder& builder) {
    using Scripts::Controller::PortController;
    builder.Register<PortController>("PortController", [](PortController& c, const engine::Fields& f) {
        // Keeps pointers to the docks in a list; the dock screen beside it is optional and may be
        // null.
        c.ports = f.Components<PortMap>("ports");
        c.dockScreen = f.OptionalComponent<Scripts::Screens::Overlay::DockScreen>("dockScreen");
    });
    builder.Register<PortMap>("PortMap", BindPortMap);
    builder.Register<Scripts::Ship::ShipMap>("ShipMap", BindShipMap);
    // StartMap and ZoomElement read no fields, yet they still get a row so that the builder knows
    // the types.
    builder.Register<Scripts::Map::StartMap>("StartMap", [](Scripts::Map::StartMap&, const engine::Fields&) {});
    using Scripts::Ui::Zoom::ZoomWatcher;
    builder.Register<ZoomWatcher>("ZoomWatcher", [](ZoomWatcher& c, const engine::Fields& f) {
        c.zoomUpdate = f.OptionalAsset<GameEvent>("zoomUpdate");
    });
    builder.Register<Scripts::Ui::Zoom::ZoomElement>("ZoomElement",
                                                     [](Scripts::Ui::Zoom::ZoomElement&, const engine::Fields&) {});
}

}  // namespace scene
