#include "platform/notifications/RecordingNotifications.h"

#include <cmath>

#include "engine/WallClock.h"

namespace platform {
namespace {
std::int64_t Now() {
    return static_cast<std::int64_t>(std::floor(engine::WallClock::Current().NowSeconds()));
}
}  // namespace

void RecordingNotifications::CatchUp() const {
    // A repeating reminder missed several times while nobody looked is shown once, as a phone
    // shows one banner for it.
    for (const auto& p : schedule_.TakeDue(Now())) shown_.push_back({p.notification, p.dueAt});
}

void RecordingNotifications::Schedule(const engine::LocalNotification& notification) {
    CatchUp();
    schedule_.Schedule(notification, Now());
}

void RecordingNotifications::Cancel(const std::string& identifier) {
    CatchUp();
    schedule_.Cancel(identifier);
}

std::vector<engine::PendingNotification> RecordingNotifications::Pending() const {
    CatchUp();
    return schedule_.pending();
}

void RecordingNotifications::Restore(const engine::PendingNotification& pending) {
    CatchUp();
    schedule_.Restore(pending, Now());
}

const std::vector<RecordingNotifications::Shown>& RecordingNotifications::shown() const {
    CatchUp();
    return shown_;
}

}  // namespace platform
