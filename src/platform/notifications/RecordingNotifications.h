#pragma once
#include <vector>

#include "engine/services/NotificationSchedule.h"
#include "engine/services/NotificationService.h"

namespace platform {

// The notification service of headless runs and tests: it keeps the schedule against the
// engine's wall clock and records, instead of showing, every notification that falls due, so a
// script can list both (`print notifications`).
class RecordingNotifications final : public engine::NotificationService {
public:
    struct Shown {
        engine::LocalNotification notification;
        std::int64_t at = 0;
    };

    void RequestAuthorization() override { ++authorizationRequests_; }
    void Schedule(const engine::LocalNotification& notification) override;
    void Cancel(const std::string& identifier) override;
    [[nodiscard]] std::vector<engine::PendingNotification> Pending() const override;
    void Restore(const engine::PendingNotification& pending) override;

    // Everything shown so far, up to the wall clock's present.
    [[nodiscard]] const std::vector<Shown>& shown() const;
    [[nodiscard]] int authorizationRequests() const { return authorizationRequests_; }

private:
    // Moves the schedule to the present: what fell due since the last look is shown.
    void CatchUp() const;

    mutable engine::NotificationSchedule schedule_;
    mutable std::vector<Shown> shown_;
    int authorizationRequests_ = 0;
};

}  // namespace platform
