#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

namespace engine {

// The bookkeeping behind a local notification service: what is pending and when, and which
// notifications have fallen due by a given time. Not thread-safe; a service that shows
// notifications from another thread guards it.
class NotificationSchedule {
public:
    void Schedule(const LocalNotification& notification, std::int64_t now);
    void Cancel(const std::string& identifier);
    void Restore(const PendingNotification& pending, std::int64_t now);
    // Takes out everything due at `now` or earlier, in the order it fell due; a repeating
    // notification stays, moved to its next time after `now` (a long absence shows it once).
    [[nodiscard]] std::vector<PendingNotification> TakeDue(std::int64_t now);

    [[nodiscard]] const std::vector<PendingNotification>& pending() const { return pending_; }
    // The earliest due time; 0 when nothing is pending.
    [[nodiscard]] std::int64_t NextDue() const;

private:
    static std::int64_t NextAfter(const PendingNotification& p, std::int64_t now);

    std::vector<PendingNotification> pending_;
};

}  // namespace engine
