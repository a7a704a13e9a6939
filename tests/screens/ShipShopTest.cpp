#include <gtest/gtest.h>

#include "../CaseName.h"
#include "DockScreenScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace dockscreen_test {
namespace {

using brontavo::test::operator<<;

using View = DockScreen::View;

class ShipShopTest : public DockScreenScene {
protected:
    // The shop entry of a kind, with the screen open on the kind's size.
    ShipShop& EntryOf(int kind) {
        screen->ShowForDock(Kind(kind).shipSize);
        for (ShipShop* entry : ShownEntries())
            if (entry->ship == &Kind(kind)) return *entry;
        ADD_FAILURE() << "no entry for kind " << kind;
        return *ShownEntries().front();
    }
    static int Count(int kind) { return static_cast<int>(Fleet().BySize(Kind(kind).shipSize).size()); }
};

struct CardsCase {
    const char* name;
    int cards;  // against the Dinghy's price of 10
    bool buys;
    int left;
    const char* label;
};

class ShipShopCardsTest : public ShipShopTest, public ::testing::WithParamInterface<CardsCase> {};

TEST_P(ShipShopCardsTest, BuysWithEnoughCardsAndSpendsOnlyThePrice) {
    const CardsCase& c = GetParam();
    Kind(1).SetShipCardsCount(c.cards);
    ShipShop& entry = EntryOf(1);
    EXPECT_EQ(entry.buyButton->interactable(), c.buys);
    EXPECT_FLOAT_EQ(entry.priceProgress->normalizedValue(), std::min(1.0f, c.cards / 10.0f));
    const int before = Count(1);
    entry.Buy();
    EXPECT_EQ(Count(1), before + (c.buys ? 1 : 0));
    EXPECT_EQ(Kind(1).shipCardsCount(), c.left);
    EXPECT_EQ(entry.price->text, c.label);
}

INSTANTIATE_TEST_SUITE_P(Cards, ShipShopCardsTest,
                         ::testing::Values(CardsCase{"OneShort", 9, false, 9, "9/10"},
                                           CardsCase{"ExactlyThePrice", 10, true, 0, "0/10"},
                                           CardsCase{"MoreThanThePrice", 1234, true, 1224, "1,224/10"}),
                         brontavo::test::CaseName{});

// What the cards paid for is on disk at once, not only at the next autosave.
TEST_F(ShipShopTest, PurchaseIsSavedAtOnce) {
    Kind(2).SetShipCardsCount(15);
    ShipShop& entry = EntryOf(2);
    const std::size_t before = Fleet().All().size();
    entry.Buy();
    ASSERT_EQ(SavedFleet().size(), before + 1);
    EXPECT_EQ(SavedFleet().back()["ship"], 2);
    EXPECT_EQ(SavedCards(2), 0);
}

TEST_F(ShipShopTest, AfterSpendingTheLastCardsTheButtonIsDisabled) {
    Kind(1).SetShipCardsCount(10);
    ShipShop& entry = EntryOf(1);
    entry.buyButton->Click();
    EXPECT_FALSE(entry.buyButton->interactable());
    const int before = Count(1);
    entry.buyButton->Click();
    EXPECT_EQ(Count(1), before);
}

// The new ship goes into the dock the screen was opened from, even with an earlier free dock
// of the same size, and the screen steps aside to show it sailing.
TEST_F(ShipShopTest, BoughtShipGoesIntoTheDockTheShopWasOpenedFrom) {
    Bought(3);
    auto& opened = Dock(3);
    ASSERT_FALSE(Dock(2).HasShip());
    Kind(1).SetShipCardsCount(10);
    opened.inventoryButton->Click();
    const int instant = Event("shipInstantToPort").raiseCount();
    ShownEntries().front()->buyButton->Click();
    ASSERT_TRUE(opened.HasShip());
    EXPECT_EQ(opened.shipUser()->getShip(), &Kind(1));
    EXPECT_FALSE(Dock(2).HasShip());
    EXPECT_EQ(Ports().lastFree, nullptr);
    EXPECT_EQ(Event("shipInstantToPort").raiseCount(), instant + 1);
    Frames(30);
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

// Opened from a small dock, a medium ship goes to the first free medium dock, or without one
// into the inventory, and then no ship went straight to a dock.
TEST_F(ShipShopTest, ShipOfAnotherSizeFindsItsOwnDockOrTheInventory) {
    Bought(2).inventoryButton->Click();
    Kind(5).SetShipCardsCount(80);
    screen->tabMedium->Click();
    ShipShop& trawler = *ShownEntries().front();
    ASSERT_EQ(trawler.ship, &Kind(5));
    const int instant = Event("shipInstantToPort").raiseCount();
    trawler.Buy();
    ShipUser* first = Fleet().BySize(Size::Medium).back();
    EXPECT_EQ(first->port, nullptr);
    EXPECT_EQ(Event("shipInstantToPort").raiseCount(), instant);
    EXPECT_EQ(Ports().lastFree, &Dock(2));

    Bought(4);
    trawler.Buy();
    EXPECT_EQ(Fleet().BySize(Size::Medium).back()->port, &Dock(4));
    EXPECT_EQ(Event("shipInstantToPort").raiseCount(), instant + 1);
}

// A kind not found shows how to find it instead of the buy controls, whatever the cards.
TEST_F(ShipShopTest, KindNotFoundShowsTheFightThatFindsIt) {
    Kind(3).SetShipCardsCount(500);
    ShipShop& entry = EntryOf(3);
    EXPECT_FALSE(entry.buyButton->gameObject().activeSelf());
    EXPECT_FALSE(entry.priceProgress->gameObject().activeSelf());
    EXPECT_FALSE(entry.exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(entry.unlock->gameObject().activeSelf());
    EXPECT_EQ(entry.unlock->text()->text, "Win fight 4 to find this ship");
    Kind(3).SetFound(true);
    entry.Check();
    EXPECT_TRUE(entry.buyButton->gameObject().activeSelf());
    EXPECT_FALSE(entry.unlock->gameObject().activeSelf());
}

TEST_F(ShipShopTest, StarterShipCountsAsFoundWithoutItsFlag) {
    Kind(1).SetFound(false);
    Kind(1).SetShipCardsCount(10);
    EXPECT_TRUE(EntryOf(1).buyButton->interactable());
}

TEST_F(ShipShopTest, LevelOneFiguresOfTheKind) {
    ShipShop& entry = EntryOf(2);
    const Ship& skiff = Kind(2);
    EXPECT_EQ(entry.capacity->text, Scripts::Utils::FormatNumber(skiff.CapacityForLevel(1)));
    EXPECT_EQ(entry.duration->text, Scripts::Utils::FormatNumber(double{skiff.speedInSeconds}) + "s");
    EXPECT_EQ(entry.health->text, Scripts::Utils::FormatNumber(skiff.HealthForLevel(1)));
    EXPECT_EQ(entry.attack->text, Scripts::Utils::FormatNumber(skiff.DamageForLevel(1)));
    EXPECT_EQ(entry.damage->text, Scripts::Utils::FormatNumber(skiff.DamagePerSecondForLevel(1)) + "/s");
    EXPECT_EQ(entry.reloadTime->text, Scripts::Utils::FormatNumber(double{skiff.reloadInSeconds}) + "s");
}

struct StepCase {
    const char* name;
    int step;
    int cards;
    bool arrow;
    int after;
};

class ShipShopTutorialTest : public ShipShopTest, public ::testing::WithParamInterface<StepCase> {};

// The arrow points at a usable buy button at step 5 only; a purchase moves step 5 on, no other.
// Opening the shop at step 4, as an empty dock's Add Ship does, is opening the Shipyard: the shop
// is then at step 5, so the starter ship's cards buy the ship the tutorial waits for.
TEST_P(ShipShopTutorialTest, ArrowAndStep) {
    const StepCase& c = GetParam();
    SetStep(c.step);
    Kind(1).SetShipCardsCount(c.cards);
    ShipShop& entry = EntryOf(1);
    EXPECT_EQ(entry.tutorialArrow->activeSelf(), c.arrow);
    entry.Buy();
    EXPECT_EQ(Step(), c.after);
    EXPECT_FALSE(entry.tutorialArrow->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Steps, ShipShopTutorialTest,
                         ::testing::Values(StepCase{"StepFive", 5, 10, true, 6},
                                           StepCase{"StepFiveTooFewCards", 5, 9, false, 5},
                                           StepCase{"StepFourOpensTheShipyard", 4, 10, true, 6},
                                           StepCase{"StepThree", 3, 10, false, 3},
                                           StepCase{"StepSeven", 7, 10, false, 7}),
                         brontavo::test::CaseName{});

TEST_F(ShipShopTest, ArrowHidesWithTheScreen) {
    SetStep(5);
    Kind(1).SetShipCardsCount(10);
    ShipShop& entry = EntryOf(1);
    ASSERT_TRUE(entry.tutorialArrow->activeSelf());
    screen->tabMedium->Click();
    EXPECT_FALSE(entry.tutorialArrow->activeSelf());
}

}  // namespace
}  // namespace dockscreen_test
