/*
 * Keeps at most one pending entry per identifier, since both ways in cancel the old entry before
 * adding a new one. TakeDue hands out what has fallen due and rolls repeating entries forward with
 * NextAfter, as Restore does for a saved one. The caller passes in the current time, so nothing
 * here reads a clock.
 */
#include "engine/services/NotificationSchedule.h"

#include <algorithm>

namespace engine {

void NotificationSchedule::Schedule(const LocalNotification& notification, std::int64_t now) {
    Cancel(notification.identifier);
    // A trigger needs a positive interval; a zero one shows at the next look.
    pending_.push_back({notification, now + std::max<std::int64_t>(notification.interval, 0)});
}

void NotificationSchedule::Cancel(const std::string& identifier) {
    std::erase_if(pending_,
                  [&](const PendingNotification& p) { return p.notification.identifier == identifier; });
}

void NotificationSchedule::Restore(const PendingNotification& pending, std::int64_t now) {
    Cancel(pending.notification.identifier);
    if (pending.dueAt > now) {
        pending_.push_back(pending);
    } else if (pending.notification.repeats && pending.notification.interval > 0) {
        PendingNotification next = pending;
        next.dueAt = NextAfter(pending, now);
        pending_.push_back(next);
    }
}

std::vector<PendingNotification> NotificationSchedule::TakeDue(std::int64_t now) {
    std::vector<PendingNotification> due;
    for (const PendingNotification& p : pending_)
        if (p.dueAt <= now) due.push_back(p);
    std::stable_sort(due.begin(), due.end(), [](const PendingNotification& a, const PendingNotification& b) {
        return a.dueAt < b.dueAt;
    });
    std::vector<PendingNotification> kept;
    for (PendingNotification& p : pending_) {
        if (p.dueAt > now) {
            kept.push_back(p);
        } else if (p.notification.repeats && p.notification.interval > 0) {
            // The copies in `due` were made before this change, so they keep the time at which
            // they fell due.
            p.dueAt = NextAfter(p, now);
            kept.push_back(p);
        }
    }
    pending_ = std::move(kept);
    return due;
}

std::int64_t NotificationSchedule::NextDue() const {
    std::int64_t next = 0;
    for (const PendingNotification& p : pending_)
        if (next == 0 || p.dueAt < next) next = p.dueAt;
    return next;
}

std::int64_t NotificationSchedule::NextAfter(const PendingNotification& p, std::int64_t now) {
    const std::int64_t interval = p.notification.interval;
    // Needs a positive interval and a dueAt no later than `now`, which both callers check. Due at
    // 100, every 60, now 250: 150 / 60 + 1 = 3 steps, so 280. At exactly 220 it also gives 280,
    // strictly after `now`.
    const std::int64_t missed = (now - p.dueAt) / interval + 1;
    return p.dueAt + missed * interval;
}

}  // namespace engine
