#include "engine/services/NotificationSchedule.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

std::int64_t Saturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
    return sum;
}

}  // namespace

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
        // It was scheduled at most its interval ahead of the clock of then: one due further on
        // was scheduled on a clock since set back, and shows one interval from now.
        PendingNotification kept = pending;
        const std::int64_t latest = Saturated(now, std::max<std::int64_t>(pending.notification.interval, 0));
        if (kept.dueAt > latest) kept.dueAt = latest;
        pending_.push_back(kept);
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
    // The first time of the schedule after now, in (now, now + interval]. The difference is exact
    // in unsigned arithmetic since dueAt <= now, whatever the saved time was (even the start of
    // 64 bits), and the result is worked out from now, so nothing can overflow but its end.
    const auto interval = static_cast<std::uint64_t>(p.notification.interval);
    const std::uint64_t late = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(p.dueAt);
    return Saturated(now, static_cast<std::int64_t>(interval - late % interval));
}

}  // namespace engine
