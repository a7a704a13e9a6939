#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "persistence/LastSeen.h"

namespace Scripts::Controller {
namespace {

constexpr std::int64_t kNow = 1'767'225'600;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(LastSeen, TimeAwayStartsAtTheSavedTimeUnlessItIsMoreThanTwoDaysAhead) {
    struct Case {
        std::int64_t saved;
        std::int64_t start;
    };
    const Case cases[] = {
        {kNow - 600, kNow - 600},
        {kNow + LastSeen::MAX_AHEAD, kNow + LastSeen::MAX_AHEAD},  // a day or two ahead: kept
        {kNow + LastSeen::MAX_AHEAD + 1, kNow},                    // a wrong clock put right
        {kMax, kNow},
        {kMin, kMin},  // absurdly far behind: kept, and the time away pays nothing
    };
    for (const Case& c : cases) EXPECT_EQ(LastSeen::AwayStart(c.saved, kNow), c.start) << c.saved;
    EXPECT_EQ(LastSeen::AwayStart(kMax, kMin), kMin);
}

TEST(LastSeen, NeverMovesBackwards) {
    LastSeen seen;
    EXPECT_EQ(seen.Stamp(kNow), kNow);  // nothing loaded yet: now
    seen.Restore(kNow, kNow, kNow - 86'400);  // launched with the clock set back a day
    EXPECT_EQ(seen.Stamp(kNow - 86'000), kNow);
    EXPECT_EQ(seen.Stamp(kNow + 5), kNow + 5);
    EXPECT_EQ(seen.Stamp(kNow), kNow + 5);
    seen.Restore(kNow - 10, kNow - 10, kNow - 20);  // a later load replaces it
    EXPECT_EQ(seen.Stamp(kNow - 30), kNow - 10);
}

TEST(LastSeen, TimeAwayNeverStartsBeforeTheHighestTimeSeenUnlessTheClockWasCorrected) {
    constexpr std::int64_t kDay = 86'400;
    struct Case {
        const char* name;
        std::int64_t saved, highest, start;
    };
    const Case cases[] = {
        {"an ordinary return", kNow - 600, kNow - 600, kNow - 600},
        // Set back three days and played there, then put right: only the time since the highest.
        {"set back, then put right", kNow - 3 * kDay, kNow - 60, kNow - 60},
        {"put right to a day before the highest", kNow - 3 * kDay, kNow + kDay, kNow + kDay},
        // A clock that was years ahead and is right now: time counts on the corrected clock.
        {"corrected from far ahead", kNow - 600, kNow + 365 * kDay, kNow - 600},
        {"corrected, the first return", kNow + 365 * kDay, kNow + 365 * kDay, kNow},
        {"highest at the end of time", kNow - 600, kMax, kNow - 600},
        {"highest at the start of time", kNow - 600, kMin, kNow - 600},
    };
    for (const Case& c : cases) EXPECT_EQ(LastSeen::AwayStart(c.saved, c.highest, kNow), c.start) << c.name;
}

TEST(LastSeen, KeepsTheHighestTimeThroughAClockSetBack) {
    LastSeen seen;
    // Loaded at a clock three days behind what the save saw: the latest is the set-back clock's.
    seen.Restore(kNow - 259'200, kNow + 60, kNow - 259'200);
    EXPECT_EQ(seen.Stamp(kNow - 259'100), kNow - 259'100);
    EXPECT_EQ(seen.Highest(kNow - 259'100), kNow + 60);
    EXPECT_EQ(seen.Highest(kNow + 100), kNow + 100);
}

}  // namespace
}  // namespace Scripts::Controller
