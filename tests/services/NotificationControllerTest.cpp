/*
 * Checks which reminders are waiting after the player leaves, comes back or restarts the game.
 * OnApplicationFocus(false) stands for leaving and true for returning; the recording service keeps
 * what is pending and what was shown as the manual clock moves on. Expected times are the clock's
 * start value plus a delay in seconds. One test also carries a saved schedule over into a second
 * service.
 */
#include <gtest/gtest.h>

#include "core/BoolValue.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "platform/notifications/RecordingNotifications.h"
#include "services/NotificationController.h"

namespace {

using Scripts::Controller::NotificationController;

class NotificationControllerTest : public ::testing::Test {
protected:
    // The expected due times below repeat this start value, so the two must be changed together.
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    platform::RecordingNotifications service;
    engine::Scene scene;
    Scripts::Objects::BoolValue setting;
    NotificationController* controller = nullptr;

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        NotificationController::InstallService(&service);
        setting.value = true;
        controller = &scene.CreateObject("Notifications").AddComponent<NotificationController>();
        // The controller holds a pointer to the setting, so a test can switch notifications off
        // later by changing the value here.
        controller->notificationSetting = &setting;
    }
    // The service is a member of the fixture, so the static pointer must not outlive it.
    void TearDown() override { NotificationController::InstallService(nullptr); }

    const engine::PendingNotification* Pending(const std::string& id) {
        // The list is kept in a static so that the returned pointer stays valid after the call.
        // The next call replaces the list, so use one result before asking for another; an
        // identifier that isn't pending gives null.
        static std::vector<engine::PendingNotification> kept;
        kept = service.Pending();
        for (const auto& p : kept)
            if (p.notification.identifier == id) return &p;
        return nullptr;
    }
};

TEST_F(NotificationControllerTest, PermissionIsAskedOnTheFirstFrameOnly) {
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    EXPECT_EQ(service.authorizationRequests(), 1);
}

TEST_F(NotificationControllerTest, LeavingSchedulesTheFourRemindersAsTheGameSendsThem) {
    controller->OnApplicationFocus(false);
    struct Case {
        const char* id;
        std::int64_t delay;
        bool repeats;
        const char* title;
        const char* body;
    };
    const char* idle = "The idle time is over";
    const char* waiting = "There are a lot of credits waiting to be picked up!";
    // The daily reminder and captain03 repeat each day, while the other two fire once. With the
    // clock's start value, captain02 is due 14400 s later, at 1'767'240'000.
    for (Case c :
         {Case{"daily", 86400, true, "Get Your Daily reward!",
               "Come and get your daily reward now. What are you waiting for?"},
          Case{"captain01", 7200, false, idle, waiting}, Case{"captain02", 14400, false, idle, waiting},
          Case{"captain03", 86400, true, idle, waiting}}) {
        const auto* p = Pending(c.id);
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(p->dueAt, 1'767'225'600 + c.delay) << c.id;
        EXPECT_EQ(p->notification.interval, c.delay) << c.id;
        EXPECT_EQ(p->notification.repeats, c.repeats) << c.id;
        EXPECT_EQ(p->notification.title, c.title) << c.id;
        EXPECT_EQ(p->notification.body, c.body) << c.id;
    }
}

TEST_F(NotificationControllerTest, ComingBackCancelsTheWaitingCreditsOnesOnly) {
    controller->OnApplicationFocus(false);
    // One hour is less than the 7200 s of the first reminder, so nothing has been shown yet.
    // Returning removes all three captain reminders, and one entry is left.
    clock.Advance(3600);
    controller->OnApplicationFocus(true);
    EXPECT_EQ(service.Pending().size(), 1u);
    EXPECT_NE(Pending("daily"), nullptr);
    EXPECT_TRUE(service.shown().empty());
}

TEST_F(NotificationControllerTest, ThreeHoursAwayShowsTheFirstAndCancelsTheSecondOnReturn) {
    controller->OnApplicationFocus(false);
    // 10800 s lie between the first reminder at 7200 and the second at 14400, so exactly one has
    // come due.
    clock.Advance(3 * 3600);
    ASSERT_EQ(service.shown().size(), 1u);
    EXPECT_EQ(service.shown()[0].notification.identifier, "captain01");
    // The time recorded is the moment it was due and not the later moment at which the clock
    // stopped.
    EXPECT_EQ(service.shown()[0].at, 1'767'225'600 + 7200);
    controller->OnApplicationFocus(true);
    EXPECT_EQ(Pending("captain02"), nullptr);
}

TEST_F(NotificationControllerTest, WithNotificationsOffLeavingSchedulesNothingAndDropsTheDaily) {
    // Leaves once with the setting on, so that a daily reminder exists which the later steps can
    // drop.
    controller->OnApplicationFocus(false);
    setting.value = false;
    controller->OnApplicationFocus(true);
    controller->OnApplicationFocus(false);
    EXPECT_TRUE(service.Pending().empty());
}

TEST_F(NotificationControllerTest, LeavingAgainMovesTheDailyToADayFromThen) {
    controller->OnApplicationFocus(false);
    clock.Advance(5000);
    controller->OnApplicationFocus(true);
    controller->OnApplicationFocus(false);
    // The daily counts from the second departure, at 5000 s, and not from the first: it is due
    // 91400 s after the start.
    EXPECT_EQ(Pending("daily")->dueAt, 1'767'225'600 + 5000 + 86400);
}

TEST_F(NotificationControllerTest, TheSavedScheduleComesBackInAFreshService) {
    controller->OnApplicationFocus(false);
    auto saved = controller->Save();
    EXPECT_EQ(saved.size(), 4u);
    // This time is 74400 s after the start and still ahead when the schedule is loaded, so the
    // entry is dropped for its unknown identifier and not for its time.
    saved["unknown"] = 1'767'300'000;
    platform::RecordingNotifications fresh;
    NotificationController::InstallService(&fresh);
    // captain01 was due at 7200 s, just before this moment. It is neither scheduled again nor
    // shown late.
    clock.Advance(7300);  // captain01's time passed while the game was closed
    controller->Load(saved);
    std::vector<std::string> ids;
    for (const auto& p : fresh.Pending()) ids.push_back(p.notification.identifier);
    EXPECT_EQ(ids, (std::vector<std::string>{"captain02", "captain03", "daily"}));
    EXPECT_TRUE(fresh.shown().empty());
}

}  // namespace
