/*
 * Plays through the harbour's buildings from locked to bought and opened, changing state through
 * credits, dock purchases and tutorial steps and reading back flags, icons, menu locks and the
 * current step. A building must first become buyable, by dock count, by tutorial step or by the
 * helper that sets the flag. Buy then needs the full price in credits and raises the announcement,
 * and closing that leads to the building's screen if it has one. Credits, tutorial step and menu
 * are shared by the buildings of a scene, so the order of Pay, Buy and CloseUnlockedScreen
 * matters.
 */
#include "BuildingScene.h"

namespace screens_test {
namespace {

using Step = Scripts::Controller::TutorialController;

class MapBuildingTest : public BuildingScene {
protected:
    // at() throws for a type that has no building, so a gap in the scene fails the test instead of
    // yielding a null pointer to dereference.
    MapBuilding& Of(Type type) { return *buildings.at(type); }
    bool CanBuy(Type type) { return Of(type).building->canBuy; }
    // Sets the flag directly and so skips the dock count and the tutorial, which lets a test start
    // at the purchase. CheckGui then brings the buttons in line with the flag before they are read
    // or pressed.
    void MakeBuyable(Type type) {
        Of(type).building->canBuy = true;
        Of(type).CheckGui();
    }
};

TEST_F(MapBuildingTest, StartsLockedWithEveryBuildingMenuItemLocked) {
    for (auto [type, b] : buildings) {
        EXPECT_TRUE(Shown(b->lockIcon)) << static_cast<int>(type);
        EXPECT_FALSE(Shown(b->btnBuy)) << static_cast<int>(type);
        EXPECT_FALSE(b->btnOpen->interactable());
        EXPECT_TRUE(Shown(b->image));
        EXPECT_FALSE(Shown(b->imageFull));
    }
    for (Item item : {Item::Shop, Item::Dock, Item::Booster, Item::Fight}) EXPECT_TRUE(Locked(item));
    EXPECT_FALSE(Locked(Item::Map));
    // Captains and Artifacts are decoration: no name plate.
    EXPECT_TRUE(Shown(Of(Type::Dock).buildingNameWrapper));
    EXPECT_FALSE(Shown(Of(Type::Captains).buildingNameWrapper));
    EXPECT_FALSE(Shown(Of(Type::Artifacts).buildingNameWrapper));
    // The label carries the price of 100 that the tests below cover with Pay(100).
    EXPECT_EQ(Of(Type::Dock).btnBuyText->text()->text, "$ 100");
}

TEST_F(MapBuildingTest, CreditsExactlyEqualToThePriceBuyAndLeaveNothing) {
    MakeBuyable(Type::Booster);
    // 99.99 is 0.01 short of the price, so the button stays disabled. The second payment brings
    // the sum to exactly 100, which must count as enough and leave zero.
    Pay(99.99);
    EXPECT_FALSE(Of(Type::Booster).btnBuy->interactable());
    // Calling Buy directly goes round the disabled button, so this shows that Buy checks the
    // credits itself and plays no purchase sound when it refuses.
    Of(Type::Booster).Buy();
    EXPECT_FALSE(Of(Type::Booster).building->bought);
    EXPECT_EQ(purchaseSounds, 0);
    Pay(0.01);
    EXPECT_TRUE(Of(Type::Booster).btnBuy->interactable());
    Of(Type::Booster).Buy();
    EXPECT_EQ(credits->value(), LargeNumber(0));
    EXPECT_TRUE(Of(Type::Booster).building->bought);
    EXPECT_EQ(purchaseSounds, 1);
    EXPECT_TRUE(Shown(Of(Type::Booster).imageFull));
    EXPECT_FALSE(Shown(Of(Type::Booster).btnBuy));
    EXPECT_FALSE(Shown(Of(Type::Booster).lockIcon));
    EXPECT_TRUE(Of(Type::Booster).btnOpen->interactable());
    EXPECT_FALSE(Locked(Item::Booster));
    EXPECT_TRUE(Shown(unlocked));
    EXPECT_EQ(unlocked->txtName->text()->text, "Building_2!");
}

TEST_F(MapBuildingTest, DockPurchasesUnlockBoosterAndShopAtTheThirdAndFightAtTheFourth) {
    struct Case {
        int docks;
        bool booster, shop, fight;
    };
    const Case cases[] = {{1, false, false, false}, {2, false, false, false}, {3, true, true, false},
                          {4, true, true, true},    {5, true, true, true}};
    // The counter lives outside the loop, so a row buys just the docks still missing: the row for
    // 3 docks buys index 2 alone, on top of 0 and 1 from the rows before.
    int bought = 0;
    for (const Case& c : cases) {
        for (; bought < c.docks; ++bought) ports->ports[static_cast<std::size_t>(bought)]->SetPurchased(false);
        EXPECT_EQ(CanBuy(Type::Booster), c.booster) << c.docks << " docks";
        EXPECT_EQ(CanBuy(Type::Shop), c.shop) << c.docks << " docks";
        EXPECT_EQ(CanBuy(Type::Fight), c.fight) << c.docks << " docks";
        EXPECT_EQ(Shown(Of(Type::Fight).btnBuy), c.fight) << c.docks << " docks";
        // The dock count puts none of these three up for sale; the Dock building gets its flag
        // from tutorial step 3 instead.
        for (Type never : {Type::Dock, Type::Captains, Type::Artifacts}) EXPECT_FALSE(CanBuy(never));
    }
}

TEST_F(MapBuildingTest, OnlyTheMomentOfTheThirdOrFourthDockUnlocks) {
    BuyDocks(4);
    // Counts above four unlock nothing, even what is still locked.
    Of(Type::Fight).building->canBuy = false;
    Of(Type::Shop).building->canBuy = false;
    // Index 4 is the fifth dock. The two flags cleared above would come back if the rule were "at
    // least three" or "at least four" docks instead of the exact moment of reaching them.
    ports->ports[4]->SetPurchased(false);
    EXPECT_FALSE(CanBuy(Type::Fight));
    EXPECT_FALSE(CanBuy(Type::Shop));
    // This flag was not cleared, so it still stands from the third dock: a later purchase takes
    // nothing away either.
    EXPECT_TRUE(CanBuy(Type::Booster));
}

TEST_F(MapBuildingTest, DockBuildingWalksTheTutorialFromStepThreeToFive) {
    SetStep(Step::STEP_2);
    EXPECT_FALSE(Shown(Of(Type::Dock).btnBuy));
    // Reaching step 3 is itself what makes the Dock building buyable; no dock has been bought
    // here.
    SetStep(Step::STEP_3);
    MapBuilding& dock = Of(Type::Dock);
    EXPECT_TRUE(dock.building->canBuy);
    EXPECT_TRUE(Shown(dock.btnBuy));
    EXPECT_TRUE(Shown(dock.tutorialArrowBuy));
    Pay(100);
    dock.Buy();
    EXPECT_EQ(tutorial->currentStep, Step::STEP_4);
    EXPECT_FALSE(Shown(dock.tutorialArrowBuy));
    EXPECT_TRUE(Shown(dock.tutorialArrowOpen));
    // Closing the announcement opens nothing for the Dock building.
    CloseUnlockedScreen();
    EXPECT_FALSE(Shown(unlocked));
    EXPECT_TRUE(items[Item::Map]->active->activeSelf());
    dock.Open();
    EXPECT_EQ(tutorial->currentStep, Step::STEP_5);
    // It stays for step 5: once the shop is closed unbought, it leads back in.
    EXPECT_TRUE(Shown(dock.tutorialArrowOpen));
    // Opened again later, the tutorial stays where it is.
    dock.Open();
    EXPECT_EQ(tutorial->currentStep, Step::STEP_5);
}

// Step 3 waits for the Shipyard and step 6 for the Fort; the Power Station and the Market, for sale
// from the third dock on, move neither.
TEST_F(MapBuildingTest, OnlyItsOwnBuildingMovesStepThreeOrSixOn) {
    // step is where the tutorial stands before the purchase and after where it must stand
    // afterwards. The two are equal in each row, since no row pairs a step with the building that
    // step waits for.
    struct Case {
        Type type;
        int step, after;
    };
    const Case cases[] = {{Type::Shop, Step::STEP_3, Step::STEP_3},    {Type::Booster, Step::STEP_3, Step::STEP_3},
                          {Type::Booster, Step::STEP_6, Step::STEP_6}, {Type::Shop, Step::STEP_6, Step::STEP_6},
                          {Type::Captains, Step::STEP_6, Step::STEP_6}, {Type::Fight, Step::STEP_3, Step::STEP_3},
                          {Type::Fight, Step::STEP_5, Step::STEP_5},   {Type::Dock, Step::STEP_6, Step::STEP_6}};
    for (const Case& c : cases) {
        tutorial->currentStep = c.step;
        // Booster, Shop and Fight come up in two rows each. Without the reset their second row
        // would find the building already bought, and the check below would pass without a
        // purchase.
        Of(c.type).building->bought = false;
        MakeBuyable(c.type);
        Pay(100);
        Of(c.type).Buy();
        EXPECT_TRUE(Of(c.type).building->bought);
        EXPECT_EQ(tutorial->currentStep, c.after) << static_cast<int>(c.type) << " bought at step " << c.step;
    }
}

TEST_F(MapBuildingTest, TheFortsArrowStaysUntilTheFortIsBought) {
    SetStep(Step::STEP_6);
    // The third dock puts Booster and Shop up for sale and the fourth adds Fight, so all three can
    // be bought while step 6 is waiting for Fight.
    BuyDocks(4);
    ASSERT_TRUE(Shown(Of(Type::Fight).tutorialArrowBuy));
    for (Type other : {Type::Booster, Type::Shop}) {
        Pay(100);
        Of(other).Buy();
        // The arrow has to outlast both the purchase of another building and the closing of its
        // announcement, so it is checked after the two.
        CloseUnlockedScreen();
        EXPECT_EQ(tutorial->currentStep, Step::STEP_6);
        EXPECT_TRUE(Shown(Of(Type::Fight).tutorialArrowBuy)) << static_cast<int>(other);
    }
}

TEST_F(MapBuildingTest, FightBuildingPointsTheWayAtStepSixOnceBuyable) {
    SetStep(Step::STEP_6);
    // Step 6 alone is not enough: until the fourth dock makes the building buyable there is no buy
    // button to point at.
    EXPECT_FALSE(Shown(Of(Type::Fight).tutorialArrowBuy));
    BuyDocks(4);
    EXPECT_TRUE(Shown(Of(Type::Fight).tutorialArrowBuy));
    EXPECT_FALSE(Shown(Of(Type::Fight).tutorialArrowOpen));
    Pay(100);
    Of(Type::Fight).Buy();
    EXPECT_FALSE(Shown(Of(Type::Fight).tutorialArrowBuy));
    EXPECT_EQ(tutorial->currentStep, Step::STEP_7);
    // The fight steps are played on the fight screens; on the harbour the Fort leads to them.
    for (int step = Step::STEP_7; step <= Step::STEP_LAST; ++step) {
        SetStep(step);
        // The open arrow shows from STEP_7 up to and including STEP_11 and is off for any later
        // step. The Dock building's own arrow, left on at step 5, must not come back during these
        // steps.
        EXPECT_EQ(Shown(Of(Type::Fight).tutorialArrowOpen), step <= Step::STEP_11) << "step " << step;
        EXPECT_FALSE(Shown(Of(Type::Dock).tutorialArrowOpen)) << "step " << step;
    }
}

TEST_F(MapBuildingTest, FightBuildingOpensTheFightMapAfterItsAnnouncement) {
    MakeBuyable(Type::Fight);
    Pay(100);
    Of(Type::Fight).Buy();
    // The purchase alone does not switch screens; the fight map waits until the announcement is
    // closed.
    EXPECT_FALSE(menu->fightActive);
    CloseUnlockedScreen();
    EXPECT_TRUE(menu->fightActive);
    EXPECT_TRUE(menu->fightMap->visible());
    EXPECT_FALSE(Locked(Item::Fight));
}

TEST_F(MapBuildingTest, CaptainsBoughtShowsAsBoughtAndOpensNothing) {
    MakeBuyable(Type::Captains);
    Pay(100);
    Of(Type::Captains).Buy();
    CloseUnlockedScreen();
    EXPECT_TRUE(Shown(Of(Type::Captains).imageFull));
    EXPECT_TRUE(Of(Type::Captains).btnOpen->interactable());
    // The button is enabled like that of any bought building, but a click has no screen to lead
    // to, so the map stays the active menu item.
    Of(Type::Captains).btnOpen->Click();
    EXPECT_TRUE(items[Item::Map]->active->activeSelf());
    EXPECT_FALSE(menu->fightActive);
    EXPECT_FALSE(Shown(bonusMoney));
}

TEST_F(MapBuildingTest, BoosterOpensItsScreenWithoutAVideoTheFirstTimeOnly) {
    // An ad is ready before the purchase, so a show count of 0 further down means the video was
    // held back, not that there was none to play.
    LoadAd();
    MakeBuyable(Type::Booster);
    Pay(100);
    Of(Type::Booster).Buy();
    EXPECT_FALSE(Shown(bonusMoney));
    CloseUnlockedScreen();
    EXPECT_TRUE(Shown(bonusMoney));
    EXPECT_TRUE(items[Item::Booster]->active->activeSelf());
    EXPECT_EQ(adService.lastAd().showCount(), 0);
    // The first opening has used up the exemption, which is why the click on the menu item later
    // does play the video.
    EXPECT_FALSE(bonusMoney->noVideoOnOpen);
    bonusMoney->OnButtonCloseClick();
    // The screen closes over time; without this wait it would still count as shown.
    Seconds(0.3);
    EXPECT_FALSE(Shown(bonusMoney));
    EXPECT_TRUE(items[Item::Map]->active->activeSelf());
    // Later, with no boost running and an ad ready, opening the screen plays the video at once.
    items[Item::Booster]->Click();
    EXPECT_TRUE(Shown(bonusMoney));
    EXPECT_EQ(adService.lastAd().showCount(), 1);
}

TEST_F(MapBuildingTest, ShopItemOpensThePremiumShop) {
    auto staged = scene.Stage("ShopScreen");
    auto& soon = staged->AddComponent<Scripts::Screens::Overlay::ShopScreen>();
    // The screen is made inactive before Commit so that it enters the scene hidden. The later
    // check that it is shown can then pass just because closing the announcement opened it.
    staged->SetActive(false);
    scene.Commit(std::move(staged));
    overlays->shopScreen = &soon;
    MakeBuyable(Type::Shop);
    Pay(100);
    Of(Type::Shop).Buy();
    CloseUnlockedScreen();
    EXPECT_TRUE(Shown(&soon));
    EXPECT_TRUE(items[Item::Shop]->active->activeSelf());
    // No time passes between Close and the check, unlike with the booster screen, so this shop has
    // to hide within the call.
    soon.Close();
    EXPECT_FALSE(Shown(&soon)) << "the shop is gone at once";
    EXPECT_TRUE(items[Item::Map]->active->activeSelf());
}

}  // namespace
}  // namespace screens_test
