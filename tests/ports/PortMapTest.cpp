/*
 * Checks a single dock from its creation through purchase, docking, payout label and undocking.
 * The tests build a dock with MakeDock, change the wallet, the tutorial step or the docked ship,
 * call the dock's handler or click its button, and then read the visible parts. Timed behaviour is
 * driven by Run, which plays scene frames, while the dock's time stamps are compared with the
 * manual wall clock. Two tables cover the limits for the purchase button and for its tutorial
 * arrow.
 */
#include "../CaseName.h"
#include "PortTestScene.h"
#include "core/Utils.h"
#include "engine/tween/TweenManager.h"
#include "screens/DockUnlock.h"

namespace ports_test {
namespace {

using Scripts::Screens::Overlay::DockUnlock;

class PortMapTest : public PortTestScene {};

// MakeDock itself hides only the upgrade icon, so the other hidden parts checked here were
// switched off by the dock when it entered the scene. The number label comes from the object's
// name, and the price replaces the placeholder in the button's "$ {0}" text.
TEST_F(PortMapTest, CreationHidesTheButtonsAndFillsTheLabels) {
    PortMap& dock = MakeDock("Port_3", Size::Medium, 1500);
    EXPECT_FALSE(dock.purchaseButton->gameObject().activeSelf());
    EXPECT_FALSE(dock.shipButton->gameObject().activeSelf());
    EXPECT_FALSE(dock.inventoryButton->gameObject().activeSelf());
    EXPECT_FALSE(dock.progressIndicator()->activeSelf());
    EXPECT_FALSE(dock.moneyDrop->gameObject().activeSelf());
    EXPECT_FALSE(dock.txtTime->gameObject().activeSelf());
    EXPECT_EQ(dock.txtNr->text, "3");
    EXPECT_EQ(dock.txtSize->text, "Medium Dock");
    // The button has just been found inactive, so the search is told to include inactive objects.
    auto* label = dock.purchaseButton->gameObject().GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label->text, "$ " + Scripts::Utils::FormatNumber(1500.0));
    EXPECT_EQ(dock.moneyDropRect, &dock.moneyDrop->gameObject().rect);
    EXPECT_EQ(dock.Id(), 3);
}

TEST_F(PortMapTest, SizeTexts) {
    EXPECT_STREQ(PortMap::SizeText(Size::Small), "Small Dock");
    EXPECT_STREQ(PortMap::SizeText(Size::Medium), "Medium Dock");
    EXPECT_STREQ(PortMap::SizeText(Size::Large), "Large Dock");
    EXPECT_STREQ(PortMap::SizeText(Size::XLarge), "Huge Dock");
}

TEST_F(PortMapTest, IdComesFromTheSecondPieceOfTheName) {
    EXPECT_EQ(MakeDock("Port_12", Size::Small, 0).Id(), 12);
    EXPECT_EQ(MakeDock("Dock_7_east", Size::Small, 0).Id(), 7);
    // The dock is created under a valid name and renamed afterwards, so the exception can be
    // pinned on Id(). It also shows that the id is read from the name on each call and not kept
    // from creation.
    PortMap& renamed = MakeDock("Port_1", Size::Small, 0);
    // The four names cover no second piece, a piece that is no number, an empty piece, and a
    // number followed by other characters. The last must throw and not be read as 3.
    for (const char* bad : {"Harbour", "Port_x", "Port_", "Port_3x"}) {
        renamed.gameObject().SetName(bad);
        EXPECT_THROW((void)renamed.Id(), std::invalid_argument) << bad;
    }
}

TEST_F(PortMapTest, ColourAlphaFollowsThePurchase) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    // MakeDock sets alpha to 1, so the 0.5 is the dock's own mark for "not bought". Only alpha
    // changes on purchase; red, green and blue keep the values of the fixture.
    EXPECT_FLOAT_EQ(dock.dock->color.a, 0.5f);
    dock.SetPurchased(true);
    EXPECT_FLOAT_EQ(dock.dock->color.a, 1.0f);
    EXPECT_FLOAT_EQ(dock.dock->color.r, 0.2f);
    EXPECT_FLOAT_EQ(dock.dock->color.g, 0.4f);
    EXPECT_FLOAT_EQ(dock.dock->color.b, 0.6f);
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct AffordCase {
    const char* name;
    double credits;
    bool interactable;
};
class PurchaseButtonTable : public PortMapTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(PurchaseButtonTable, IsInteractableFromExactlyThePrice) {
    PortMap& dock = MakeDock("Port_2", Size::Small, 150);
    // The wallet is set first because OnCreditsUpdate compares its current value with the price.
    // The fixture connects no listener from the credits event to the dock, so the handler is
    // called by hand.
    credits->update(GetParam().credits);
    dock.OnCreditsUpdate();
    EXPECT_EQ(dock.purchaseButton->interactable(), GetParam().interactable) << GetParam().credits;
}

// The limit is inclusive: 150 is enough for a price of 150. The row with 149.99 guards against
// rounding credits to whole numbers before the comparison, which would let it pass as 150.
INSTANTIATE_TEST_SUITE_P(PortMap, PurchaseButtonTable,
                         ::testing::Values(AffordCase{"nothing", 0, false},
                                           AffordCase{"one below the price", 149, false},
                                           AffordCase{"a cent below the price", 149.99, false},
                                           AffordCase{"exactly the price", 150, true},
                                           AffordCase{"above the price", 151, true},
                                           AffordCase{"far above the price", 1e30, true}),
                         CaseName{});

struct ArrowCase {
    const char* name;
    int step;
    double credits;
    bool bought;
    bool shown;
};
class PurchaseArrowTable : public PortMapTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(PurchaseArrowTable, ShowsAtStepTwoOnAnAffordableUnboughtDock) {
    const ArrowCase& c = GetParam();
    PortMap& dock = MakeDock("Port_2", Size::Small, 150);
    SetStep(c.step);
    credits->update(c.credits);
    dock.OnCreditsUpdate();
    // The purchase comes after the credits update and before CheckTutorial, so in the "already
    // bought" case the dock was affordable and only the purchase keeps the arrow hidden.
    if (c.bought) dock.SetPurchased(true);
    dock.CheckTutorial();
    EXPECT_EQ(dock.tutorialArrow->activeSelf(), c.shown);
}

// The first row meets all the conditions: step 2, 150 credits for a price of 150, not bought. Each
// later row breaks exactly one of them, so a failing row points at the condition at fault.
INSTANTIATE_TEST_SUITE_P(PortMap, PurchaseArrowTable,
                         ::testing::Values(ArrowCase{"step 2 affordable and unbought", 2, 150, false, true},
                                           ArrowCase{"step 1", 1, 150, false, false},
                                           ArrowCase{"step 3", 3, 150, false, false},
                                           ArrowCase{"step 2 unaffordable", 2, 149, false, false},
                                           ArrowCase{"step 2 already bought", 2, 150, true, false}),
                         CaseName{});

TEST_F(PortMapTest, PurchaseTakesThePriceShowsTheUnlockScreenAndAdvancesTheTutorial) {
    PortMap& dock = MakeDock("Port_2", Size::Medium, 150);
    auto unlockObject = scene.Stage("DockUnlock");
    // The screen starts hidden, so that it is the purchase that has to show it.
    unlockObject->SetActive(false);
    DockUnlock& unlock = unlockObject->AddComponent<DockUnlock>();
    unlock.rectTransform = &Child(*unlockObject, "Panel");
    unlock.header = &With<engine::Text>(*unlock.rectTransform, "Header");
    unlock.image = &With<engine::Image>(*unlock.rectTransform, "Image");
    unlock.lootboxWrapper = &Child(*unlock.rectTransform, "LootboxWrapper");
    unlock.btnClose = &With<engine::Button>(*unlock.rectTransform, "BtnClose");
    // All parts are assigned while the object is still staged, so the screen enters the scene
    // complete.
    scene.Commit(std::move(unlockObject));
    EventCounter sound;
    sound.Attach(dock.gameObject(), *dock.purchasedSoundEvent);

    // Step 2 is the one at which a purchase counts for the tutorial, and it moves on to 3. Credits
    // go to 200 so that 50 remain after the price of 150. ActivateForBuy has to come before the
    // click, since creation leaves the purchase button hidden.
    SetStep(2);
    credits->update(200.0);
    dock.OnCreditsUpdate();
    dock.ActivateForBuy();
    dock.purchaseButton->Click();

    EXPECT_EQ(Credits(), LargeNumber(50));
    EXPECT_TRUE(dock.purchased());
    EXPECT_FALSE(dock.purchaseButton->gameObject().activeSelf());
    EXPECT_TRUE(dock.inventoryButton->gameObject().activeSelf());
    EXPECT_EQ(sound.count, 1);
    EXPECT_EQ(Step(), 3);
    EXPECT_TRUE(unlock.gameObject().activeSelf());
    EXPECT_EQ(unlock.header->text, "Medium Dock Unlocked!");
    EXPECT_EQ(unlock.image->sprite, "dock_test");
    EXPECT_FALSE(unlock.lootboxWrapper->activeSelf()) << "a dock without a lootbox shows no lootbox area";
    EXPECT_EQ(unlock.portMap(), &dock);

    // By half a second the opening animation has ended and the panel is at full scale. Closing
    // plays a shrink first and hides the object only afterwards, so it is still active right after
    // the click and gone 0.25 s later.
    Run(0.5f);
    EXPECT_FLOAT_EQ(unlock.rectTransform->rect.localScale.x, 1.0f);
    unlock.btnClose->Click();
    EXPECT_TRUE(unlock.gameObject().activeSelf()) << "stays visible while it shrinks";
    Run(0.25f);
    EXPECT_FALSE(unlock.gameObject().activeSelf());
}

TEST_F(PortMapTest, ShipButtonTextAndUpgradeIconFollowTheDockedShip) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    auto& kind = MakeKind("Ship_1");
    ShipUser& ship = MakeShip(kind, 3);
    Docked(dock, ship);
    EXPECT_EQ(dock.shipButtonText->text, "Ship\nLv: 3");
    EXPECT_TRUE(dock.shipButton->gameObject().activeSelf());
    EXPECT_FALSE(dock.inventoryButton->gameObject().activeSelf());
    EXPECT_TRUE(dock.progressIndicator()->activeSelf());
    EXPECT_EQ(ship.port, &dock);
    // The stamp is kept as 32-bit seconds, hence the cast. The manual clock does not move by
    // itself, so the two readings agree exactly.
    EXPECT_EQ(ship.portTime, static_cast<std::int32_t>(clock.NowSeconds()));

    EXPECT_FALSE(dock.shipUpgradeIcon->gameObject().activeSelf());
    // The wallet gets exactly the upgrade price, which shows that this limit is inclusive too.
    credits->update(ship.UpgradePrice());
    dock.OnCreditsUpdate();
    EXPECT_TRUE(dock.shipUpgradeIcon->gameObject().activeSelf()) << "credits equal to the upgrade price";
    // Lowering the maximum to the ship's own level leaves the credits sufficient, so only the
    // level can be what hides the icon.
    kind.maxLevel = 3;
    dock.OnCreditsUpdate();
    EXPECT_FALSE(dock.shipUpgradeIcon->gameObject().activeSelf()) << "at the maximum level";
}

TEST_F(PortMapTest, DropMoneyRisesThenFadesAndHides) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    dock.DropMoney(LargeNumber(1234));
    engine::GameObject& label = dock.moneyDrop->gameObject();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(dock.moneyDrop->text, "+" + Scripts::Utils::FormatNumber(LargeNumber(1234)));
    // The label's timeline is a rise of 60 units in the first 0.5 s, a hold until 1.5 s, then the
    // fade. The checks fall at 0.5 s, 1.5 s, 1.625 s inside the fade, and 1.875 s when the label
    // is hidden.
    Run(0.5f);
    EXPECT_FLOAT_EQ(label.rect.anchoredPosition.y, 60.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(dock.moneyDrop->color.a, 1.0f) << "held for a second before the fade";
    // The finer step is needed to land inside the fade. With the default step, 0.125 / 0.25 rounds
    // up to one whole frame of 0.25 s, twice the time wanted.
    Run(0.125f, 0.125f);
    EXPECT_GT(dock.moneyDrop->color.a, 0.0f);
    EXPECT_LT(dock.moneyDrop->color.a, 1.0f);
    Run(0.25f);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(PortMapTest, TwoDropsWithinTheirTimeHideWhenTheFirstEnds) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    engine::GameObject& label = dock.moneyDrop->gameObject();
    dock.DropMoney(LargeNumber(10));
    Run(1.0f);
    // The second drop comes while the first still runs. It replaces the text and sets the label
    // back to the bottom, but the first animation is not stopped, so the first one's end hides the
    // label for both.
    dock.DropMoney(LargeNumber(20));
    EXPECT_EQ(dock.moneyDrop->text, "+" + Scripts::Utils::FormatNumber(LargeNumber(20)));
    EXPECT_FLOAT_EQ(label.rect.anchoredPosition.y, 0.0f) << "the second drop starts from the bottom";
    const int running = scene.tweens().ActiveCount();
    EXPECT_GE(running, 2) << "each drop has its own animation";
    Run(1.0f);  // 2.0 s after the first drop, 1.0 s after the second
    EXPECT_FALSE(label.activeSelf());
    Run(1.0f);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(PortMapTest, UndockingMidLoopPaysNothing) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    // Level 20 ships sail without a tap, so the loop is under way after some frames.
    ShipUser& ship = MakeShip(MakeKind("Ship_1"), 20);
    EventCounter switches;
    switches.Attach(dock.gameObject(), *dock.shipDockSwitch);
    ShipMap& sailing = Docked(dock, ship);
    engine::GameObject& sailingObject = sailing.gameObject();
    // Six seconds into a loop of ten, the ship is on its way back and has not been paid.
    Run(6.0f);
    ASSERT_TRUE(sailing.running());
    // Moving the clock between docking and undocking makes the two port times differ, so the later
    // check proves that RemoveShip stamps the ship anew.
    clock.Advance(5);
    dock.RemoveShip();
    EXPECT_TRUE(sailingObject.destroyed());
    // Ten more seconds would have covered the remaining four of the loop, so a payout from a loop
    // still alive would show up in the credits.
    Run(10.0f);
    EXPECT_EQ(Credits(), LargeNumber(0));
    EXPECT_FALSE(dock.HasShip());
    EXPECT_EQ(dock.shipUser(), nullptr);
    EXPECT_EQ(ship.port, nullptr);
    EXPECT_EQ(ship.portTime, static_cast<std::int32_t>(clock.NowSeconds()));
    // The switch event is raised once for docking and once for undocking.
    EXPECT_EQ(switches.count, 2);
    EXPECT_FALSE(dock.shipButton->gameObject().activeSelf());
    EXPECT_TRUE(dock.inventoryButton->gameObject().activeSelf());
    EXPECT_FALSE(dock.progressIndicator()->activeSelf());
}

}  // namespace
}  // namespace ports_test
