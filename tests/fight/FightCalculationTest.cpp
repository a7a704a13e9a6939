#include <gtest/gtest.h>

#include "FightTestFleet.h"
#include "fight/FightCalculation.h"

namespace fight_test {
namespace {

using Scripts::Fight::FightCalculation;
using Scripts::Fight::FightEnemy;

class FightCalculationTest : public ::testing::Test {
protected:
    // Runs frames of dt until the fight is decided or `frames` have passed.
    void Run(float dt, int frames = 10000) {
        for (int i = 0; i < frames && engine.running; ++i) engine.Update(dt);
    }
    FightTestFleet fleet;
    ProbeOwner owner;
    FightCalculation engine{owner};
};

TEST_F(FightCalculationTest, StartPairsByIndexAtFullHealthWithTheFirstShotOneReloadAway) {
    auto& kind = fleet.Kind(100, 10, 1.5f);
    FightEnemy& a = fleet.User(kind);
    FightEnemy& b = fleet.User(kind);
    FightEnemy& x = fleet.Enemy(kind);
    FightEnemy& y = fleet.Enemy(kind);
    EXPECT_FALSE(engine.running);
    fleet.Start(engine);
    EXPECT_TRUE(engine.running);
    EXPECT_EQ(a.enemy, &x);
    EXPECT_EQ(x.enemy, &a);
    EXPECT_EQ(b.enemy, &y);
    EXPECT_EQ(y.enemy, &b);
    for (const FightEnemy* c : {&a, &b, &x, &y}) {
        EXPECT_EQ(c->health(), LargeNumber(100));
        EXPECT_FLOAT_EQ(c->nextReload(), 1.5f);
        EXPECT_EQ(fleet.SlotOf(*c).started, 1);
    }
}

TEST_F(FightCalculationTest, UnequalOrEmptyFleetsDoNotStart) {
    auto& kind = fleet.Kind(100, 10, 1);
    EXPECT_THROW(engine.Start({}, {}), std::invalid_argument);
    fleet.User(kind);
    fleet.User(kind);
    fleet.Enemy(kind);
    EXPECT_THROW(fleet.Start(engine), std::invalid_argument);
    EXPECT_FALSE(engine.running);
    engine.Update(5);  // not running: nothing happens
    EXPECT_EQ(owner.guiRefreshes, 0);
}

// Both ships would destroy the other with their second shot in the same frame: the player's side
// acts first, so the enemy never fires it.
TEST_F(FightCalculationTest, ASimultaneousLastShotIsThePlayers) {
    auto& kind = fleet.Kind(20, 10, 1);
    FightEnemy& a = fleet.User(kind);
    FightEnemy& x = fleet.Enemy(kind);
    fleet.Start(engine);
    Run(0.25f);
    EXPECT_FALSE(engine.running);
    EXPECT_EQ(owner.results, 1);
    EXPECT_TRUE(owner.userWin);
    EXPECT_TRUE(x.IsDead());
    EXPECT_EQ(a.health(), LargeNumber(10));
    EXPECT_EQ(owner.win.raiseCount() + owner.loose.raiseCount(), 0) << "the result's events are the owner's";
    engine.Update(10);  // decided: further frames are ignored
    EXPECT_EQ(owner.results, 1);
    EXPECT_EQ(a.health(), LargeNumber(10));
}

TEST_F(FightCalculationTest, ALongFrameGivesOneShotAndTheNextComesOneReloadLater) {
    FightEnemy& a = fleet.User(fleet.Kind(100, 10, 1));
    FightEnemy& x = fleet.Enemy(fleet.Kind(1000, 1, 100));
    fleet.Start(engine);
    engine.Update(3);
    EXPECT_EQ(x.health(), LargeNumber(990));
    EXPECT_FLOAT_EQ(a.nextReload(), 1);
    engine.Update(0.5f);
    EXPECT_EQ(x.health(), LargeNumber(990));
    engine.Update(0.5f);  // reaches exactly zero: that fires
    EXPECT_EQ(x.health(), LargeNumber(980));
    EXPECT_EQ(owner.shoot.raiseCount(), 2);
    EXPECT_EQ(owner.guiRefreshes, 2);
}

TEST_F(FightCalculationTest, AShotBeyondTheHealthLeavesExactlyZero) {
    fleet.User(fleet.Kind(100, 1000, 1));
    FightEnemy& x = fleet.Enemy(fleet.Kind(1, 1, 5));
    fleet.Start(engine);
    engine.Update(1);
    EXPECT_EQ(x.health(), LargeNumber::Zero());
    EXPECT_FALSE(x.health() < LargeNumber::Zero());
    EXPECT_TRUE(owner.userWin);
}

TEST_F(FightCalculationTest, OnlyPlayerShotsRaiseShootAndEveryDestructionRaisesDead) {
    fleet.User(fleet.Kind(10, 1, 1));   // fires at 1 s and 2 s, but is destroyed at 1.5 s
    fleet.Enemy(fleet.Kind(100, 50, 1.5f));
    fleet.Start(engine);
    Run(0.5f);
    EXPECT_FALSE(owner.userWin);
    EXPECT_EQ(owner.results, 1);
    EXPECT_EQ(owner.shoot.raiseCount(), 1);
    EXPECT_EQ(owner.dead.raiseCount(), 1);
}

// A, B against X, Y: A destroys X and joins B on Y; when B destroys Y no player ship has a living
// target left, and the player wins in that moment.
TEST_F(FightCalculationTest, TheKillerJoinsTheFirstTeamMateWithALivingTarget) {
    auto& strong = fleet.Kind(1000, 100, 1);
    FightEnemy& a = fleet.User(strong);
    FightEnemy& b = fleet.User(fleet.Kind(1000, 60, 1));
    FightEnemy& x = fleet.Enemy(fleet.Kind(100, 1, 1));
    FightEnemy& y = fleet.Enemy(fleet.Kind(150, 1, 1));
    fleet.Start(engine);
    engine.Update(1);
    EXPECT_TRUE(x.IsDead());
    EXPECT_EQ(a.enemy, &y);
    EXPECT_EQ(y.health(), LargeNumber(90));  // B fired in the same frame, after A
    engine.Update(1);                         // A: 90 -> 0; B has nobody left to shoot
    EXPECT_TRUE(y.IsDead());
    EXPECT_FALSE(engine.running);
    EXPECT_TRUE(owner.userWin);
    EXPECT_EQ(b.enemy, &y);
    EXPECT_EQ(owner.dead.raiseCount(), 2);
}

// A, B, C against X, Y, Z: A destroys X and joins B on Y; B destroys Y and moves on to C's Z;
// A's target is gone, and A stays idle for the rest of the fight.
TEST_F(FightCalculationTest, ATargetDestroyedMidReloadLeavesItsShooterIdle) {
    FightEnemy& a = fleet.User(fleet.Kind(1000, 100, 1.5f));
    FightEnemy& b = fleet.User(fleet.Kind(1000, 50, 1));
    FightEnemy& c = fleet.User(fleet.Kind(1000, 1, 1));
    FightEnemy& x = fleet.Enemy(fleet.Kind(100, 1, 100));
    FightEnemy& y = fleet.Enemy(fleet.Kind(100, 1, 100));
    FightEnemy& z = fleet.Enemy(fleet.Kind(300, 1, 100));
    fleet.Start(engine);
    engine.Update(1);  // B hits Y: 50
    engine.Update(0.5f);  // A destroys X, joins B on Y
    ASSERT_TRUE(x.IsDead());
    ASSERT_EQ(a.enemy, &y);
    engine.Update(0.5f);  // B destroys Y (A is halfway through its reload) and joins C on Z
    ASSERT_TRUE(y.IsDead());
    EXPECT_EQ(b.enemy, &z);
    EXPECT_EQ(a.enemy, &y);
    const float aReload = a.nextReload();
    const int ySlider = fleet.SlotOf(y).updated;
    Run(0.5f, 20);
    EXPECT_FLOAT_EQ(a.nextReload(), aReload) << "an idle ship does not reload";
    EXPECT_EQ(a.enemy, &y);
    EXPECT_GT(fleet.SlotOf(y).updated, ySlider) << "the idle ship keeps the destroyed target's slot fresh";
    EXPECT_TRUE(z.IsDead());
    EXPECT_TRUE(owner.userWin);
    EXPECT_EQ(c.enemy, &z);
}

// A destroyed player ship keeps its target, and the next kill may take that target over: the
// first team-mate in slot order with a living target wins the tie, destroyed or not.
TEST_F(FightCalculationTest, AKillTakesOverTheTargetOfTheFirstTeamMateEvenADestroyedOne) {
    FightEnemy& a = fleet.User(fleet.Kind(10, 1, 1));      // destroyed by X at 0.5 s
    FightEnemy& b = fleet.User(fleet.Kind(1000, 1, 1));    // Y lives long
    FightEnemy& c = fleet.User(fleet.Kind(1000, 100, 1));  // destroys Z at 1 s
    FightEnemy& x = fleet.Enemy(fleet.Kind(1000, 50, 0.5f));
    FightEnemy& y = fleet.Enemy(fleet.Kind(1000, 1, 1));
    FightEnemy& z = fleet.Enemy(fleet.Kind(100, 1, 50));
    fleet.Start(engine);
    engine.Update(0.5f);
    ASSERT_TRUE(a.IsDead());
    engine.Update(0.5f);
    ASSERT_TRUE(z.IsDead());
    EXPECT_EQ(c.enemy, &x) << "A is first in slot order and X lives";
    EXPECT_EQ(a.enemy, &x);
    EXPECT_EQ(b.enemy, &y);
    Run(1, 30);
    EXPECT_TRUE(x.IsDead());
    EXPECT_EQ(c.enemy, &y) << "after X, B's Y is the first living target";
}

}  // namespace
}  // namespace fight_test
