/*
 * Checks when SessionStrategy starts its sessions and what its ready-made profiles hold. Times are
 * in seconds and count from the first session, not from midnight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/balance/SessionStrategy.h"

namespace {

using platform::SessionStrategy;

constexpr double kHour = 3600;

TEST(SessionStrategyTest, SessionsFollowTheirTimesOfDayFromTheFirst) {
    const SessionStrategy casual(SessionStrategy::Casual());  // 8:00, 13:00, 20:00
    // With the first session at 8:00, 5 hours is 13:00 and 12 hours is 20:00. A time exactly on a
    // start gives that start; 12.25 hours is 20:15, past the day's last, so the next is 8:00 in
    // the morning, at 24 hours.
    const struct {
        double now, next;
    } cases[] = {
        {0, 0},
        {0.5 * kHour, 5 * kHour},
        {5 * kHour, 5 * kHour},
        {5.25 * kHour, 12 * kHour},
        {12.25 * kHour, 24 * kHour},
        {30 * kHour, 36 * kHour},
        {29 * 24 * kHour + 13 * kHour, 30 * 24 * kHour},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(casual.NextStart(c.now), c.next) << c.now / kHour;
}

TEST(SessionStrategyTest, TheProfiles) {
    const auto casual = SessionStrategy::Casual();
    EXPECT_EQ(casual.times.size(), 3u);
    EXPECT_EQ(casual.firstMinutes, 30);
    EXPECT_EQ(casual.minutes, 15);
    const auto engaged = SessionStrategy::Engaged();
    ASSERT_EQ(engaged.times.size(), 8u);
    for (std::size_t i = 1; i < engaged.times.size(); ++i)
        EXPECT_EQ(engaged.times[i] - engaged.times[i - 1], 2 * kHour);
    EXPECT_EQ(engaged.minutes, 10);
    EXPECT_TRUE(engaged.videos);
    const SessionStrategy idle(SessionStrategy::Idle());
    EXPECT_FALSE(SessionStrategy::Idle().videos);
    // Two starts twelve hours apart.
    EXPECT_DOUBLE_EQ(idle.NextStart(0.1 * kHour), 12 * kHour);
    EXPECT_DOUBLE_EQ(idle.NextStart(12.1 * kHour), 24 * kHour);
}

}  // namespace
