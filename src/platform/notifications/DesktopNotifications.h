#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/services/NotificationSchedule.h"
#include "engine/services/NotificationService.h"

namespace platform {

// Local notifications on the desktop: the schedule is kept in the game's process, and a worker
// thread shows each reminder when it falls due (the game runs on in the background), through
// `show` (libnotify in the real game). Reminders due while the game is not running are not shown;
// the save hands the schedule to the next run.
class DesktopNotifications final : public engine::NotificationService {
public:
    using Show = std::function<void(const engine::LocalNotification&)>;
    using Clock = std::function<std::int64_t()>;

    DesktopNotifications(Show show, Clock clock);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RequestAuthorization() override {}
    void Schedule(const engine::LocalNotification& notification) override;
    void Cancel(const std::string& identifier) override;
    [[nodiscard]] std::vector<engine::PendingNotification> Pending() const override;
    void Restore(const engine::PendingNotification& pending) override;

    // Shows everything due by now (the worker calls it; tests call it with their own clock).
    void ShowDue();

private:
    void Run();

    Show show_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    engine::NotificationSchedule schedule_;
    bool stopping_ = false;
    std::thread worker_;
};

// The desktop's notification popup through libnotify; false (once logged) when there is no
// notification daemon to talk to.
bool ShowWithLibnotify(const engine::LocalNotification& notification);

}  // namespace platform
