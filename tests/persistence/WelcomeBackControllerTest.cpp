/*
 * These tests drive Harbour's welcomeBack controller over time that has passed without frames.
 * Each test gives the harbour ships with Own, moves the clock with Away, then calls Load with the
 * second of leaving, or onVideoDone after onVideoStart. The credits gained are compared with
 * RevenuePerSecond of the earning ship times the seconds that should count, so the tests hold no
 * revenue figures of their own.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "Harbour.h"
#include "TestDir.h"
#include "engine/tween/Sequence.h"

namespace brontavo::test {
namespace {

double Amount(const Scripts::Objects::DoubleValue& v) {
    return v.value().ToDouble();
}

// The tolerance is relative above 1 and absolute below it: an expected 5,000,000 may be off by
// 0.005, an expected 0 by 1e-9.
void ExpectAmount(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, expected));
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct AwayCase {
    const char* name;
    double away;
    double boostEndAfterLeaving;  // 0: no boost
    // Boosted seconds count twice here, so an hour away with 20 boosted minutes is 3600 + 1200.
    double paidSeconds;
};

class OfflineEarnings : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineEarnings, PaysTheCountedTimeAndTheBoostedPartTwice) {
    const AwayCase c = GetParam();
    Harbour h(TestSaveDir());
    const auto& ship = h.Own(1, 20, 1);
    // Must be read before Away moves the clock, or the time away would come out as zero.
    const auto leftAt = static_cast<std::int32_t>(h.clock.NowSeconds());
    // Load takes the boost end as an absolute second, with a plain 0 for no boost, so the offset
    // is added only when there is one.
    const std::int32_t boostEnd =
        c.boostEndAfterLeaving > 0 ? leftAt + static_cast<std::int32_t>(c.boostEndAfterLeaving) : 0;
    h.Away(c.away);
    const double before = Amount(*h.credits);

    h.welcomeBack->Load(leftAt, boostEnd);

    const double expected = ship.RevenuePerSecond().ToDouble() * c.paidSeconds;
    ExpectAmount(Amount(*h.credits) - before, expected);
    ExpectAmount(Amount(*h.creditsIdleDouble), expected);
    // The amount has already gone to credits by now, so nothing may be left waiting to be paid a
    // second time.
    EXPECT_EQ(Amount(*h.creditsIdle), 0.0);
    EXPECT_EQ(h.screen->gameObject().activeSelf(), c.paidSeconds > 0);
}

// The boost does not lift the pay above two hours' worth: 5 h away with one boosted hour still
// gives 7200. One hour boosted throughout gives 3600 + 3600, which just reaches that limit.
INSTANTIATE_TEST_SUITE_P(AwayWindows, OfflineEarnings,
                         ::testing::Values(AwayCase{"299 s: below the minimum", 299, 0, 0},
                                           AwayCase{"300 s: the minimum", 300, 0, 300},
                                           AwayCase{"5 h: capped at two hours", 5 * 3600, 0, 7200},
                                           AwayCase{"clock set back", -4000, 0, 0},
                                           AwayCase{"1 h, boost ends 20 min in", 3600, 1200, 3600 + 1200},
                                           AwayCase{"5 h, boost ended 1 h in", 5 * 3600, 3600, 7200},
                                           AwayCase{"1 h, boost still running", 3600, 3 * 3600, 7200}),
                         CaseName{});

// Ship 1 is one level short and ship 3 is not docked. The expected sum uses ship 2 alone, so
// revenue from either of the others would break it.
TEST(WelcomeBackController, OnlyDockedShipsFromLevelTwentyEarn) {
    Harbour h(TestSaveDir());
    h.Own(1, 19, 1);
    const auto& earner = h.Own(2, 20, 2);
    h.Own(3, 40, 0);  // in the inventory
    const auto leftAt = static_cast<std::int32_t>(h.clock.NowSeconds());
    h.Away(600);

    h.welcomeBack->Load(leftAt, 0);

    ExpectAmount(Amount(*h.creditsIdleDouble), earner.RevenuePerSecond().ToDouble() * 600);
}

TEST(WelcomeBackController, LogsTheFiguresAndOpensNothingWithoutEarningShips) {
    Harbour h(TestSaveDir());
    h.Own(1, 5, 1);
    const auto leftAt = static_cast<std::int32_t>(h.clock.NowSeconds());
    // Well above the 300 s minimum, so it is the lack of an earning ship that keeps the screen
    // closed.
    h.Away(600);

    h.welcomeBack->Load(leftAt, 0);

    for (const char* line : {"moneySaved: 0", "bonusTime: 0", "deltaTime: 600", "money: 0", "creditsIdle: 0"})
        EXPECT_TRUE(engine::Log::Contains(line)) << line;
    EXPECT_FALSE(h.screen->gameObject().activeSelf());
    EXPECT_EQ(Amount(*h.credits), 0.0);
}

// 35 s would be too short for Load to pay, but time spent on a video counts in full.
TEST(WelcomeBackController, AVideoOfThirtyFiveSecondsPaysThemAndMovesTheLoopsOn) {
    Harbour h(TestSaveDir());
    const auto& ship = h.Own(1, 20, 1);
    h.Frames(2);  // a self-sailing ship starts its loop on its first frame
    auto* map = h.ports->ports[0]->shipMap();
    ASSERT_TRUE(map && map->running());
    const float elapsedBefore = map->sequence()->Elapsed(true);
    // Read after the two frames, so that only what the video adds is measured.
    const double before = Amount(*h.credits);

    h.welcomeBack->onVideoStart();
    h.Away(35);
    h.welcomeBack->onVideoDone();

    ExpectAmount(Amount(*h.credits) - before, ship.RevenuePerSecond().ToDouble() * 35);
    EXPECT_NEAR(map->sequence()->Elapsed(true), elapsedBefore + 35.0f, 0.05f);
}

}  // namespace
}  // namespace brontavo::test
