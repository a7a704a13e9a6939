/*
 * Exercises NotificationSchedule with times passed in as plain integers, so no test waits on a
 * real clock. The tests schedule or restore notifications, then read pending(), NextDue() or the
 * result of TakeDue() to see what remains and when it falls due.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/services/NotificationSchedule.h"

namespace {

using engine::LocalNotification;
using engine::NotificationSchedule;

// The number is a delay counted from the time passed to Schedule, and the final false makes it a
// one-off.
LocalNotification Once(const char* id, std::int64_t after) {
    return {id, "t", "b", after, false};
}
LocalNotification Every(const char* id, std::int64_t interval) {
    return {id, "t", "b", interval, true};
}

TEST(NotificationSchedule, TheSameIdentifierReplacesTheEarlierOne) {
    NotificationSchedule s;
    s.Schedule(Once("a", 100), 1000);
    s.Schedule(Once("a", 50), 2000);
    ASSERT_EQ(s.pending().size(), 1u);
    // The delay counts from the second call: 2000 + 50, with nothing left of the earlier 1100.
    EXPECT_EQ(s.pending()[0].dueAt, 2050);
}

TEST(NotificationSchedule, DueOnesComeOutInTheOrderTheyFellDue) {
    NotificationSchedule s;
    s.Schedule(Once("late", 300), 0);
    s.Schedule(Once("early", 100), 0);
    s.Schedule(Once("later", 900), 0);
    // The bound is inclusive: the one due at exactly 300 is taken too. It was scheduled first but
    // comes out second, so the order is by due time.
    auto due = s.TakeDue(300);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].notification.identifier, "early");
    EXPECT_EQ(due[1].notification.identifier, "late");
    ASSERT_EQ(s.pending().size(), 1u);
    EXPECT_EQ(s.NextDue(), 900);
}

TEST(NotificationSchedule, ARepeatingOneMissedManyTimesComesOnceAndMovesPastNow) {
    NotificationSchedule s;
    s.Schedule(Every("daily", 86400), 0);
    auto due = s.TakeDue(3 * 86400 + 5);
    EXPECT_EQ(due.size(), 1u);
    ASSERT_EQ(s.pending().size(), 1u);
    // The next time stays on the original grid of multiples of 86400 rather than being now +
    // 86400, which would be five later.
    EXPECT_EQ(s.pending()[0].dueAt, 4 * 86400);
}

TEST(NotificationSchedule, RestoreKeepsWhatIsToComeDropsAPassedOneOffAndMovesARepeat) {
    struct Case {
        const char* name;
        LocalNotification n;
        std::int64_t dueAt;
        bool kept;
        std::int64_t keptAt;
    };
    const std::int64_t now = 10'000;
    // A passed repeat advances in whole intervals to the first time strictly after now: 9750 with
    // interval 100 gives 10050, while 9800 lands on now itself and so goes on to 10100. In the
    // 64-bit minimum case, now - dueAt does not fit in the type; its remainder by 86400 is 65808,
    // which leaves 20592 to wait.
    for (const Case& c : {Case{"to come", Once("a", 7200), now + 5, true, now + 5},
                          Case{"passed one-off", Once("a", 7200), now - 1, false, 0},
                          Case{"due right now", Once("a", 7200), now, false, 0},
                          Case{"passed repeat", Every("a", 100), now - 250, true, now + 50},
                          Case{"repeat due on the schedule now", Every("a", 100), now - 200, true, now + 100},
                          // Saved at the start of 64 bits: the next time of its schedule, within
                          // one interval, without overflowing.
                          Case{"repeat due at the start of time", Every("a", 86400),
                               std::numeric_limits<std::int64_t>::min(), true, now + 86400 - 65808},
                          // Scheduled on a clock since set back: at most one interval ahead.
                          Case{"to come past its interval", Once("a", 7200), now + 90'000, true, now + 7200},
                          Case{"repeat past its interval", Every("a", 86400), now + 10 * 86400, true, now + 86400},
                          Case{"due at the end of time", Every("a", 86400), std::numeric_limits<std::int64_t>::max(),
                               true, now + 86400}}) {
        NotificationSchedule s;
        s.Restore({c.n, c.dueAt}, now);
        // Stops the test on a wrong count, before pending()[0] could index an empty list.
        ASSERT_EQ(s.pending().size(), c.kept ? 1u : 0u) << c.name;
        if (c.kept) {
            EXPECT_EQ(s.pending()[0].dueAt, c.keptAt) << c.name;
            EXPECT_GT(s.pending()[0].dueAt, now) << c.name;
            // Holds for one-offs as well, whose interval is their original delay.
            EXPECT_LE(s.pending()[0].dueAt, now + c.n.interval) << c.name;
        }
    }
}

TEST(NotificationSchedule, CancelOfAnUnknownIdentifierChangesNothing) {
    NotificationSchedule s;
    s.Schedule(Once("a", 1), 0);
    s.Cancel("b");
    EXPECT_EQ(s.pending().size(), 1u);
    s.Cancel("a");
    EXPECT_TRUE(s.pending().empty());
    // With nothing pending, NextDue gives 0.
    EXPECT_EQ(s.NextDue(), 0);
}

}  // namespace
