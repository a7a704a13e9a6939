/*
 * Checks the sums of health and damage over one side of a fight, and how a reported result moves
 * the campaign. The sums are read around a step of a real FightCalculation, the campaign through
 * the raise counts of the events.
 */
#include <gtest/gtest.h>

#include "FightTestFleet.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "fight/FightTotals.h"

namespace fight_test {
namespace {

using Scripts::Fight::FightCalculation;
using Scripts::Fight::FightEnemy;
using Scripts::Fight::FightTotals;

// The users reload in 1 second and the enemies in 10, so Update(1) fires the user side alone. The
// damage sum still counts the dead X: 7 + 3 = 10.
TEST(FightTotals, HealthFallsWithEveryShotAndDestroyedShipsKeepTheirDamage) {
    FightTestFleet fleet;
    ProbeOwner owner;
    FightCalculation engine(owner);
    fleet.User(fleet.Kind(100, 1000, 1));
    fleet.User(fleet.Kind(100, 5, 1));
    FightEnemy& x = fleet.Enemy(fleet.Kind(40, 7, 10));
    fleet.Enemy(fleet.Kind(1e6f, 3, 10));
    fleet.Start(engine);
    // Pointers into the fleet, so the sums taken after Update see the changed health.
    const auto enemies = fleet.Side(false);
    EXPECT_EQ(FightTotals::Health(enemies), LargeNumber(1e6 + 40));
    EXPECT_EQ(FightTotals::Damage(fleet.Side(true)), LargeNumber(1005));
    engine.Update(1);  // a shot of 1000 on X's 40 takes only 40 off the total; Y is hit by 5
    ASSERT_TRUE(x.IsDead());
    EXPECT_EQ(FightTotals::Health(enemies), LargeNumber(1e6 - 5));
    EXPECT_EQ(FightTotals::Damage(enemies), LargeNumber(10));
}

TEST(FightTotals, AnEmptySideSumsToZero) {
    EXPECT_EQ(FightTotals::Health({}), LargeNumber::Zero());
    EXPECT_EQ(FightTotals::Damage({}), LargeNumber::Zero());
}

// A win opens the next fight before it is announced; a loss leaves the campaign where it was.
TEST(FightOwner, AWinAdvancesTheCampaignThenAnnouncesALossOnlyAnnounces) {
    Scripts::Data::FightManager manager;
    Scripts::Objects::GameEvent update;
    manager.fightUpdate = &update;
    Scripts::Data::Fight fight;
    fight.SetName("Fight_4");
    ProbeOwner owner;
    owner.ReportResult(manager, fight, false);
    EXPECT_EQ(manager.getCurrent(), 1);
    EXPECT_EQ(owner.loose.raiseCount(), 1);
    EXPECT_EQ(update.raiseCount(), 0);
    // The new current fight follows from the number of the fight won, 4 + 1 = 5, not from the
    // manager's own 1.
    owner.ReportResult(manager, fight, true);
    EXPECT_EQ(manager.getCurrent(), 5);
    EXPECT_EQ(update.raiseCount(), 1);
    EXPECT_EQ(owner.win.raiseCount(), 1);
    EXPECT_EQ(owner.loose.raiseCount(), 1);
}

}  // namespace
}  // namespace fight_test
