/*
 * Checks that the menu keeps one current item, switches between the map and the fight view, and
 * hides overlay screens as it does so. The fixture builds a small scene by hand: the screens
 * first, then the overlay registry that points to them, then the menu with its five items. A click
 * on an item goes to the menu, which changes the view, the top bar and the marks, and a listener
 * on the fade event counts the real switches. OverlayScreen and Menu are singletons, so they are
 * reset before each scene is built.
 */
#include <gtest/gtest.h>

#include <map>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "fight/FightMap.h"
#include "persistence/WelcomeBack.h"
#include "screens/DockUnlock.h"
#include "screens/Menu.h"
#include "screens/MenuItem.h"
#include "screens/OverlayScreen.h"

namespace {

using Scripts::Fight::FightMap;
using Scripts::Objects::GameEvent;
using Scripts::Screens::Overlay::DockUnlock;
using Scripts::Screens::Overlay::OverlayScreen;
using Scripts::Screens::Overlay::WelcomeBack;
using Scripts::Ui::Menu;
using Scripts::Ui::MenuItem;
using Item = Menu::Item;

// The scene the menu lives in: top bar, fight map, two registered screens and the five items.
class MenuTest : public ::testing::Test {
protected:
    // Declared before the scene so that it is destroyed after it, since objects in the scene point
    // to events held here.
    engine::AssetRegistry assets;
    engine::Scene scene;
    GameEvent* fade = nullptr;
    int fades = 0;
    engine::GameObject* topBar = nullptr;
    FightMap* fightMap = nullptr;
    DockUnlock* dockUnlock = nullptr;
    WelcomeBack* welcomeBack = nullptr;
    OverlayScreen* overlays = nullptr;
    Menu* menu = nullptr;
    std::map<Item, MenuItem*> items;

    // The order matters: old singletons go first, then the scene and the registry are made
    // current, and only then are objects created. The fight map is hidden by hand to match a menu
    // that starts on the map. The closing assertions stop a test at once if an instance from an
    // earlier scene is still registered.
    void SetUp() override {
        testing_support::ResetSingletons<OverlayScreen, Menu>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        fade = &assets.Add<GameEvent>("fadeEvent");
        auto& counter = scene.CreateObject("FadeCounter").AddComponent<Scripts::GameEventListener>();
        counter.SetEvent(fade);
        counter.AddResponse([this] { ++fades; });
        topBar = &scene.CreateObject("TopBar");
        fightMap = &scene.CreateObject("FightMap").AddComponent<FightMap>();
        fightMap->Hide();
        dockUnlock = &scene.CreateObject("DockUnlock").AddComponent<DockUnlock>();
        welcomeBack = &scene.CreateObject("WelcomeBack").AddComponent<WelcomeBack>();
        BuildOverlays();
        BuildMenu();
        ASSERT_EQ(OverlayScreen::Instance(), overlays);
        ASSERT_EQ(Menu::Instance(), menu);
    }

    // The registry is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is gone.
    void TearDown() override { engine::AssetRegistry::Install(nullptr); }

    // Staging holds the object back until Commit, so both screens are already registered when the
    // OverlayScreen wakes.
    void BuildOverlays() {
        auto staged = scene.Stage("Overlays");
        overlays = &staged->AddComponent<OverlayScreen>();
        overlays->Add(&OverlayScreen::dockUnlock, dockUnlock);
        overlays->Add(&OverlayScreen::welcomeBack, welcomeBack);
        scene.Commit(std::move(staged));
    }

    // The items are built as children of the staged menu, so the menu finds all five when it
    // wakes. The fixture sets neither an item's btn nor its menu; the tests rely on both being
    // filled in once the tree is committed, which is why each item gets a Button on its own
    // object.
    void BuildMenu() {
        auto staged = scene.Stage("Menu");
        menu = &staged->AddComponent<Menu>();
        menu->fightMap = fightMap;
        menu->topBar = topBar;
        for (Item item : {Item::Shop, Item::Dock, Item::Booster, Item::Map, Item::Fight}) {
            auto& object = engine::Scene::AdoptStaged(*staged, scene.Stage("Item"));
            object.AddComponent<engine::Button>();
            auto& menuItem = object.AddComponent<MenuItem>();
            menuItem.item = item;
            menuItem.active = &engine::Scene::AdoptStaged(object, scene.Stage("Active"));
            menuItem.lockOverlay = &engine::Scene::AdoptStaged(object, scene.Stage("Lock"));
            menuItem.lockOverlay->SetActive(false);
            menuItem.fadeEvent = fade;
            items[item] = &menuItem;
        }
        scene.Commit(std::move(staged));
    }

    // Switches the screens on directly, without an opening animation or sound, so that a test can
    // see whether the menu hides them again.
    void ShowScreens() {
        dockUnlock->gameObject().SetActive(true);
        welcomeBack->gameObject().SetActive(true);
    }
    [[nodiscard]] bool Current(Item item) const { return items.at(item)->active->activeSelf(); }
    // An item counts as locked when both signs agree: the overlay is shown and the button refuses
    // clicks.
    [[nodiscard]] bool Locked(Item item) const {
        return items.at(item)->lockOverlay->activeSelf() && !items.at(item)->btn->interactable();
    }
};

// The two screens were created active, so finding them hidden here shows that building the scene
// put them away.
TEST_F(MenuTest, StartsOnTheMapWithEveryScreenHidden) {
    EXPECT_EQ(menu->items.size(), 5u);
    for (auto [item, menuItem] : items) EXPECT_EQ(Current(item), item == Item::Map);
    EXPECT_FALSE(menu->fightActive);
    EXPECT_FALSE(dockUnlock->gameObject().activeSelf());
    EXPECT_FALSE(welcomeBack->gameObject().activeSelf());
    EXPECT_EQ(items[Item::Fight]->menu, menu);
}

TEST_F(MenuTest, NoItemIsLockedByItself) {
    // The map buildings lock their items; an item no building controls stays open.
    for (auto [item, menuItem] : items) EXPECT_FALSE(Locked(item));
}

// Clicking the same item twice must not raise the event again, so the count runs 1, 1, 2, 2, 3
// over the five clicks. The top bar is always the opposite of the fight view.
TEST_F(MenuTest, FadeEventCountsOnlyRealViewSwitches) {
    struct Step {
        Item click;
        int fades;
        bool fightActive;
    };
    const Step steps[] = {{Item::Fight, 1, true},
                          {Item::Fight, 1, true},
                          {Item::Map, 2, false},
                          {Item::Map, 2, false},
                          {Item::Fight, 3, true}};
    for (const Step& step : steps) {
        items[step.click]->btn->Click();
        EXPECT_EQ(fades, step.fades);
        EXPECT_EQ(menu->fightActive, step.fightActive);
        EXPECT_EQ(fightMap->visible(), step.fightActive);
        EXPECT_EQ(topBar->activeSelf(), !step.fightActive);
        EXPECT_TRUE(Current(step.click));
    }
}

// A real switch would hide DockUnlock, and a switch to the fight would hide the top bar. Both are
// turned on by hand before the repeated click, so finding them still on shows that the click was
// ignored completely and not just left uncounted.
TEST_F(MenuTest, ClickingTheCurrentItemDoesNothing) {
    ShowScreens();
    items[Item::Map]->Click();
    EXPECT_TRUE(dockUnlock->gameObject().activeSelf());
    EXPECT_EQ(fades, 0);
    items[Item::Fight]->Click();
    ShowScreens();
    topBar->SetActive(true);
    items[Item::Fight]->Click();
    EXPECT_TRUE(dockUnlock->gameObject().activeSelf());
    EXPECT_TRUE(topBar->activeSelf());
    EXPECT_EQ(fades, 1);
}

TEST_F(MenuTest, SwitchingViewsHidesScreensButWelcomeBack) {
    // The menu starts on the map, so Fight followed by Map makes both clicks real switches. The
    // other order would begin with a click on the current item, which does nothing.
    for (Item item : {Item::Fight, Item::Map}) {
        ShowScreens();
        items[item]->Click();
        EXPECT_FALSE(dockUnlock->gameObject().activeSelf());
        EXPECT_TRUE(welcomeBack->gameObject().activeSelf());
    }
}

TEST_F(MenuTest, LockedItemIgnoresClicksUntilUnlocked) {
    items[Item::Fight]->Check(false);
    EXPECT_TRUE(Locked(Item::Fight));
    // The lock is tried in two ways: through the button, which is not interactable, and by calling
    // the item directly, which goes around the button and so needs the item's own refusal.
    items[Item::Fight]->btn->Click();
    items[Item::Fight]->Click();
    EXPECT_TRUE(Current(Item::Map));
    EXPECT_EQ(fades, 0);
    EXPECT_FALSE(fightMap->visible());
    items[Item::Fight]->Check(true);
    EXPECT_FALSE(items[Item::Fight]->lockOverlay->activeSelf());
    items[Item::Fight]->btn->Click();
    EXPECT_TRUE(Current(Item::Fight));
    EXPECT_EQ(fades, 1);
}

// Close goes back to whichever view lies underneath, map or fight. Activate moves the mark without
// changing that view, and the top bar is forced on so that Close has something to undo: it stays
// on over the map and goes off again over the fight.
TEST_F(MenuTest, CloseReturnsToTheBaseView) {
    struct Case {
        Item base;
        bool topBarAfterClose;
    };
    for (Case c : {Case{Item::Map, true}, Case{Item::Fight, false}}) {
        // The first case already stands on the map, so the click is needed for the second case
        // only.
        if (!Current(c.base)) items[c.base]->Click();
        // A screen opened from the menu marks its own item and shows the top bar (the shop does).
        menu->Activate(Item::Shop);
        topBar->SetActive(true);
        menu->Close();
        EXPECT_TRUE(Current(c.base));
        EXPECT_FALSE(Current(Item::Shop));
        EXPECT_EQ(topBar->activeSelf(), c.topBarAfterClose);
    }
}

// Each of the five items is activated in turn and all five marks are read after it, so a mark left
// behind on the previous item would be noticed.
TEST_F(MenuTest, ActivateMarksExactlyOneItem) {
    for (auto [current, ignored] : items) {
        menu->Activate(current);
        for (auto [item, menuItem] : items) EXPECT_EQ(Current(item), item == current);
    }
}

// WelcomeBack is registered like DockUnlock, so its survival is an exception made by HideAll and
// not the result of a missing entry.
TEST_F(MenuTest, HideAllKeepsTheOfflineEarningsScreen) {
    ShowScreens();
    overlays->HideAll();
    EXPECT_FALSE(dockUnlock->gameObject().activeSelf());
    EXPECT_TRUE(welcomeBack->gameObject().activeSelf());
    EXPECT_EQ(OverlayScreen::Instance(), overlays);
}

// Runs without the fixture, so it has to reset the singleton itself. No screen is registered,
// which means HideAll must cope with unset entries and must leave unrelated objects in the scene
// alone.
TEST(OverlayScreen, EmptyRegistryHidesNothing) {
    testing_support::ResetSingletons<OverlayScreen>();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto& other = scene.CreateObject("Other");
    auto& overlays = scene.CreateObject("Overlays").AddComponent<OverlayScreen>();
    overlays.HideAll();
    EXPECT_TRUE(other.activeSelf());
}

}  // namespace
