#include <gtest/gtest.h>

#include "../CaseName.h"
#include "DockScreenScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Menu.h"
#include "screens/MenuItem.h"

namespace dockscreen_test {
namespace {

using brontavo::test::operator<<;

using View = DockScreen::View;

class DockScreenTest : public DockScreenScene {};

// One row per ship size, with the tab that selects it and the line the screen should then show.
struct SizeCase {
    const char* name;
    Size size;
    // A pointer to member, because the table is built before any screen exists; each test applies
    // it to its own screen.
    engine::Button* DockScreen::*tab;
    const char* info;
};

class DockScreenSizeTest : public DockScreenScene, public ::testing::WithParamInterface<SizeCase> {};

// The wording differs for the last size: the enum says XLarge, the tab is tabBig and the text says
// huge.
const SizeCase kSizeCases[] = {
    {"Small", Size::Small, &DockScreen::tabSmall, "Empty small docks: 0"},
    {"Medium", Size::Medium, &DockScreen::tabMedium, "Empty medium docks: 0"},
    {"Large", Size::Large, &DockScreen::tabLarge, "Empty large docks: 0"},
    {"XLarge", Size::XLarge, &DockScreen::tabBig, "Empty huge docks: 0"},
};

std::string TabSprite(const DockScreen& screen, engine::Button* DockScreen::*tab) {
    return (screen.*tab)->GetComponent<engine::Image>()->sprite;
}

// Each tab shows exactly the kinds of its size, in catalogue order, and only its own tab lights up.
TEST_P(DockScreenSizeTest, TabShowsTheKindsOfItsSizeOnly) {
    const SizeCase& c = GetParam();
    screen->Show(View::Dock);
    (screen->*c.tab)->Click();
    EXPECT_EQ(screen->dockInfo->text, c.info);
    // Goes over the whole table, so a tab that stays lit after another is chosen fails too.
    for (const SizeCase& other : kSizeCases)
        EXPECT_EQ(TabSprite(*screen, other.tab), other.tab == c.tab ? screen->btnActive : screen->btnInActive)
            << other.name;
    const auto kinds = Scripts::Controller::ShipController::Instance()->BySize(c.size);
    const auto shown = ShownEntries();
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(shown.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(shown[i]->ship, kinds[i]);
        EXPECT_EQ(shown[i]->shipName->text, kinds[i]->shipName);
    }
}

// An empty dock's "Add Ship" opens the shop of that dock's size.
TEST_P(DockScreenSizeTest, AddShipOpensTheShopOfTheDocksSize) {
    const SizeCase& c = GetParam();
    Scripts::Port::PortMap* dock = nullptr;
    for (auto* port : Ports().ports)
        if (port->shipSize == c.size && !port->HasShip()) {
            dock = &Bought(port->Id());
            break;
        }
    ASSERT_NE(dock, nullptr);
    dock->inventoryButton->Click();
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(screen->showView, View::Dock);
    EXPECT_EQ(screen->showSize, c.size);
    // The dock just bought stands empty, and the screen counts it.
    EXPECT_EQ(screen->dockInfo->text, DockScreen::DockInfoText(c.size, 1));
    EXPECT_TRUE(screen->shop->activeSelf());
    EXPECT_FALSE(screen->inventory->activeSelf());
    EXPECT_EQ(Ports().lastFree, dock);
    EXPECT_EQ(ShownEntries().front()->ship->shipSize, c.size);
}

// Two tests over four sizes give eight cases.
INSTANTIATE_TEST_SUITE_P(Sizes, DockScreenSizeTest, ::testing::ValuesIn(kSizeCases),
                         brontavo::test::CaseName{});

TEST_F(DockScreenTest, ReopensOnTheTabItWasClosedOn) {
    screen->Show(View::Dock);
    screen->tabMedium->Click();
    screen->btnClose->Click();
    // Half a second of frames lets the closing animation run out; the object is expected to be
    // inactive after that.
    Frames(30);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    screen->Show(View::Dock);
    EXPECT_EQ(screen->showSize, Size::Medium);
    EXPECT_EQ(screen->dockInfo->text, "Empty medium docks: 0");
    EXPECT_EQ(TabSprite(*screen, &DockScreen::tabMedium), screen->btnActive);
}

TEST_F(DockScreenTest, ShowingMarksTheDockItemAndClosingGivesTheMapBack) {
    auto* menu = Scripts::Ui::Menu::Instance();
    // Reports whether the highlight of the given menu item is on, and false when the menu has no
    // such item.
    auto item = [menu](Scripts::Ui::Menu::Item which) {
        for (auto* i : menu->items)
            if (i->item == which) return i->active->activeSelf();
        return false;
    };
    screen->Show(View::Dock);
    EXPECT_TRUE(item(Scripts::Ui::Menu::Item::Dock));
    screen->btnClose->Click();
    // No frame runs after the click, so the menu has to switch at once and not when the closing
    // animation ends.
    EXPECT_TRUE(item(Scripts::Ui::Menu::Item::Map));
    EXPECT_FALSE(item(Scripts::Ui::Menu::Item::Dock));
}

// Fewer kinds of a size than entries: the surplus hides, and a size with more shows them again.
TEST_F(DockScreenTest, SurplusEntriesHideAndComeBack) {
    auto& catalogue = Scripts::Controller::ShipController::Instance()->ships;
    // Leaves kind 5 as the only medium ship. The catalogue is cut before the screen is shown, so
    // the list is filled from the shortened one.
    std::erase_if(catalogue, [](Ship* kind) { return kind->shipSize == Size::Medium && kind->Id() != 5; });
    screen->Show(View::Dock);
    screen->tabMedium->Click();
    ASSERT_EQ(ShownEntries().size(), 1u);
    EXPECT_EQ(ShownEntries()[0]->ship->Id(), 5);
    screen->tabSmall->Click();
    // The four small kinds need entries that the medium tab had just hidden.
    EXPECT_EQ(ShownEntries().size(), 4u);
}

TEST_F(DockScreenTest, ViewButtonsTintTheChosenViewOpaque) {
    screen->Show(View::Dock);
    screen->btnInventory->Click();
    EXPECT_FLOAT_EQ(screen->btnInventory->GetComponent<engine::Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(screen->btnDock->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_TRUE(screen->inventory->activeSelf());
    EXPECT_FALSE(screen->shop->activeSelf());
}

// No undocked ship of the chosen size: the list is empty and says so, while the count still
// counts the undocked ships of every size.
TEST_F(DockScreenTest, EmptyInventoryOfOneSizeStillCountsTheOthers) {
    Undocked(FirstKindOf(Size::Medium));
    Undocked(FirstKindOf(Size::Large));
    screen->Show(View::Inventory);
    screen->tabSmall->Click();
    EXPECT_TRUE(InventoryEntries().empty());
    EXPECT_TRUE(screen->emptyInfo->activeSelf());
    // One medium and one large ship are undocked, so the count is 2 although the small list is
    // empty.
    EXPECT_EQ(screen->inventorySize->text, "2");
}

// Many undocked ships: one entry each, in fleet order; docked ships and other sizes stay out.
TEST_F(DockScreenTest, InventoryListsEveryUndockedShipOfTheSizeInFleetOrder) {
    std::vector<ShipUser*> small;
    for (int i = 0; i < 300; ++i) {
        small.push_back(&Undocked(1 + i % 2, 1 + i % 30));
        Undocked(FirstKindOf(Size::XLarge));
    }
    screen->Show(View::Inventory);
    const auto entries = InventoryEntries();
    ASSERT_EQ(entries.size(), small.size());
    for (std::size_t i = 0; i < small.size(); ++i) ASSERT_EQ(entries[i]->shipUser.get(), small[i]) << i;
    EXPECT_FALSE(screen->emptyInfo->activeSelf());
    // The starter ship sails from the first dock and is not counted.
    EXPECT_EQ(screen->inventorySize->text, "600");
    EXPECT_EQ(entries[1]->shipLevel->text()->text, "Level 2");
    EXPECT_EQ(entries[1]->shipName->text, "Skiff");
}

TEST_F(DockScreenTest, InventoryEntryFollowsItsShipsUpgrade) {
    ShipUser& ship = Undocked(2, 4);
    screen->Show(View::Inventory);
    ShipInventory& entry = *InventoryEntries().at(0);
    EXPECT_EQ(entry.shipLevel->text()->text, "Level 4");
    ship.Upgrade();
    // The same entry is read again without reopening the screen, so it must have followed the
    // upgrade by itself.
    EXPECT_EQ(entry.shipLevel->text()->text, "Level 5");
    EXPECT_EQ(entry.shipRevenue->text()->text,
              "<sprite name=\"coin\"> " + Scripts::Utils::FormatNumber(ship.RevenuePerSecond()) + "/s");
}

// The count of empty docks is the real one: every bought empty dock of the size, none of another.
TEST_F(DockScreenTest, DockInfoCountsTheEmptyBoughtDocksOfTheSize) {
    Bought(Ports().ports.back()->Id());
    int small = 0;
    for (auto* port : Ports().ports) small += port->shipSize == Size::Small && !port->HasShip();
    ASSERT_GE(small, 2);
    screen->Show(View::Dock);
    screen->tabSmall->Click();
    EXPECT_EQ(screen->dockInfo->text, "Empty small docks: " + std::to_string(small));
    EXPECT_EQ(DockScreen::DockInfoText(Size::XLarge, 1234), "Empty huge docks: 1,234");
}

// A ship bought while no dock of its size is free goes to the inventory: the open screen counts it
// at once, as it does a sale.
TEST_F(DockScreenTest, APurchaseIntoTheInventoryRefreshesTheCount) {
    screen->Show(View::Dock);
    screen->tabSmall->Click();
    ASSERT_EQ(screen->inventorySize->text, "0");
    ShipShop& entry = *ShownEntries().at(0);
    entry.ship->SetShipCardsCount(entry.ship->price);
    entry.ship->CheckFound();
    entry.Check();
    entry.buyButton->Click();
    EXPECT_EQ(screen->inventorySize->text, "1");
    EXPECT_EQ(screen->dockInfo->text, "Empty small docks: 0");
}

// Rebuilding throws the old entries away: a second showing lists each ship once.
TEST_F(DockScreenTest, RebuildingReplacesTheEntries) {
    Undocked(1);
    Undocked(2);
    screen->Show(View::Inventory);
    screen->SetView(View::Inventory);
    Frames(1);
    // Counts the raw children and not InventoryEntries, which would skip destroyed ones. The frame
    // before it gives the old entries time to leave the list.
    EXPECT_EQ(screen->scrollContentInventory->children().size(), 2u);
}

}  // namespace
}  // namespace dockscreen_test
