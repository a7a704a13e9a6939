/*
 * Gives the service a function that shows a notification and one that tells the time in seconds,
 * then checks what is shown and what stays pending. The first test sets the time by hand; the
 * second runs on real time and leaves the showing to the worker thread. That thread may call both
 * functions, so what they share with the test is atomic or locked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/notifications/DesktopNotifications.h"

namespace {

using platform::DesktopNotifications;

TEST(DesktopNotifications, ShowsWhatFellDueAndKeepsARepeatForItsNextTime) {
    std::atomic<std::int64_t> now{1000};
    std::mutex m;
    std::vector<std::string> shown;
    DesktopNotifications service(
        [&](const engine::LocalNotification& n) {
            std::lock_guard lock(m);
            shown.push_back(n.identifier);
        },
        [&] { return now.load(); });
    service.Schedule({"captain01", "t", "b", 7200, false});
    service.Schedule({"daily", "t", "b", 86400, true});
    // The time is now 8200, when captain01 falls due; daily waits until 87400.
    now = 1000 + 7200;
    service.ShowDue();
    {
        std::lock_guard lock(m);
        EXPECT_EQ(shown, std::vector<std::string>{"captain01"});
    }
    auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.identifier, "daily");
}

TEST(DesktopNotifications, TheWorkerShowsAReminderWhenItFallsDue) {
    std::atomic<int> shown{0};
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [start] {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                .count());
    };
    DesktopNotifications service([&](const engine::LocalNotification&) { ++shown; }, seconds);
    service.Schedule({"soon", "t", "b", 1, false});
    // Waits at most 300 times 10 ms, three seconds for a reminder due after one, and stops as soon
    // as it is shown.
    for (int i = 0; i < 300 && shown == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(service.Pending().empty());
}

}  // namespace
