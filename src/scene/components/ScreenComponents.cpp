/*
 * Binds the menu, the overlay screens, the ship cards and several small widgets to the objects,
 * assets and settings named in the layout. RegisterScreenComponents gives the builder one binder
 * per type, and small parsers turn authored words into enum values, throwing f.Fail on a word they
 * don't know. Most overlays start from BindOverlayBase, which sets the root object and a close
 * button that also reacts to cancelling; the fight binders use it as well. BindOverlayScreen
 * differs from the rest: it collects pointers to the screens themselves in one registry, where a
 * screen missing from the layout is null.
 */
#include <stdexcept>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "data/Building.h"
#include "engine/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/FightMap.h"
#include "fleet/OriginalText.h"
#include "persistence/WelcomeBack.h"
#include "ports/StartMap.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"
#include "screens/BonusMoney.h"
#include "screens/BuildingUnlockedScreen.h"
#include "fleet/OriginalText.h"
#include "screens/DockScreen.h"
#include "screens/DockUnlock.h"
#include "screens/MapBuilding.h"
#include "screens/FightDone.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"
#include "screens/Menu.h"
#include "screens/ShipInventory.h"
#include "screens/ShipSell.h"
#include "screens/ShipShop.h"
#include "screens/ShipToInventory.h"
#include "screens/LootboxOpen.h"
#include "screens/MenuItem.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInfo.h"
#include "screens/RewardPopupScreen.h"
#include "screens/ShopConfirmScreen.h"
#include "screens/ShopScreen.h"
#include "screens/VideoMoney.h"
#include "fleet/OriginalText.h"
#include "services/Settings.h"
#include "screens/ShipExchange.h"
#include "screens/ShipFound.h"
#include "screens/VideoMunition.h"
#include "ui/CalvexButton.h"
#include "ui/ButtonHint.h"
#include "ui/LongClick.h"
#include "ui/MaterialSwitcher.h"
#include "ui/Progress.h"

namespace scene {
namespace {

using Scripts::Ui::Menu;

// Turns the authored word into a menu entry. The comparison is exact, so "Fight" works and "fight"
// throws. There is no default, because a menu item without a target would have nothing to open.
Menu::Item ParseItem(const engine::Fields& f) {
    // Static, so the table is built once and reused for each menu item. A new Menu::Item needs a
    // row here and its word in the message at the end.
    static const std::pair<const char*, Menu::Item> names[] = {{"Shop", Menu::Item::Shop},
                                                               {"Dock", Menu::Item::Dock},
                                                               {"Booster", Menu::Item::Booster},
                                                               {"Map", Menu::Item::Map},
                                                               {"Fight", Menu::Item::Fight}};
    std::string name = f.String("item");
    for (const auto& [text, item] : names)
        if (name == text) return item;
    throw f.Fail("item", "expected Shop, Dock, Booster, Map or Fight, not '" + name + "'");
}

// An absent field keeps the caller's fallback. Only the two listed spellings of each name match,
// so "gray" works but "GRAY" throws rather than falling back.
engine::Material ParseMaterial(const engine::Fields& f, const std::string& field, engine::Material fallback) {
    if (!f.Has(field)) return fallback;
    std::string name = f.String(field);
    if (name == "Normal" || name == "normal") return engine::Material::Normal;
    if (name == "Gray" || name == "gray") return engine::Material::Gray;
    throw f.Fail(field, "expected Normal or Gray, not '" + name + "'");
}

// Gives null for a field the layout does not have; a field that is there goes through the
// non-optional Component lookup, so a wrong path is not mistaken for a screen that was left out.
template <class T>
T* Screen(const engine::Fields& f, const std::string& field) {
    // A screen joins the registry once its layout is in the game; then its path must be right.
    return f.Has(field) ? &f.Component<T>(field) : nullptr;
}

void BindMenu(Menu& c, const engine::Fields& f) {
    // The menu needs a bound FightMap component, even though that map's own fields are all
    // optional.
    c.fightMap = &f.Component<Scripts::Fight::FightMap>("fightMap");
    c.topBar = &f.Object("topBar");
}

void BindMenuItem(Scripts::Ui::MenuItem& c, const engine::Fields& f) {
    c.item = ParseItem(f);
    // The active marker and the lock overlay are whole objects, so they can be shown or hidden
    // with everything under them.
    c.active = &f.Object("active");
    c.lockOverlay = &f.Object("lockOverlay");
    c.fadeEvent = f.OptionalAsset<Scripts::Objects::GameEvent>("fadeEvent");
}

void BindShipInfo(Scripts::Screens::Overlay::ShipInfo& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    using Label = Scripts::Ui::OriginalText;
    c.shipName = &f.Component<engine::Text>("shipName");
    c.shipImage = &f.Component<engine::Image>("shipImage");
    c.shipImageSpeed = &f.Component<engine::Image>("shipImageSpeed");
    c.shipLevel = &f.Component<engine::Text>("shipLevel");
    c.shipBoostInfo = &f.Object("shipBoostInfo");
    c.shipLevelSlider = &f.Component<engine::Slider>("shipLevelSlider");
    // Each row pairs a layout key with the address of the member to fill, so the loop writes
    // straight into c. The first row spells out std::pair to fix the element type for the plain
    // braces after it; a member of another type, such as an engine::Text, has to be bound on its
    // own line.
    for (auto [field, label] : {std::pair{"upgradeText", &c.upgradeText},
                                {"upgradeTextMax", &c.upgradeTextMax},
                                {"time", &c.time},
                                {"speed", &c.speed},
                                {"capacity", &c.capacity},
                                {"revenue", &c.revenue},
                                {"timeRunning", &c.timeRunning},
                                {"health", &c.health},
                                {"reload", &c.reload},
                                {"attack", &c.attack},
                                {"damage", &c.damage}})
        *label = &f.Component<Label>(field);
    c.shipToPortEvent = f.OptionalAsset<Scripts::Objects::GameEvent>("shipToPortEvent");
    // The same pattern for the buttons. Every one of them has to be in the layout, including those
    // that only matter on one of the two tabs.
    for (auto [field, button] : {std::pair{"addDockButton", &c.addDockButton},
                                 {"addInventoryButton", &c.addInventoryButton},
                                 {"upgradeButton", &c.upgradeButton},
                                 {"sellButton", &c.sellButton},
                                 {"sailTabButton", &c.sailTabButton},
                                 {"fightTabButton", &c.fightTabButton},
                                 {"btnLeft", &c.btnLeft},
                                 {"btnRight", &c.btnRight}})
        *button = &f.Component<engine::Button>(field);
    c.shipInfoTab = &f.Object("shipInfoTab");
    c.fightInfoTab = &f.Object("fightInfoTab");
    // The order matters: the active sprite name comes first and the inactive one second, and both
    // are plain strings, so the compiler would not notice a swap.
    c.tabLook = {f.String("btnActive"), f.String("btnInActive")};
    c.money = &f.Asset<Scripts::Objects::DoubleValue>("money");
    // The map, the background and the map window may be null after binding, so the screen has to
    // work without a map behind it.
    c.map = f.OptionalComponent<Scripts::Map::StartMap>("map");
    c.background = f.OptionalComponent<engine::Image>("background");
    c.mapWindow = f.OptionalObject("mapWindow");
}

// The registry, one row per overlay screen, in the order HideAll walks them.
void BindOverlayScreen(Scripts::Screens::Overlay::OverlayScreen& c, const engine::Fields& f) {
    using namespace Scripts::Screens::Overlay;
    // Each row ties a registry member to the screen found under the key of the same name. Screen
    // returns null for an absent key, and Add is still called with that null, so users of the
    // registry have to expect empty entries. Moving a row changes the order in which HideAll
    // visits the screens.
    c.Add(&OverlayScreen::shipInfo, Screen<ShipInfo>(f, "shipInfo"));
    c.Add(&OverlayScreen::bonusMoney, Screen<BonusMoney>(f, "bonusMoney"));
    c.Add(&OverlayScreen::fightStart, Screen<FightStart>(f, "fightStart"));
    c.Add(&OverlayScreen::fightPreview, Screen<FightPreview>(f, "fightPreview"));
    c.Add(&OverlayScreen::fightDone, Screen<FightDone>(f, "fightDone"));
    c.Add(&OverlayScreen::lootboxOpen, Screen<LootboxOpen>(f, "lootboxOpen"));
    c.Add(&OverlayScreen::videoMunition, Screen<VideoMunition>(f, "videoMunition"));
    c.Add(&OverlayScreen::shipSell, Screen<ShipSell>(f, "shipSell"));
    c.Add(&OverlayScreen::shipExchange, Screen<ShipExchange>(f, "shipExchange"));
    c.Add(&OverlayScreen::shipFound, Screen<ShipFound>(f, "shipFound"));
    c.Add(&OverlayScreen::dockUnlock, Screen<DockUnlock>(f, "dockUnlock"));
    c.Add(&OverlayScreen::shipToInventory, Screen<ShipToInventory>(f, "shipToInventory"));
    c.Add(&OverlayScreen::settings, Screen<Settings>(f, "settings"));
    c.Add(&OverlayScreen::welcomeBack, Screen<WelcomeBack>(f, "welcomeBack"));
    c.Add(&OverlayScreen::dockScreen, Screen<DockScreen>(f, "dockScreen"));
    c.Add(&OverlayScreen::buildingUnlockedScreen, Screen<BuildingUnlockedScreen>(f, "buildingUnlockedScreen"));
    c.Add(&OverlayScreen::shopScreen, Screen<ShopScreen>(f, "shopScreen"));
    c.Add(&OverlayScreen::shopConfirmScreen, Screen<ShopConfirmScreen>(f, "shopConfirmScreen"));
    c.Add(&OverlayScreen::rewardPopupScreen, Screen<RewardPopupScreen>(f, "rewardPopupScreen"));
    // To add a screen, give it a member in OverlayScreen and a row here with its type and key; the
    // type has to match the member's, and the key has to match the layout.
    c.Add(&OverlayScreen::videoMoney, Screen<VideoMoney>(f, "videoMoney"));
}

void BindShopScreen(Scripts::Screens::Overlay::ShopScreen& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    // The error panel is a second object next to the overlay's own rectTransform, so the shop can
    // show one without the other.
    c.rectTransformError = &f.Object("rectTransformError");
}

// Unlike the reward popup below, which has the same value text and optional picture, this one also
// needs a confirm text and a confirm button.
void BindShopConfirmScreen(Scripts::Screens::Overlay::ShopConfirmScreen& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.txtValue = &f.Component<Scripts::Ui::OriginalText>("txtValue");
    c.txtConfirm = &f.Component<Scripts::Ui::OriginalText>("txtConfirm");
    c.image = f.OptionalComponent<engine::Image>("image");
    c.btnConfirm = &f.Component<engine::Button>("btnConfirm");
}

void BindRewardPopupScreen(Scripts::Screens::Overlay::RewardPopupScreen& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.txtValue = &f.Component<Scripts::Ui::OriginalText>("txtValue");
    // The picture may be null, so a popup can be authored with the value text alone.
    c.image = f.OptionalComponent<engine::Image>("image");
}

void BindVideoMoney(Scripts::Screens::Overlay::VideoMoney& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    // The credits label is an OriginalText; binding a plain engine::Text under this key does not
    // satisfy the lookup.
    c.txtCredits = &f.Component<Scripts::Ui::OriginalText>("txtCredits");
}

void BindDockUnlock(Scripts::Screens::Overlay::DockUnlock& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.image = &f.Component<engine::Image>("image");
    c.header = &f.Component<engine::Text>("header");
    // The lootbox part is bound as an object, not as a picture, so it can be switched on or off
    // with all its children.
    c.lootboxWrapper = &f.Object("lootboxWrapper");
    c.nextStep = &f.Component<engine::Text>("nextStep");
}

void BindMapBuilding(Scripts::Screens::MapBuilding& c, const engine::Fields& f) {
    // Each map building names its own Building asset, which lets one component type serve every
    // building on the map.
    c.building = &f.Asset<Scripts::Data::Building>("building");
    // Two separate pictures are needed, image and imageFull, along with two buttons, one for
    // buying and one for opening.
    c.image = &f.Component<engine::Image>("image");
    c.imageFull = &f.Component<engine::Image>("imageFull");
    c.btnBuy = &f.Component<engine::Button>("btnBuy");
    c.btnBuyText = &f.Component<Scripts::Ui::OriginalText>("btnBuyText");
    c.btnOpen = &f.Component<engine::Button>("btnOpen");
    c.credits = &f.Asset<Scripts::Objects::DoubleValue>("credits");
    // Everything optional is grouped from here down: the arrows, the menu item, the name wrapper,
    // the lock icon and the sound event may each be null, so their uses need a test.
    c.tutorialArrowBuy = f.OptionalObject("tutorialArrowBuy");
    c.tutorialArrowOpen = f.OptionalObject("tutorialArrowOpen");
    c.menuItem = f.OptionalComponent<Scripts::Ui::MenuItem>("menuItem");
    c.buildingNameWrapper = f.OptionalObject("buildingNameWrapper");
    c.lockIcon = f.OptionalObject("lockIcon");
    c.soundEvent = f.OptionalAsset<Scripts::Objects::GameEvent>("soundEvent");
}

void BindBuildingUnlockedScreen(Scripts::Screens::Overlay::BuildingUnlockedScreen& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.image = &f.Component<engine::Image>("image");
    c.txtName = &f.Component<Scripts::Ui::OriginalText>("txtName");
    // Despite the txt prefix these two are objects, not text components: the code can show or hide
    // them but has no text pointer to write through. Either may be null.
    c.txtTapBuilding = f.OptionalObject("txtTapBuilding");
    c.txtOpensOnClose = f.OptionalObject("txtOpensOnClose");
}

void BindBonusMoney(Scripts::Screens::Overlay::BonusMoney& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.playButton = &f.Component<engine::Button>("playButton");
    c.remainText = &f.Component<engine::Text>("remainText");
    c.progress = &f.Component<Scripts::Ui::Progress>("progress");
    // The screen keeps a pointer to the Menu component, so the layout has to name an object that
    // carries one.
    c.menu = &f.Component<Menu>("menu");
}

// Unlike ParseItem, an absent field has a default, Small. A word that is present but unknown, such
// as "small" or "Huge", still throws, so a typing mistake does not pass as the default.
Scripts::Data::Ship::Size ParseSize(const engine::Fields& f, const std::string& field) {
    using Size = Scripts::Data::Ship::Size;
    static const std::pair<const char*, Size> names[] = {
        {"Small", Size::Small}, {"Medium", Size::Medium}, {"Large", Size::Large}, {"XLarge", Size::XLarge}};
    // Has to come before the read below, which is given no fallback of its own.
    if (!f.Has(field)) return Size::Small;
    std::string name = f.String(field);
    for (const auto& [text, size] : names)
        if (name == text) return size;
    throw f.Fail(field, "expected Small, Medium, Large or XLarge, not '" + name + "'");
}

void BindDockScreen(Scripts::Screens::Overlay::DockScreen& c, const engine::Fields& f) {
    using View = Scripts::Screens::Overlay::DockScreen::View;
    // The tab sprite names are stored as two separate strings here, where ShipInfo packs the same
    // two keys into its tabLook.
    c.btnActive = f.String("btnActive");
    c.btnInActive = f.String("btnInActive");
    c.shop = &f.Object("shop");
    c.inventory = &f.Object("inventory");
    c.scrollContent = &f.Object("scrollContent");
    c.scrollContentInventory = &f.Object("scrollContentInventory");
    // The template is stored directly in the member, without the heap copy the fight screens make
    // for theirs.
    c.inventoryTemplate = f.TemplateRef("inventoryTemplate");
    BindOverlayBase(c, f);
    c.btnDock = &f.Component<engine::Button>("btnDock");
    c.btnInventory = &f.Component<engine::Button>("btnInventory");
    // One button per size tab. The first view and size to show come from showSize and showView
    // further down, not from these buttons.
    c.tabSmall = &f.Component<engine::Button>("tabSmall");
    c.tabMedium = &f.Component<engine::Button>("tabMedium");
    c.tabLarge = &f.Component<engine::Button>("tabLarge");
    c.tabBig = &f.Component<engine::Button>("tabBig");
    c.dockInfo = &f.Component<engine::Text>("dockInfo");
    c.inventorySize = &f.Component<engine::Text>("inventorySize");
    c.emptyInfo = &f.Object("emptyInfo");
    c.showSize = ParseSize(f, "showSize");
    // A layout without showView opens on the dock.
    const std::string view = f.String("showView", "Dock");
    // Checked before the conversion, because the choice below treats everything that isn't "Dock"
    // as Inventory: without this test "dock" would quietly open the inventory.
    if (view != "Dock" && view != "Inventory") throw f.Fail("showView", "expected Dock or Inventory, not '" + view + "'");
    c.showView = view == "Dock" ? View::Dock : View::Inventory;
}

// A shop card, not an overlay: it has no close button or root object, so BindOverlayBase is not
// called. The tutorial arrow and the port event are the only pointers here that may be null.
void BindShipShop(Scripts::Screens::Overlay::ShipShop& c, const engine::Fields& f) {
    c.shipName = &f.Component<engine::Text>("shipName");
    c.shipImage = &f.Component<engine::Image>("shipImage");
    c.capacity = &f.Component<engine::Text>("capacity");
    c.duration = &f.Component<engine::Text>("duration");
    c.health = &f.Component<engine::Text>("health");
    c.attack = &f.Component<engine::Text>("attack");
    c.damage = &f.Component<engine::Text>("damage");
    c.reloadTime = &f.Component<engine::Text>("reloadTime");
    c.price = &f.Component<engine::Text>("price");
    // The unlock label is an OriginalText while the other labels on this card are plain
    // engine::Text, so the two kinds can't be exchanged in the layout.
    c.unlock = &f.Component<Scripts::Ui::OriginalText>("unlock");
    c.priceProgress = &f.Component<engine::Slider>("priceProgress");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
    c.shipInstantToPortEvent = f.OptionalAsset<Scripts::Objects::GameEvent>("shipInstantToPortEvent");
    c.buyButton = &f.Component<engine::Button>("buyButton");
    c.exchangeButton = &f.Component<engine::Button>("exchangeButton");
}

void BindShipInventory(Scripts::Screens::Overlay::ShipInventory& c, const engine::Fields& f) {
    c.shipName = &f.Component<engine::Text>("shipName");
    c.shipImage = &f.Component<engine::Image>("shipImage");
    // Level and revenue use OriginalText here, and the name uses a plain Text. All four fields are
    // needed.
    c.shipLevel = &f.Component<Scripts::Ui::OriginalText>("shipLevel");
    c.shipRevenue = &f.Component<Scripts::Ui::OriginalText>("shipRevenue");
}

void BindShipSell(Scripts::Screens::Overlay::ShipSell& c, const engine::Fields& f) {
    BindOverlayBase(c, f);
    c.btnSell = &f.Component<engine::Button>("btnSell");
    c.txt = &f.Component<Scripts::Ui::OriginalText>("txt");
    // The sell event may be null, so a layout can leave it out; the button and the text can't be
    // left out.
    c.sellEvent = f.OptionalAsset<Scripts::Objects::GameEvent>("sellEvent");
}

void BindShipToInventory(Scripts::Screens::Overlay::ShipToInventory& c, const engine::Fields& f) {
    // Its close button is authored as closeBtn; it is the screen's close button all the same.
    c.btnClose = &f.Component<engine::Button>("closeBtn");
    // Bound by hand along with the close button, because BindOverlayBase would look for the key
    // btnClose and this layout uses closeBtn.
    c.rectTransform = &f.Object("rectTransform");
    c.yesBtn = &f.Component<engine::Button>("yesBtn");
}

void BindCalvexButton(Scripts::Ui::CalvexButton& c, const engine::Fields& f) {
    // The same fields as a plain button.
    BindButton(c, f);
}

// Both materials default to the one their name says, but a layout may set either to Normal or
// Gray, even the same for both. Text colour switching is on unless the layout turns it off.
void BindMaterialSwitcher(Scripts::Ui::MaterialSwitcher& c, const engine::Fields& f) {
    c.matNormal = ParseMaterial(f, "matNormal", engine::Material::Normal);
    c.matGray = ParseMaterial(f, "matGray", engine::Material::Gray);
    c.textColorSwitch = f.Bool("textColorSwitch", true);
}

void BindLongClick(Scripts::Ui::LongClick& c, const engine::Fields& f) {
    c.waitTime = f.Double("waitTime", 0.05);
    // Rejects 0 and negative values; the default of 0.05 passes. A fraction is allowed, as the
    // field is a double, unlike the whole seconds of the bonus timers.
    if (c.waitTime <= 0) throw f.Fail("waitTime", "must be above 0");
}

void BindButtonHint(Scripts::Ui::ButtonHint& c, const engine::Fields& f) { c.line = &f.Object("line"); }

// Only the outer slider has to exist. The inner slider and the text may be null, and innerActive
// is off by default, so a plain one-bar progress needs a single field.
void BindProgress(Scripts::Ui::Progress& c, const engine::Fields& f) {
    c.innerProgress = f.OptionalComponent<engine::Slider>("innerProgress");
    c.outerProgress = &f.Component<engine::Slider>("outerProgress");
    c.txt = f.OptionalComponent<engine::Text>("txt");
    c.innerActive = f.Bool("innerActive", false);
}

}  // namespace

// Shared by the overlay binders here and by the fight screens, so it sits outside the unnamed
// namespace. It takes the OverlayBase part of any screen and needs both btnClose and rectTransform
// in the layout; a screen without a btnClose key has to bind its root object itself.
void BindOverlayBase(Scripts::Screens::Overlay::OverlayBase& c, const engine::Fields& f) {
    c.btnClose = &f.Component<engine::Button>("btnClose");
    // Every overlay's close button answers Escape and the back key, without each layout saying so.
    c.btnClose->cancel = true;
    c.rectTransform = &f.Object("rectTransform");
}

// Gives the builder the name, type and binder of each component bound above. A binder without a
// row here is never used, and a type can have a place in BindOverlayScreen without being
// registered in this function, since the two lists are kept separately.
void RegisterScreenComponents(engine::LayoutBuilder& builder) {
    builder.Register<Menu>("Menu", BindMenu);
    builder.Register<Scripts::Ui::MenuItem>("MenuItem", BindMenuItem);
    builder.Register<Scripts::Screens::Overlay::OverlayScreen>("OverlayScreen", BindOverlayScreen);
    builder.Register<Scripts::Screens::Overlay::DockUnlock>("DockUnlock", BindDockUnlock);
    builder.Register<Scripts::Screens::Overlay::ShipInfo>("ShipInfo", BindShipInfo);
    builder.Register<Scripts::Screens::MapBuilding>("MapBuilding", BindMapBuilding);
    builder.Register<Scripts::Screens::Overlay::BuildingUnlockedScreen>("BuildingUnlockedScreen",
                                                                        BindBuildingUnlockedScreen);
    builder.Register<Scripts::Screens::Overlay::BonusMoney>("BonusMoney", BindBonusMoney);
    builder.Register<Scripts::Screens::Overlay::DockScreen>("DockScreen", BindDockScreen);
    builder.Register<Scripts::Screens::Overlay::ShipShop>("ShipShop", BindShipShop);
    builder.Register<Scripts::Screens::Overlay::ShipInventory>("ShipInventory", BindShipInventory);
    builder.Register<Scripts::Screens::Overlay::ShipSell>("ShipSell", BindShipSell);
    builder.Register<Scripts::Screens::Overlay::ShipToInventory>("ShipToInventory", BindShipToInventory);
    builder.Register<Scripts::Screens::Overlay::ShopScreen>("ShopScreen", BindShopScreen);
    builder.Register<Scripts::Screens::Overlay::ShopConfirmScreen>("ShopConfirmScreen", BindShopConfirmScreen);
    builder.Register<Scripts::Screens::Overlay::RewardPopupScreen>("RewardPopupScreen", BindRewardPopupScreen);
    builder.Register<Scripts::Screens::Overlay::VideoMoney>("VideoMoney", BindVideoMoney);
    builder.Register<Scripts::Ui::CalvexButton>("CalvexButton", BindCalvexButton);
    builder.Register<Scripts::Ui::MaterialSwitcher>("MaterialSwitcher", BindMaterialSwitcher);
    builder.Register<Scripts::Ui::LongClick>("LongClick", BindLongClick);
    builder.Register<Scripts::Ui::ButtonHint>("ButtonHint", BindButtonHint);
    builder.Register<Scripts::Ui::Progress>("Progress", BindProgress);
}

}  // namespace scene
