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
    seen.Restore(kNow, kNow - 86'400);  // launched with the clock set back a day
    EXPECT_EQ(seen.Stamp(kNow - 86'000), kNow);
    EXPECT_EQ(seen.Stamp(kNow + 5), kNow + 5);
    EXPECT_EQ(seen.Stamp(kNow), kNow + 5);
    seen.Restore(kNow - 10, kNow - 20);  // a later load replaces it
    EXPECT_EQ(seen.Stamp(kNow - 30), kNow - 10);
}

}  // namespace
}  // namespace Scripts::Controller
