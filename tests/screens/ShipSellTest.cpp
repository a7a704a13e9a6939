#include <gtest/gtest.h>

#include "DockScreenScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/OriginalText.h"
#include "screens/ShipSell.h"
#include "screens/ShipToInventory.h"

namespace dockscreen_test {
namespace {

using View = DockScreen::View;
using Scripts::Screens::Overlay::ShipSell;
using Scripts::Screens::Overlay::ShipToInventory;

class ShipSellTest : public DockScreenScene {
protected:
    void SetUp() override {
        DockScreenScene::SetUp();
        sell = Scripts::Screens::Overlay::OverlayScreen::Instance()->shipSell;
        toInventory = Scripts::Screens::Overlay::OverlayScreen::Instance()->shipToInventory;
        ASSERT_NE(sell, nullptr);
        ASSERT_NE(toInventory, nullptr);
    }
    ShipSell* sell = nullptr;
    ShipToInventory* toInventory = nullptr;
};

// A sale gives back the card price whatever the level, the ship leaves the fleet, and the open
// inventory forgets it.
TEST_F(ShipSellTest, SellingGivesTheCardPriceBack) {
    Kind(1).SetShipCardsCount(3);
    ShipUser& ship = Undocked(1, 17);
    screen->Show(View::Inventory);
    ASSERT_EQ(InventoryEntries().size(), 1u);
    const int sold = Event("shipSold").raiseCount();
    sell->Show(ship);
    EXPECT_EQ(sell->txt->text()->text, "You get 10 cards of it back. Its upgrades are not refunded.");
    sell->btnSell->Click();
    EXPECT_EQ(Kind(1).shipCardsCount(), 13);
    EXPECT_EQ(Event("shipSold").raiseCount(), sold + 1);
    EXPECT_EQ(Fleet().BySize(Size::Small).size(), 1u);  // the starter ship
    EXPECT_TRUE(InventoryEntries().empty());
    EXPECT_TRUE(screen->emptyInfo->activeSelf());
    EXPECT_EQ(screen->inventorySize->text, "0");
    // A second tap while the dialog shrinks sells nothing more.
    sell->btnSell->Click();
    EXPECT_EQ(Kind(1).shipCardsCount(), 13);
    EXPECT_EQ(Event("shipSold").raiseCount(), sold + 1);
    Frames(30);
    EXPECT_FALSE(sell->gameObject().activeSelf());
}

// A sale and a move out of a dock are on disk at once.
TEST_F(ShipSellTest, SaleAndMoveAreSavedAtOnce) {
    ShipUser& spare = Undocked(2);
    sell->Show(spare);
    sell->Sell();
    EXPECT_EQ(SavedFleet().size(), 1u);
    EXPECT_EQ(SavedCards(2), 15);
    toInventory->Show(*Dock(1).shipUser());
    toInventory->Yes();
    EXPECT_FALSE(SavedFleet()[0].contains("port"));
}

TEST_F(ShipSellTest, ClosingSellsNothing) {
    ShipUser& ship = Undocked(2);
    sell->Show(ship);
    sell->btnClose->Click();
    Frames(30);
    EXPECT_FALSE(sell->gameObject().activeSelf());
    EXPECT_EQ(Fleet().BySize(Size::Small).size(), 2u);
    EXPECT_EQ(Kind(2).shipCardsCount(), 0);
}

// The move keeps the ship and its level; it is then listed in the inventory of its size and the
// income no longer counts it.
TEST_F(ShipSellTest, MovingToTheInventoryKeepsTheShip) {
    ShipUser& starter = *Dock(1).shipUser();
    starter.Upgrade();
    auto* rate = game->scene().root().GetComponentInChildren<Scripts::Ui::CreditsPerSecondUpdate>();
    ASSERT_NE(rate, nullptr);
    ASSERT_GT(Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond, LargeNumber::Zero());
    toInventory->Show(starter);
    toInventory->yesBtn->Click();
    EXPECT_FALSE(Dock(1).HasShip());
    EXPECT_EQ(starter.port, nullptr);
    EXPECT_EQ(starter.level(), 2);
    EXPECT_EQ(Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond, LargeNumber::Zero());
    screen->Show(View::Inventory);
    ASSERT_EQ(InventoryEntries().size(), 1u);
    EXPECT_EQ(InventoryEntries()[0]->shipUser.get(), &starter);
    Frames(30);
    EXPECT_FALSE(toInventory->gameObject().activeSelf());
}

TEST_F(ShipSellTest, SaleRefreshesTheIncomeRate) {
    ShipUser& ship = Undocked(2);
    auto* rate = game->scene().root().GetComponentInChildren<Scripts::Ui::CreditsPerSecondUpdate>();
    ASSERT_NE(rate, nullptr);
    const LargeNumber before = Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond;
    // Docking it raises the income; selling it (after it left the dock) gives the old rate back.
    Bought(2).SetShip(&ship, 0);
    ASSERT_GT(Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond, before);
    Dock(2).RemoveShip();
    sell->Show(ship);
    sell->Sell();
    EXPECT_EQ(Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond, before);
}

}  // namespace
}  // namespace dockscreen_test
