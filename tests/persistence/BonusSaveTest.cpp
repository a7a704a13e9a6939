/*
 * Checks that the money boost and the munition refill clock survive a restart, and that time away
 * is paid and refilled correctly. A test sets the state, quits to save, moves the clock forward
 * and loads the same store back into the same objects. The load restores the saved times and pays
 * the absence, while munition catches up on the following tick. The last tests load hand-written
 * files with missing or mistyped keys.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "Harbour.h"
#include "TestDir.h"
#include "core/GameController.h"

namespace brontavo::test {
namespace {

// Reduces a stored amount to a double, so that tests can subtract amounts and compare within a
// tolerance.
double Amount(const Scripts::Objects::DoubleValue& v) { return v.value().ToDouble(); }

// A harbour whose game has started; a restart is the store read back into the same objects.
struct Game : Harbour {
    Game() : Harbour(TestSaveDir()) {
        clock_ = &scene.CreateObject("GameController").AddComponent<Scripts::Controller::GameController>();
        // The two controllers are linked in both directions before the first frame, which starts
        // the game.
        clock_->saveController = save;
        save->gameController = clock_;
        Frames(1);
    }
    void Quit() { scene.SendQuit(); }
    void Restart() {
        // Both times are wiped first, so a value seen after the load must have come from the store
        // and not from memory.
        moneyBoost->endTime = 0;
        munitionController->nextRefill = 0;
        save->Load();
    }
    [[nodiscard]] std::int32_t Now() const { return static_cast<std::int32_t>(clock.NowSeconds()); }
    // Runs one tick by hand, the refill first and then the boost display, so tests can look at the
    // state between load and tick.
    void Tick() { munitionController->OnGameTick(), moneyBoost->SetGui(); }

private:
    Scripts::Controller::GameController* clock_ = nullptr;
};

TEST(BonusSave, TheBoostEndAndTheRefillClockComeBackAfterARestart) {
    Game g;
    g.moneyBoost->durationInSeconds = 600;
    g.moneyBoost->onVideoDone();
    const std::int32_t end = g.moneyBoost->endTime;
    const std::int32_t refill = g.munitionController->nextRefill;
    g.Quit();
    // The default of -1 cannot be mistaken for a saved end time, so a missing key fails here.
    EXPECT_EQ(g.store->GetInt("moneyBoost", -1), end);
    EXPECT_EQ(g.store->GetIntMap("munitionController").at("nextRefill"), refill);

    g.Away(60);
    g.Restart();

    EXPECT_EQ(g.moneyBoost->endTime, end);
    // The end is stored as a point in time, so the boost runs on while the game is closed: 600 -
    // 60 = 540 s.
    EXPECT_EQ(g.moneyBoost->Remaining(), 540);
    EXPECT_EQ(g.munitionController->nextRefill, refill);
}

TEST(BonusSave, MunitionRefillsForTheTimeAwayOnTheFirstTick) {
    Game g;
    g.munition->Load(LargeNumber(23.0));
    g.munitionController->nextRefill = g.Now() + 100;
    g.Quit();
    g.Away(25 * 60);
    g.Restart();
    // The load alone refills nothing.
    EXPECT_EQ(Amount(*g.munition), 23.0);
    g.Tick();
    EXPECT_EQ(Amount(*g.munition), 25.0);
    // In 1500 s away, refills fell due at 100, 700 and 1300 s, so the clock moves on by three
    // periods of 600 s and the next is 400 s ahead. The amount stops at 25.
    EXPECT_EQ(g.munitionController->nextRefill, g.Now() + 100 - 25 * 60 + 3 * 600);
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// paidSeconds is the time away plus the part of it under the boost, counted in seconds of normal
// revenue.
struct BoostAwayCase {
    const char* name;
    int boostLeft;  // seconds of boost when the game closed
    int away;
    int paidSeconds;
    bool activeAfterTheTick;
};

class BoostAway : public ::testing::TestWithParam<BoostAwayCase> {};

TEST_P(BoostAway, TheBoostedPartOfTheAbsenceIsPaidTwice) {
    const BoostAwayCase k = GetParam();
    Game g;
    const auto& ship = g.Own(2, 20, 2);
    g.moneyBoost->endTime = g.Now() + k.boostLeft;
    g.Quit();
    g.Away(k.away);
    g.Restart();
    const double expected = ship.RevenuePerSecond().ToDouble() * k.paidSeconds;
    // The tolerance is relative, one part in a billion, because the revenue passes through
    // floating point.
    EXPECT_NEAR(Amount(*g.creditsIdleDouble), expected, 1e-9 * expected);
    g.Tick();
    EXPECT_EQ(g.moneyBoost->isActive(), k.activeAfterTheTick);
}

// One hour with 20 boosted minutes pays 3600 + 1200 s. Five hours pay 7200 s and not 18000 + 3600,
// so a long absence is limited. In the third row the boost outlasts the absence, so all 600 s
// count twice.
INSTANTIATE_TEST_SUITE_P(
    Absences, BoostAway,
    ::testing::Values(BoostAwayCase{"1 h away, boost ended 20 min in", 1200, 3600, 3600 + 1200, false},
                      BoostAwayCase{"5 h away, boost ended 1 h in", 3600, 5 * 3600, 7200, false},
                      BoostAwayCase{"10 min away, boost still running", 1800, 600, 1200, true}),
    CaseName{});

TEST(BonusSave, AVideoPaysItsBoostedSecondsTwice) {
    Game g;
    const auto& ship = g.Own(2, 20, 2);
    g.moneyBoost->endTime = g.Now() + 10;
    const double before = Amount(*g.credits);
    g.welcomeBack->onVideoStart();
    g.Away(30);
    g.welcomeBack->onVideoDone();
    // The video takes 30 s and the boost covers the first 10, which count twice: 40 s of revenue.
    const double expected = ship.RevenuePerSecond().ToDouble() * (30 + 10);
    EXPECT_NEAR(Amount(*g.credits) - before, expected, 1e-9 * expected);
}

TEST(BonusSave, ASaveWithoutTheBonusKeysStartsWithoutBoostAndWithAFreshRefillClock) {
    Game g;
    g.WriteFile("SaveFile.json", R"({"lastTimestamp": {"type": "int", "value": )" + std::to_string(g.Now()) +
                                     R"(}, "value_Munition": {"type": "string", "value": "1.2e+1"}})");
    // Both are set running in memory, so the load has to reset them and not just leave them alone.
    g.moneyBoost->endTime = g.Now() + 500;
    g.munitionController->nextRefill = g.Now() + 42;
    g.save->Load();
    EXPECT_FALSE(g.moneyBoost->isActive());
    EXPECT_EQ(g.munitionController->nextRefill, g.Now() + g.munitionController->refillDuration)
        << "a missing key starts the refill clock afresh, as a launch does, instead of keeping the running one";
    EXPECT_EQ(Amount(*g.munition), 12.0);
    // Missing keys do not count as damage, so no copy of the file is put aside.
    EXPECT_TRUE(g.KeptAside().empty());
}

TEST(BonusSave, ABoostEndOfTheWrongTypeKeepsTheFileAside) {
    Game g;
    // The boost end is saved as an int; a string under that key makes the load treat the file as
    // damaged.
    g.WriteFile("SaveFile.json", R"({"moneyBoost": {"type": "string", "value": "soon"}})");
    g.save->Load();
    EXPECT_FALSE(g.moneyBoost->isActive());
    EXPECT_EQ(g.KeptAside().size(), 1u);
}

}  // namespace
}  // namespace brontavo::test
