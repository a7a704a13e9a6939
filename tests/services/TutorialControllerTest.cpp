/*
 * Checks how TutorialController moves its step counter and what it hands the player on the way.
 * increase and decrease move one step from the awaited one, while StartTutorial sets up a new game
 * or brings a loaded step into line with the ships, cards and buildings owned. The tests set
 * currentStep and the holdings directly, make one call, then compare the step, the starter ship's
 * cards and the number of events raised. Docks and ships have to be in place before StartTutorial,
 * which reads them.
 */
#include "../CaseName.h"
#include "../fleet/FleetTestScene.h"
#include "services/TutorialController.h"

namespace fleet_test {
namespace {

using ports_test::EventCounter;
using Scripts::Controller::TutorialController;

class TutorialControllerTest : public FleetTestScene {
protected:
    void SetUp() override {
        FleetTestScene::SetUp();
        tutorial = TutorialController::Instance();
        tutorial->tutorialIncrease = &assets.Add<Scripts::Objects::GameEvent>("tutorialIncrease");
        // Attached before a test makes its call, so raised.count covers each raise of this event
        // in the test.
        raised.Attach(*content, *tutorial->tutorialIncrease);
        starter = &Kind("Ship_1", Size::Small, 10, 6);
        // The tutorial fills the starter's cards up to this price, which is where the 10 in the
        // expectations comes from.
        starter->price = 10;
        Kind("Ship_2");
        Catalogue();
    }

    // A new game's harbour: the first dock is bought.
    ports_test::PortMap& Harbour() {
        ports_test::PortMap& first = MakeDock("Port_1", Size::Small, 0);
        ports_test::PortMap& second = MakeDock("Port_2", Size::Small, 150);
        MakeController({&first, &second});
        // The second dock stays unbought, so the first is the one free place for a new ship. It is
        // returned so that a test can check what docked there.
        first.SetPurchased(true);
        return first;
    }

    TutorialController* tutorial = nullptr;
    Ship* starter = nullptr;
    EventCounter raised;
};

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// Shared by both tables: the counter before the call, the step passed in, the counter after it,
// and whether the event was raised.
struct StepCase {
    const char* name;
    int current;
    int step;
    int after;
    bool raised;
};
class IncreaseTable : public TutorialControllerTest, public ::testing::WithParamInterface<StepCase> {};

// No ships or buildings are set up, so the guard on the step is seen by itself.
TEST_P(IncreaseTable, MovesOnlyOnTheAwaitedStep) {
    tutorial->currentStep = GetParam().current;
    tutorial->increase(GetParam().step);
    EXPECT_EQ(tutorial->currentStep, GetParam().after);
    EXPECT_EQ(raised.count, GetParam().raised ? 1 : 0);
}

// The guard has two parts. The step passed must be the current one, so at 1 a call for 2 skips
// nothing and at 2 a late call for 1 repeats nothing. And 12 is the end: even a matching call
// leaves it there.
INSTANTIATE_TEST_SUITE_P(Tutorial, IncreaseTable,
                         ::testing::Values(StepCase{"at 0 step 0", 0, 0, 1, true},
                                           StepCase{"at 1 step 1", 1, 1, 2, true},
                                           StepCase{"at 1 step 2", 1, 2, 1, false},
                                           StepCase{"at 2 step 1", 2, 1, 2, false},
                                           StepCase{"at 11 step 11", 11, 11, 12, true},
                                           StepCase{"at 12 step 12", 12, 12, 12, false},
                                           StepCase{"at 12 step 11", 12, 11, 12, false}),
                         CaseName{});

class DecreaseTable : public TutorialControllerTest, public ::testing::WithParamInterface<StepCase> {};

// Going back is refused on the same terms: a call for another step changes nothing, and a finished
// tutorial at 12 cannot be reopened.
TEST_P(DecreaseTable, UsesTheSameGuard) {
    tutorial->currentStep = GetParam().current;
    tutorial->decrease(GetParam().step);
    EXPECT_EQ(tutorial->currentStep, GetParam().after);
    EXPECT_EQ(raised.count, GetParam().raised ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, DecreaseTable,
                         ::testing::Values(StepCase{"at 5 step 5", 5, 5, 4, true},
                                           StepCase{"at 5 step 4", 5, 4, 5, false},
                                           StepCase{"at 12 step 12", 12, 12, 12, false},
                                           StepCase{"at 11 step 11", 11, 11, 10, true}),
                         CaseName{});

TEST_F(TutorialControllerTest, IsDoneFromStepTwelve) {
    for (int step : {0, 1, 11}) {
        tutorial->currentStep = step;
        EXPECT_FALSE(tutorial->isDone()) << step;
    }
    // The loop ends at 11, the last step that is not done, so the two checks sit on either side of
    // the limit.
    tutorial->currentStep = TutorialController::STEP_LAST;
    EXPECT_TRUE(tutorial->isDone());
}

TEST_F(TutorialControllerTest, ReachingStepFourFillsTheStarterCards) {
    tutorial->currentStep = 3;
    // Arriving at 4 triggers the fill: the cards go from 0 to the starter's price of 10.
    tutorial->increase(3);
    EXPECT_EQ(tutorial->currentStep, 4);
    EXPECT_EQ(starter->shipCardsCount(), 10);
    // Emptied first, because cards left at 10 would hide whether the move from 6 to 7 fills them.
    starter->SetShipCardsCount(0);
    tutorial->currentStep = 6;
    tutorial->increase(6);
    EXPECT_EQ(starter->shipCardsCount(), 0) << "only steps 4 and 5 fill them";
}

// What a load does with the step and the starter ship's cards, given what the player holds: the
// shop's step has its cards unless they bought a second ship already, and a step whose goal is
// met is passed. A step that needs a building never bought (older versions let that happen) goes
// back to the step that buys it.
struct LoadCase {
    const char* name;
    int step;
    // Ships owned at the load, all of the starter kind. Two or more mean the shop's ship has been
    // bought.
    int ships;
    int cards;
    // Whether the building of type Dock is bought; steps 4 and 5 depend on it, step 7 does not.
    bool shipyard;
    // Whether the building of type Fight is bought. It meets the goal of step 6, and the steps
    // from 7 to 11 tried here need it.
    bool fort;
    int stepAfter;
    int cardsAfter;
};
class LoadTable : public TutorialControllerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, StepAndStarterCards) {
    const LoadCase& c = GetParam();
    Harbour();
    auto& shipyard = assets.Add<Scripts::Data::Building>("Dock");
    shipyard.type = Scripts::Data::Building::Type::Dock;
    shipyard.bought = c.shipyard;
    auto& fort = assets.Add<Scripts::Data::Building>("Fight");
    fort.type = Scripts::Data::Building::Type::Fight;
    fort.bought = c.fort;
    tutorial->buildings = {&shipyard, &fort};
    // The ships are created without a dock, since the load counts what is owned and not where it
    // lies.
    for (int i = 0; i < c.ships; ++i) Fleet().Create()->SetShip(starter);
    starter->SetShipCardsCount(c.cards);
    tutorial->currentStep = c.step;
    tutorial->StartTutorial();
    EXPECT_EQ(tutorial->currentStep, c.stepAfter);
    EXPECT_EQ(starter->shipCardsCount(), c.cardsAfter);
    EXPECT_EQ(Fleet().All().size(), static_cast<std::size_t>(c.ships)) << "a load hands out no ship";
    // One event at most, even when the load passes two steps, as from 5 to 7.
    EXPECT_EQ(raised.count, c.stepAfter != c.step ? 1 : 0);
}

// The step is settled first and the cards follow from it. Step 3 with the Shipyard bought passes
// to 4 and so gets 10 cards, while step 5 without it falls back to 3 and keeps the 10 it had.
// Filling raises the cards to the price and takes none away: 15 stay 15. With two ships the goal
// of step 5 is met, so it moves to 6, and on to 7 if the Fort is bought. Step 12 is exempt, even
// with neither building.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, LoadTable,
    ::testing::Values(LoadCase{"step 4 first load fills", 4, 1, 0, true, false, 4, 10},
                      LoadCase{"step 4 keeps cards above the price", 4, 1, 15, true, false, 4, 15},
                      LoadCase{"step 4 after the ship was bought no refill", 4, 2, 0, true, false, 4, 0},
                      LoadCase{"step 5 cards gone one ship fills", 5, 1, 0, true, false, 5, 10},
                      LoadCase{"step 5 second ship bought passes", 5, 2, 0, true, false, 6, 0},
                      LoadCase{"step 5 second ship and Fort passes both", 5, 2, 0, true, true, 7, 0},
                      LoadCase{"step 6 Fort bought passes", 6, 2, 0, true, true, 7, 0},
                      LoadCase{"step 6 waits for the Fort", 6, 2, 0, true, false, 6, 0},
                      LoadCase{"step 7 without the Fort goes back", 7, 2, 0, true, false, 6, 0},
                      LoadCase{"step 10 with the Fort stays", 10, 2, 0, true, true, 10, 0},
                      LoadCase{"step 3 Shipyard bought passes", 3, 1, 0, true, false, 4, 10},
                      LoadCase{"step 4 without the Shipyard goes back", 4, 1, 0, false, false, 3, 0},
                      LoadCase{"step 5 without the Shipyard goes back", 5, 1, 10, false, false, 3, 10},
                      LoadCase{"step 7 needs no Shipyard", 7, 2, 0, false, true, 7, 0},
                      LoadCase{"step 11 without the Fort goes back", 11, 2, 0, true, false, 6, 0},
                      LoadCase{"step 12 stays done", 12, 1, 0, false, false, 12, 0},
                      LoadCase{"step 6 fills nothing", 6, 1, 0, true, false, 6, 0}),
    CaseName{});

// Opened through an empty dock's Add Ship at step 4 and bought in there, the shop moved 4 to 5 and
// then 6: a second ship can no longer be bought with the cards the tutorial lends.
TEST_F(TutorialControllerTest, AShipBoughtBeforeStepFiveMovesTheShopStepOnWhenItComes) {
    Harbour();
    tutorial->currentStep = 4;
    tutorial->StartTutorial();
    Fleet().Create()->SetShip(starter);
    Fleet().Create()->SetShip(starter);
    // Stands for the purchase having spent the lent cards; the two ships above are the starter and
    // the one bought.
    starter->SetShipCardsCount(0);
    // Moves 4 to 5, finds the second ship already there and goes on to 6 in the same call.
    // Stopping at 5 with a refill would pay for a third ship.
    tutorial->increase(4);
    EXPECT_EQ(tutorial->currentStep, 6);
    EXPECT_EQ(starter->shipCardsCount(), 0);
}

TEST_F(TutorialControllerTest, ANewGameEndsAtStepOneWithTheStarterDocked) {
    // Set before the start, because the new ship's buyTime is taken from this clock.
    clock.Set(1700000500);
    ports_test::PortMap& first = Harbour();
    EventCounter bought;
    // Attached before StartTutorial, which raises the event itself; later it would be missed.
    bought.Attach(*content, *starter->buyEvent);
    tutorial->StartTutorial();
    // The start hands out the ship and completes step 0 in one call, so the counter stands at 1
    // with a single event.
    EXPECT_EQ(tutorial->currentStep, 1);
    ASSERT_EQ(Fleet().All().size(), 1u);
    ShipUser* ship = Fleet().All()[0];
    EXPECT_EQ(ship->getShip(), starter);
    EXPECT_TRUE(starter->found());
    // Being found also has to be in the saved data, as the number 1.
    EXPECT_EQ(starter->Save().at("found"), 1);
    EXPECT_EQ(ship->buyTime(), 1700000500);
    EXPECT_EQ(bought.count, 1);
    EXPECT_EQ(ship->port, &first);
    ASSERT_NE(first.shipMap(), nullptr);
    EXPECT_FLOAT_EQ(first.shipMap()->lastUpdate(), 0);
    EXPECT_EQ(raised.count, 1);
}

TEST_F(TutorialControllerTest, BuyingADockAtStepOneLeavesTheCounter) {
    Harbour();
    tutorial->StartTutorial();
    // The counter waits for step 1, and STEP_2 does not match it, so the guard of increase turns
    // the call away.
    tutorial->increase(TutorialController::STEP_2);
    EXPECT_EQ(tutorial->currentStep, 1);
}

TEST_F(TutorialControllerTest, ALoadedGameGetsNoNewShipButStepFourRefillsTheCards) {
    Harbour();
    // The step is what tells a loaded game from a new one: the fleet is empty in both, but at step
    // 4 no starter ship is created. The counter does not move either, so no event is raised.
    tutorial->currentStep = 4;
    tutorial->StartTutorial();
    EXPECT_TRUE(Fleet().All().empty());
    EXPECT_EQ(starter->shipCardsCount(), 10);
    EXPECT_EQ(tutorial->currentStep, 4);
    EXPECT_EQ(raised.count, 0);
}

TEST_F(TutorialControllerTest, WithoutAFreeDockTheStarterWaitsInTheInventory) {
    // Left without SetPurchased, so there is a dock but none the ship may use.
    ports_test::PortMap& unbought = MakeDock("Port_1", Size::Small, 0);
    MakeController({&unbought});
    tutorial->StartTutorial();
    ASSERT_EQ(Fleet().All().size(), 1u);
    // The ship is still created and the step still reaches 1; a null port is how a ship in the
    // inventory shows.
    EXPECT_EQ(Fleet().All()[0]->port, nullptr);
    EXPECT_EQ(tutorial->currentStep, 1);
}

}  // namespace
}  // namespace fleet_test
