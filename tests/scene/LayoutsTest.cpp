/*
 * Builds the shipped top bar, menu and fight layouts and checks that their objects are wired
 * together as the code expects. The fixture first provides the assets, controllers and component
 * types that the layouts refer to, then loads the files in one call. The tests look objects up by
 * path, compare sprites and references, and click the menu's buttons to see the views change. A
 * listener outside the layouts counts how often the fade event is raised.
 */
#include <gtest/gtest.h>

#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "data/FightManager.h"
#include "fleet/ShipUserController.h"

#include <filesystem>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/FightMap.h"
#include "scene/Components.h"
#include "screens/Menu.h"
#include "screens/MenuItem.h"
#include "screens/OverlayScreen.h"
#include "ui/CalvexButton.h"

namespace {

// The asset directory is a macro set by the build, so the tests read the real layout files and
// fail if a renamed object breaks a path used here.
const std::filesystem::path kLayouts = std::filesystem::path(BRONTAVO_ASSET_DIR) / "layouts";

// The top bar, the fight map and the bottom menu as authored, built the way the game builds them.
class MenuLayoutTest : public ::testing::Test {
protected:
    // Declared before the scene and so destroyed after it, which keeps the events and values alive
    // as long as the components that use them.
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    int fades = 0;

    void SetUp() override {
        // Singletons are shared by the whole process, so leftovers of an earlier test are cleared
        // before new instances are built.
        testing_support::ResetSingletons<Scripts::Ui::Menu, Scripts::Screens::Overlay::OverlayScreen, Scripts::Controller::ShipUserController,
                                         Scripts::Bonus::MoneyBoost>();
        engine::Scene::SetCurrent(&scene);
        // Has to be in place before the layouts are loaded, as their components refer to assets by
        // name.
        engine::AssetRegistry::Install(&assets);
        auto& fade = assets.Add<Scripts::Objects::GameEvent>("fadeEvent");
        auto& counter = scene.CreateObject("FadeCounter").AddComponent<Scripts::GameEventListener>();
        counter.SetEvent(&fade);
        // The counter belongs to the fixture object, which outlives the scene's listener during a
        // test, so capturing this is enough.
        counter.AddResponse([this] { ++fades; });
        // The top bar's amount labels read the wallets and the fleet.
        assets.Add<Scripts::Objects::DoubleValue>("Credits");
        assets.Add<Scripts::Objects::DoubleValue>("Premium");
        auto& controllers = scene.CreateObject("Controllers");
        scene.CreateObject("ShipUserController", &controllers).AddComponent<Scripts::Controller::ShipUserController>();
        // The income label learns of the boost from it.
        scene.CreateObject("MoneyBoost", &controllers).AddComponent<Scripts::Bonus::MoneyBoost>();
        // Component types have to be known before loading, because an unknown type name makes the
        // builder throw.
        scene::RegisterWidgetComponents(builder);
        scene::RegisterScreenComponents(builder);
        scene::RegisterFleetComponents(builder);
        scene::RegisterFightComponents(builder);
        scene::RegisterServiceComponents(builder);  // the top bar's gear
        // The fight map opens the fight preview, which the fight screens' layout holds.
        assets.Add<Scripts::Data::FightManager>("FightManager");
        assets.Add<Scripts::Objects::DoubleValue>("Munition");
        for (const char* event : {"shootEvent", "deadEvent", "winEvent", "looseEvent"})
            assets.Add<Scripts::Objects::GameEvent>(event);
        std::vector<std::filesystem::path> files;
        for (const char* file : {"FightMap.json", "TopBar.json", "Menu.json", "FightScreens.json"})
            files.push_back(kLayouts / file);
        // Loaded together because the files point into each other: the menu refers to the top bar
        // and the fight map, and the fight map to the fight preview.
        builder.LoadFiles(files);
        // Shows that the singleton is the menu just built and not another one. A fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_EQ(Scripts::Ui::Menu::Instance(), At("Menu").GetComponent<Scripts::Ui::Menu>());
    }
    void TearDown() override { engine::AssetRegistry::Install(nullptr); }

    [[nodiscard]] engine::GameObject& At(const std::string& path) const {
        engine::GameObject* o = scene.Find(path);
        // Throwing turns a wrong path into a test failure that names it, where dereferencing null
        // would end the whole run.
        if (!o) throw std::out_of_range("no object at " + path);
        return *o;
    }
};

TEST_F(MenuLayoutTest, TopBarHasTheLabelsOthersFillIn) {
    for (const char* path : {"TopBar/Credits", "TopBar/CreditsPerSecond", "TopBar/Premium"})
        EXPECT_NE(At(path).GetComponent<engine::Text>(), nullptr) << path;
    EXPECT_EQ(At("TopBar").GetComponent<engine::Image>()->sprite, "topbar");
    EXPECT_EQ(At("TopBar/CoinIcon").GetComponent<engine::Image>()->sprite, "coin");
    EXPECT_EQ(At("TopBar/PremiumIcon").GetComponent<engine::Image>()->sprite, "premium");
}

TEST_F(MenuLayoutTest, MenuHasFiveItemsWithIconMarkerAndLock) {
    auto* menu = At("Menu").GetComponent<Scripts::Ui::Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items.size(), 5u);
    // The top bar and the fight map come from other files, so these two checks also cover
    // references across layouts.
    EXPECT_EQ(menu->topBar, &At("TopBar"));
    EXPECT_EQ(menu->fightMap, At("FightMap").GetComponent<Scripts::Fight::FightMap>());
    for (std::string item : {"Shop", "Dock", "Booster", "Map", "Fight"}) {
        // The sprite name is derived from the object name: "Shop" becomes "menu_Shop" and then
        // "menu_shop".
        std::string sprite = "menu_" + item;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and char may be signed.
        for (char& ch : sprite) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(At("Menu/" + item + "/Icon").GetComponent<engine::Image>()->sprite, sprite);
        EXPECT_EQ(At("Menu/" + item + "/Lock/Icon").GetComponent<engine::Image>()->sprite, "lock");
        auto* menuItem = At("Menu/" + item).GetComponent<Scripts::Ui::MenuItem>();
        ASSERT_NE(menuItem, nullptr);
        EXPECT_EQ(menuItem->active, &At("Menu/" + item + "/Active"));
        // The map is the view shown at the start, so its marker alone is lit.
        EXPECT_EQ(At("Menu/" + item + "/Active").activeSelf(), item == "Map");
        // Without the map buildings nothing locks an item.
        EXPECT_FALSE(At("Menu/" + item + "/Lock").activeSelf()) << item;
        EXPECT_TRUE(At("Menu/" + item).GetComponent<engine::Button>()->interactable()) << item;
    }
}

TEST_F(MenuLayoutTest, LockedItemLooksGreyButItsLockDoesNot) {
    // False locks the item. The lock's icon is a descendant of the same item, so greying
    // everything below it would wrongly include the lock; the Map item shows that its neighbours
    // are left alone.
    At("Menu/Shop").GetComponent<Scripts::Ui::MenuItem>()->Check(false);
    EXPECT_EQ(At("Menu/Shop/Icon").GetComponent<engine::Image>()->material, engine::Material::Gray);
    EXPECT_EQ(At("Menu/Shop/Lock/Icon").GetComponent<engine::Image>()->material, engine::Material::Normal);
    EXPECT_EQ(At("Menu/Map/Icon").GetComponent<engine::Image>()->material, engine::Material::Normal);
}

TEST_F(MenuLayoutTest, FightAndMapSwitchTheViews) {
    // The fight map is found by path although it is inactive, so the lookup covers hidden objects
    // too.
    EXPECT_FALSE(At("FightMap").activeSelf());
    At("Menu/Fight").GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(At("FightMap").activeSelf());
    EXPECT_FALSE(At("TopBar").activeSelf());
    At("Menu/Map").GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(At("FightMap").activeSelf());
    EXPECT_TRUE(At("TopBar").activeSelf());
    // One fade for each of the two switches, to the fight and back.
    EXPECT_EQ(fades, 2);
}

}  // namespace
